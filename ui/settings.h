// The player's choices kept apart from the save: sound, the colour-blind marks,
// whether the first start's hint has gone, the desktop's speech, and the
// address of the page that replay links point at. Both the desktop's file and the page's storage
// hold them as the same small text of key=value lines.
#pragma once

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
};

inline constexpr int MAX_VOLUME = 100;
inline constexpr Settings DEFAULT_SETTINGS{0, 60, 0, 0, 0};
// The project's published page, where replay links point by default.
inline constexpr char PUBLISHED_PAGE_ADDRESS[] = "https://starhold.github.io/starhold/";
// Room for the text format_settings writes.
inline constexpr int SETTINGS_TEXT_SIZE = 512;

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
