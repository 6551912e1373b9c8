// The settings' text: one key=value line each, in a fixed order.
#include "ui/settings.h"

#include <cstdio>
#include <cstring>

Settings settings = DEFAULT_SETTINGS;

struct SettingKey {
    const char *name;
    int Settings::*field;
    int most;
};

static constexpr SettingKey KEYS[] = {
    {"muted", &Settings::muted, 1},
    {"volume", &Settings::volume, MAX_VOLUME},
    {"marks", &Settings::marks, 1},
    {"hint_shown", &Settings::hint_shown, 1},
};

bool same_settings(const Settings &a, const Settings &b) {
    for (const SettingKey &key : KEYS)
        if (a.*key.field != b.*key.field) return false;
    return true;
}

// One line without its end into *out; false naming the fault.
static bool parse_line(const char *line, size_t length, Settings *out, char *why, int why_size) {
    const char *equals = (const char *)std::memchr(line, '=', length);
    for (const SettingKey &key : KEYS) {
        if (!equals || (size_t)(equals - line) != std::strlen(key.name) ||
            std::strncmp(line, key.name, std::strlen(key.name)) != 0)
            continue;
        const char *digits = equals + 1;
        const size_t count = length - (size_t)(digits - line);
        long value = 0;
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
    std::snprintf(why, (size_t)why_size, "\"%.*s\" is not a setting",
                  (int)(length > 40 ? 40 : length), line);
    return false;
}

bool parse_settings(const char *text, Settings *out, char *why, int why_size) {
    *out = DEFAULT_SETTINGS;
    for (const char *line = text; *line;) {
        const char *end = std::strchr(line, '\n');
        size_t length = end ? (size_t)(end - line) : std::strlen(line);
        if (length > 0 && line[length - 1] == '\r') length--;
        if (length > 0 && !parse_line(line, length, out, why, why_size)) {
            *out = DEFAULT_SETTINGS;
            return false;
        }
        if (!end) break;
        line = end + 1;
    }
    return true;
}

int format_settings(const Settings &from, char *out, int size) {
    int written = 0;
    for (const SettingKey &key : KEYS) {
        const int n = std::snprintf(out + written, (size_t)(size - written), "%s=%d\n", key.name,
                                    from.*key.field);
        if (n < 0 || n >= size - written) return written + (n < 0 ? 0 : n);
        written += n;
    }
    return written;
}
