// The desktop plays the effects through Allegro's audio addon. Without a
// sound device (a server, CI, a virtual display) the game stays silent: the
// audio libraries' complaints about the missing device are held back from the
// error stream, as they are no fault of the game.
#include <allegro5/allegro_audio.h>
#include <fcntl.h>
#include <unistd.h>

#include "ui/sound.h"
#include "ui/sound_synth.h"

static ALLEGRO_SAMPLE *effects[EFFECTS];
static bool ready;

void start_sound_device() {
    synthesise_effects();
    const int kept = dup(STDERR_FILENO), quiet = open("/dev/null", O_WRONLY);
    if (kept >= 0 && quiet >= 0) dup2(quiet, STDERR_FILENO);
    ready = al_install_audio() && al_reserve_samples(MOST_VOICES);
    if (kept >= 0) {
        dup2(kept, STDERR_FILENO);
        close(kept);
    }
    if (quiet >= 0) close(quiet);
    if (!ready) return;
    for (int e = 0; e < EFFECTS; e++) {
        const EffectSamples made = effect_samples((Effect)e);
        effects[e] = al_create_sample((void *)made.samples, (unsigned)made.count, SOUND_RATE,
                                      ALLEGRO_AUDIO_DEPTH_INT16, ALLEGRO_CHANNEL_CONF_1, false);
    }
}

void play_on_device(Effect effect, float gain, float speed) {
    if (!ready || !effects[(int)effect]) return;
    al_play_sample(effects[(int)effect], gain, 0.0f, speed, ALLEGRO_PLAYMODE_ONCE, nullptr);
}
