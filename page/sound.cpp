// The page plays the effects through Web Audio (page/sound.js): the samples
// made here are handed over once, and the page's audio starts with the
// player's first gesture, as browsers require, and is silent while hidden.
#include "ui/sound.h"
#include "page/page.h"
#include "ui/sound_synth.h"

void start_sound_device() {
    synthesise_effects();
    for (int e = 0; e < EFFECTS; e++) {
        const EffectSamples made = effect_samples((Effect)e);
        starhold_js_define_effect(e, made.samples, made.count, SOUND_RATE);
    }
}

void play_on_device(Effect effect, float gain, float speed) {
    starhold_js_play_effect((int)effect, gain, speed);
}
