// The page says the spoken texts through its live region (page/speech.js),
// which a screen reader reads out; without one it is silent.
#include "page/page.h"
#include "ui/spoken.h"

void start_speech_device() {}

void say_on_device(const char *text) {
    starhold_js_say(text);
}
