// Keyboard play's keys: what each one does, its setting's name, the key it has
// unless the settings say otherwise, and the keys' names as the settings and
// the help write them.
#pragma once

#include <allegro5/allegro.h>

enum KeyAction {
    KEY_KEYBOARD_PLAY,  // keyboard play on or off; acts whether it is on or not
    KEY_PAUSE,          // pause or resume, as a right click on empty space
    KEY_NEAREST_STAR,   // the next of the player's stars, nearest the last picked first
    KEY_STRONGEST_STAR, // the next of the player's stars, most ships first
    KEY_NEXT_TARGET,    // the next star in reach of the source, nearest first
    KEY_FIND,           // find a star by the start of its name
    KEY_DISPATCH,       // the dispatch panel on the picked pair, as a left click
    KEY_ORDER,          // the standing-order panel on the picked pair, as a right click
    KEY_LET_GO,         // let go of the picked source, as a click on empty space
    KEY_ACTIONS
};

inline constexpr int DEFAULT_KEYS[KEY_ACTIONS] = {
    ALLEGRO_KEY_K, ALLEGRO_KEY_SPACE, ALLEGRO_KEY_Q, ALLEGRO_KEY_W, ALLEGRO_KEY_E,
    ALLEGRO_KEY_F, ALLEGRO_KEY_ENTER, ALLEGRO_KEY_R, ALLEGRO_KEY_X};

// Each action's line in the settings: key_pause=Space.
inline constexpr const char *KEY_SETTING_NAMES[KEY_ACTIONS] = {
    "key_keyboard_play",  "key_pause",       "key_nearest_star",
    "key_strongest_star", "key_next_target", "key_find",
    "key_dispatch",       "key_order",       "key_let_go"};

// "A" to "Z", "Space", "Enter", "End": the keys both programs know that no
// other command of the map takes. Null for any other.
const char *key_name(int keycode);
// The keycode of such a name (any case), 0 for none; length bytes of name.
int key_named(const char *name, int length);
// The keys of a setting each stand for one action: none twice.
bool keys_distinct(const int (&keys)[KEY_ACTIONS]);
