// The settings' text: one key=value line each, in a fixed order.
#include "ui/settings.h"

#include <cstdio>
#include <cstring>

// Turns the settings into key=value text and back, and compares two sets of them. Reading starts
// from the defaults and passes each line to parse_line, which tries the keyboard keys, then the
// page address, then the table of numeric settings. Writing goes through that table first, then
// the keys, then the address. Parsing fills the caller's Settings and leaves the global alone;
// only page_address reads the global here.
Settings settings = DEFAULT_SETTINGS;

// One numeric setting: its name in the text, the member it fills and the highest value accepted,
// with 0 as the lowest.
struct SettingKey {
    const char *name;
    int Settings::*field;
    int most;
};

// Comparing, reading and writing all walk this table, so a new numeric setting needs just a row
// here. parse_line takes at most three digits, so a limit above 999 could not be reached.
static constexpr SettingKey KEYS[] = {
    {"muted", &Settings::muted, 1},
    {"volume", &Settings::volume, MAX_VOLUME},
    {"marks", &Settings::marks, 1},
    {"hint_shown", &Settings::hint_shown, 1},
    {"keyboard_play", &Settings::keyboard_play, 1},
    {"main_digits", &Settings::main_digits, 1},
    {"speech", &Settings::speech, 1},
};

// An array rather than a pointer, so that sizeof less one gives the name's length, 12.
static constexpr char PAGE_ADDRESS_KEY[] = "page_address";

bool same_settings(const Settings &a, const Settings &b) {
    for (const SettingKey &key : KEYS)
        if (a.*key.field != b.*key.field) return false;
    for (int action = 0; action < KEY_ACTIONS; action++)
        if (a.keys[action] != b.keys[action]) return false;
    // Comparing as strings ignores bytes left behind the terminator by a longer address.
    return std::strcmp(a.page_address, b.page_address) == 0;
}

const char *page_address() {
    return settings.page_address[0] ? settings.page_address : PUBLISHED_PAGE_ADDRESS;
}

// An address a link can start with: http or https, no space, control
// character or '#' (its fragment is the link's).
static bool read_page_address(const char *value, size_t length, Settings *out) {
    // The length tests demand at least one character after the scheme and keep the comparison
    // inside the line.
    const bool scheme = (length > 7 && std::strncmp(value, "http://", 7) == 0) ||
                        (length > 8 && std::strncmp(value, "https://", 8) == 0);
    // The longest address is 255 characters, which leaves room for the terminator.
    if (!scheme || length >= sizeof out->page_address) return false;
    for (size_t k = 0; k < length; k++)
        if (value[k] <= ' ' || value[k] > '~' || value[k] == '#') return false;
    std::memcpy(out->page_address, value, length);
    out->page_address[length] = '\0';
    return true;
}

// A key_... line: 1 read, 0 not such a line, -1 such a line naming no key.
static int parse_key_line(const char *line, size_t length, const char *equals, Settings *out) {
    for (int action = 0; action < KEY_ACTIONS; action++) {
        const char *name = KEY_SETTING_NAMES[action];
        // The lengths must match first, so a name that merely begins like another isn't taken for
        // it.
        if ((size_t)(equals - line) != std::strlen(name) ||
            std::strncmp(line, name, std::strlen(name)) != 0)
            continue;
        // The value is what follows the '=': in a line of 10 characters with '=' at index 6, the
        // last 3.
        const int keycode = key_named(equals + 1, (int)(length - (size_t)(equals + 1 - line)));
        if (keycode == 0) return -1;
        out->keys[action] = keycode;
        return 1;
    }
    return 0;
}

