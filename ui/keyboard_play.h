// A whole match from the keyboard alone: the player's stars picked by cycling
// or by the start of a name, targets in reach picked nearest first or by name,
// either panel opened on the picked pair as a click would, and a focus that
// moves over the open panel's controls and presses them. Its keys (settings,
// ui/key_names.h) act only while the keyboard_play setting is on, which its own
// key turns; every key the game had keeps its meaning, and with the setting
// off every frame is as it was. The main keyboard's digits type as the
// keypad's in the panels only while the main_digits setting is on.
#pragma once

// What keyboard play has picked goes with the interface it picked on.
void forget_keyboard_picks(); // with reset_screen and a new game

// While the name search is open it takes every key but Escape, before the
// views over the map see them (H and G are letters of star names); false when
// it is closed or has given the key back.
bool name_search_takes(int keycode);
// Keyboard play's own keys and those it lends a meaning to in this screen
// state: returns the keycode the game goes on with (the main keyboard's digit
// as the keypad's), or 0 for a key it took.
int keyboard_play_key(int keycode);
// After each pass's screen update: a panel control held by Enter lets go, a
// target picked by key goes with the pick, the search finds afresh.
void follow_keyboard_play();

int keyboard_target();     // the target picked by key, NO_STAR for none or with keyboard play off
bool name_search_open();   // for the page, whose help key H must then reach the search
void draw_keyboard_play(); // the open panel's focus and the search, over what they belong to
// The stated state's fields for keyboard play: the settings, the target,
// the focused control, the search's text and the star it finds, and how many
// of the player's fleets are in flight. Returns what snprintf returns.
int describe_keyboard_play(char *out, int size);
