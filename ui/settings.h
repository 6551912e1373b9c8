// The player's choices kept apart from the save: sound, the colour-blind marks,
// whether the first start's hint has gone, the desktop's speech, the address
// of the page that replay links point at, and keyboard play with its keys
// (ui/key_names.h). Both the desktop's file and the page's storage hold them
// as the same small text of key=value lines.
#pragma once

#include "ui/key_names.h"

inline constexpr int PAGE_ADDRESS_SIZE = 256;

struct Settings {
    int muted;      // 0 or 1
    int volume;     // 0 to MAX_VOLUME
    int marks;      // colour-blind marks and palette: 0 or 1
    int hint_shown; // 0 or 1
    int speech;     // the desktop speaks what changes through speech-dispatcher: 0 or 1
    // An http or https address without spaces or '#', empty for the published
    // page's (written only when not empty).
    char page_address[PAGE_ADDRESS_SIZE] = "";
    int keyboard_play = 0; // 0 or 1: the keys of ui/keyboard_play.h act
    int main_digits = 0;   // 0 or 1: the main keyboard's digits type in the panels as the keypad's
    int keys[KEY_ACTIONS] = {DEFAULT_KEYS[0], DEFAULT_KEYS[1], DEFAULT_KEYS[2],
                             DEFAULT_KEYS[3], DEFAULT_KEYS[4], DEFAULT_KEYS[5],
                             DEFAULT_KEYS[6], DEFAULT_KEYS[7], DEFAULT_KEYS[8]};
};

inline constexpr int MAX_VOLUME = 100;
inline constexpr Settings DEFAULT_SETTINGS{0, 60, 0, 0, 0};
// The project's published page, where replay links point by default.
inline constexpr char PUBLISHED_PAGE_ADDRESS[] = "https://starhold.github.io/starhold/";
// Room for the text format_settings writes.
inline constexpr int SETTINGS_TEXT_SIZE = 1024;

extern Settings settings; // the defaults until a file or the page's storage gives others

bool same_settings(const Settings &a, const Settings &b);
// Reads text into *out. A key it does not know, a value out of range or a line
// that is not key=value makes it false, with the fault in why, and leaves *out
// at the defaults; keys missing from the text keep their default.
bool parse_settings(const char *text, Settings *out, char *why, int why_size);
// The text parse_settings reads back; returns what snprintf returns.
int format_settings(const Settings &from, char *out, int size);
// The page replay links point at: the setting's, else the published one.
const char *page_address();