// One line without its end into *out; false naming the fault.
static bool parse_line(const char *line, size_t length, Settings *out, char *why, int why_size) {
    // The search stops at the line's end and finds the first '=', so an address may hold further
    // ones.
    const char *equals = (const char *)std::memchr(line, '=', length);
    // A line without '=' counts as no key line and falls through to the last message.
    if (const int key = equals ? parse_key_line(line, length, equals, out) : 0) {
        if (key > 0) return true;
        std::snprintf(why, (size_t)why_size,
                      "%.*s is not a letter the map leaves free, Space, Enter or End",
                      (int)(equals - line), line);
        return false;
    }
    const size_t key_length = sizeof PAGE_ADDRESS_KEY - 1;
    if (equals && (size_t)(equals - line) == key_length &&
        std::strncmp(line, PAGE_ADDRESS_KEY, key_length) == 0) {
        if (read_page_address(equals + 1, length - key_length - 1, out)) return true;
        std::snprintf(why, (size_t)why_size,
                      "%s is not an http or https address without spaces or #", PAGE_ADDRESS_KEY);
        return false;
    }
    for (const SettingKey &key : KEYS) {
        if (!equals || (size_t)(equals - line) != std::strlen(key.name) ||
            std::strncmp(line, key.name, std::strlen(key.name)) != 0)
            continue;
        const char *digits = equals + 1;
        const size_t count = length - (size_t)(digits - line);
        long value = 0;
        // Three digits at most keep value within 999, so it can't overflow. Signs, spaces and an
        // empty value are refused; 060 reads as 60, while 0100 is too long.
        bool number = count > 0 && count <= 3;
        for (size_t k = 0; number && k < count; k++) {
            number = digits[k] >= '0' && digits[k] <= '9';
            value = value * 10 + (digits[k] - '0');
        }
        if (number && value <= key.most) {
            out->*key.field = (int)value;
            return true;
        }
        std::snprintf(why, (size_t)why_size, "%s is not a number from 0 to %d", key.name, key.most);
        return false;
    }
    // At most 40 characters of the line are quoted.
    std::snprintf(why, (size_t)why_size, "\"%.*s\" is not a setting",
                  (int)(length > 40 ? 40 : length), line);
    return false;
}

bool parse_settings(const char *text, Settings *out, char *why, int why_size) {
    *out = DEFAULT_SETTINGS;
    // Empty text gives the defaults, and a setting named twice keeps its last value.
    for (const char *line = text; *line;) {
        const char *end = std::strchr(line, '\n');
        size_t length = end ? (size_t)(end - line) : std::strlen(line);
        // Text with CRLF line ends is read too: "muted=1\r" shrinks from 8 characters to 7.
        if (length > 0 && line[length - 1] == '\r') length--;
        if (length > 0 && !parse_line(line, length, out, why, why_size)) {
            *out = DEFAULT_SETTINGS;
            return false;
        }
        if (!end) break;
        line = end + 1;
    }
    // Checked only after the last line, since two actions that swap their default keys share one
    // in between.
    if (!keys_distinct(out->keys)) {
        *out = DEFAULT_SETTINGS;
        std::snprintf(why, (size_t)why_size, "two of the key_ settings name the same key");
        return false;
    }
    return true;
}

int format_settings(const Settings &from, char *out, int size) {
    int written = 0;
    for (const SettingKey &key : KEYS) {
        const int n = std::snprintf(out + written, (size_t)(size - written), "%s=%d\n", key.name,
                                    from.*key.field);
        // A cut returns a count of at least size, though later lines aren't counted. With size 10,
        // "muted=0" and its line end take 8, the volume line needs 10 more, and 18 is returned.
        if (n < 0 || n >= size - written) return written + (n < 0 ? 0 : n);
        written += n;
    }
    for (int action = 0; action < KEY_ACTIONS; action++) {
        const char *name = key_name(from.keys[action]);
        const int n = std::snprintf(out + written, (size_t)(size - written), "%s=%s\n",
                                    KEY_SETTING_NAMES[action], name ? name : "");
        if (n < 0 || n >= size - written) return written + (n < 0 ? 0 : n);
        written += n;
    }
    // An empty address gets no line, because reading would refuse an empty value; a missing line
    // reads back as empty.
    if (!from.page_address[0]) return written;
    const int n = std::snprintf(out + written, (size_t)(size - written), "%s=%s\n",
                                PAGE_ADDRESS_KEY, from.page_address);
    return written + (n < 0 ? 0 : n);
}
