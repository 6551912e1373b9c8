// The effects' sounds, made by the program at start-up (so no recording needs
// a licence): soft sine tones with quick attacks and gentle decays, and a
// muffled noise for battles. The desktop and the page play the same samples.
#pragma once

#include <cstdint>

#include "ui/sound.h"

inline constexpr int SOUND_RATE = 22050; // samples a second, mono

struct EffectSamples {
    const int16_t *samples;
    int count;
};

void synthesise_effects(); // once, before the first effect_samples
EffectSamples effect_samples(Effect effect);
