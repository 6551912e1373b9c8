// The desktop says the spoken texts through speech-dispatcher, the service
// screen readers use, when settings.speech asks for it: connected on the first
// text said with the setting on, so a player without it never starts the
// service. The newest text cuts off what is still being said, so speech never
// falls behind the game. With STARHOLD_SPOKEN_FILE set, every text said is
// also written there a line each, for the end-to-end tests, as the state file
// is, whether or not anything speaks.
#include <libspeechd.h>

#include <cstdio>
#include <cstdlib>

#include "ui/settings.h"
#include "ui/spoken.h"

static std::FILE *texts_file; // null = not asked for
static SPDConnection *speech;
static bool speech_tried;

void start_speech_device() {
    const char *path = std::getenv("STARHOLD_SPOKEN_FILE");
    if (path && !texts_file) texts_file = std::fopen(path, "w");
}

// Tried once: a missing service is said once, and the game stays silent.
static SPDConnection *connected() {
    if (speech_tried) return speech;
    speech_tried = true;
    char *why = nullptr;
    speech = spd_open2("starhold", "game", nullptr, SPD_MODE_SINGLE, nullptr, 1, &why);
    if (!speech)
        std::fprintf(stderr, "speech: no speech service (%s); the game stays silent\n",
                     why ? why : "speech-dispatcher did not answer");
    std::free(why);
    return speech;
}

void say_on_device(const char *text) {
    if (texts_file) {
        std::fprintf(texts_file, "%s\n", text);
        std::fflush(texts_file);
    }
    if (!settings.speech || !connected()) return;
    spd_cancel(speech);
    spd_say(speech, SPD_TEXT, text);
}
