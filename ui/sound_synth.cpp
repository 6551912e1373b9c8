// Each effect is a few notes, each a sine with a little of its octave, shaped
// by a short attack and an exponential decay, well below full scale.
#include "ui/sound_synth.h"

#include <cmath>

struct Note {
    float start, length;  // seconds
    float from_hz, to_hz; // a glide from one pitch to the other
    float noise;          // share of muffled noise, for battles
};

struct EffectScore {
    float length; // seconds; at most LONGEST
    Note notes[3];
    int note_count;
};

static constexpr float LONGEST = 0.45f;
static constexpr int MOST_SAMPLES = (int)(LONGEST * SOUND_RATE) + 1;
static constexpr float LOUDNESS = 0.3f; // of full scale: several may sound at once

static constexpr EffectScore SCORES[EFFECTS] = {
    {0.15f, {{0, 0.15f, 520, 700, 0}}, 1},                              // fleet sent
    {0.35f, {{0, 0.15f, 523, 523, 0}, {0.12f, 0.23f, 784, 784, 0}}, 2}, // captured
    {0.40f, {{0, 0.18f, 440, 440, 0}, {0.15f, 0.25f, 330, 311, 0}}, 2}, // lost
    {0.20f, {{0, 0.20f, 120, 70, 0.6f}}, 1},                            // battle
    {0.06f, {{0, 0.06f, 990, 990, 0}}, 1},                              // panel opened
    {0.06f, {{0, 0.06f, 740, 740, 0}}, 1},                              // panel closed
};

static int16_t samples[EFFECTS][MOST_SAMPLES];
static int counts[EFFECTS];

static float note_at(const Note &note, float t, float *phase, float *muffled, uint32_t *noise) {
    if (t < note.start || t >= note.start + note.length) return 0;
    const float into = t - note.start;
    const float hz = note.from_hz + (note.to_hz - note.from_hz) * into / note.length;
    *phase += 6.2831853f * hz / SOUND_RATE;
    const float tone = std::sin(*phase) + 0.25f * std::sin(2 * *phase);
    *noise = *noise * 1664525u + 1013904223u;
    const float white = (float)(*noise >> 8) / 8388608.0f - 1.0f;
    *muffled += 0.08f * (white - *muffled); // a low pass takes the hiss away
    const float attack = std::fmin(1.0f, into / 0.008f);
    const float decay = std::exp(-4.0f * into / note.length);
    return ((1 - note.noise) * tone + note.noise * 4 * *muffled) * attack * decay;
}

void synthesise_effects() {
    for (int e = 0; e < EFFECTS; e++) {
        const EffectScore &score = SCORES[e];
        counts[e] = (int)(score.length * SOUND_RATE);
        float phase[3] = {}, muffled[3] = {};
        uint32_t noise = 12345u;
        for (int k = 0; k < counts[e]; k++) {
            const float t = (float)k / SOUND_RATE;
            float value = 0;
            for (int n = 0; n < score.note_count; n++)
                value += note_at(score.notes[n], t, &phase[n], &muffled[n], &noise);
            // The last milliseconds fade to nothing, so no effect ends in a click.
            const float tail = std::fmin(1.0f, (float)(counts[e] - k) / (0.005f * SOUND_RATE));
            samples[e][k] = (int16_t)std::lround(32767 * LOUDNESS *
                                                 std::fmax(-1.0f, std::fmin(1.0f, value * tail)));
        }
    }
}

EffectSamples effect_samples(Effect effect) {
    return EffectSamples{samples[(int)effect], counts[(int)effect]};
}
