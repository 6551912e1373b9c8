// The page's own JavaScript, called after the passes of the loop: keeping the
// game in the browser (library_keeping.js) and the control strip (controls.js).
#pragma once

#include <cstdint>

extern "C" {
void starhold_js_passes_begin(); // after start-up: saves belong to the display made
void starhold_js_keep_saves();   // after each pass: stores a new save in the browser
void starhold_js_stopped();      // after the last pass: stores the save, then tells the player

void starhold_js_install_controls();

// sound.js: the effects' samples, handed over once; an effect played at a gain
// from 0 to 1 and a speed around 1.
void starhold_js_define_effect(int effect, const int16_t *samples, int count, int rate);
void starhold_js_play_effect(int effect, float gain, float speed);
// speech.js: a spoken text, added to the page's live region.
void starhold_js_say(const char *text);
// After each pass; on_map: a right click on empty space would pause or resume;
// marks: the colour-blind marks show; watching: a replay is watched over the game.
void starhold_js_show_state(int game_speed, int paused, int autopilot, int on_map, int marks,
                            int muted, int watching);
}
