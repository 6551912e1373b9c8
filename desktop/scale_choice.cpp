// Choosing the screen scale from the desktop's settings.
#include "desktop/scale_choice.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

static constexpr float DPI_AT_SCALE_1 = 96.0f;
static constexpr float LEAST_SCALE = 1.25f;

// A whole decimal number, nothing before or after it (strtod alone would also
// take "inf", hexadecimal and trailing text).
static bool parse_number(const char *text, float *value) {
    if (text == nullptr || *text == '\0') return false;
    if (std::strspn(text, "0123456789.") != std::strlen(text)) return false;
    char *end = nullptr;
    const double number = std::strtod(text, &end);
    if (end == text || *end != '\0') return false;
    *value = (float)number;
    return true;
}

bool parse_scale(const char *text, float *scale) {
    float value;
    if (!parse_number(text, &value) || value < 1.0f || value > MAX_SCALE) return false;
    *scale = value;
    return true;
}

// The value of the Xft.dpi line of a resource database's text, whose lines
// read "name:<blanks>value".
static const char *xft_dpi_line(const char *resources, char *value, int room) {
    static const char NAME[] = "Xft.dpi:";
    for (const char *line = resources; line != nullptr && *line != '\0';) {
        const char *next = std::strchr(line, '\n');
        const int length = next ? (int)(next - line) : (int)std::strlen(line);
        if (std::strncmp(line, NAME, sizeof NAME - 1) == 0) {
            const char *start = line + sizeof NAME - 1;
            const char *stop = line + length;
            while (start < stop && (*start == ' ' || *start == '\t'))
                start++;
            while (stop > start && (stop[-1] == ' ' || stop[-1] == '\t' || stop[-1] == '\r'))
                stop--;
            if (stop - start >= room) return nullptr;
            std::memcpy(value, start, (size_t)(stop - start));
            value[stop - start] = '\0';
            return value;
        }
        line = next ? next + 1 : nullptr;
    }
    return nullptr;
}

// A dpi below 96 asks for smaller text than the game's own, which it never
// draws; one above 384 gets the largest scale.
static bool scale_from_resources(const char *resources, float *scale) {
    char text[32];
    float dpi;
    if (!parse_number(xft_dpi_line(resources, text, (int)sizeof text), &dpi) || dpi <= 0.0f)
        return false;
    *scale = std::fmax(1.0f, std::fmin(MAX_SCALE, dpi / DPI_AT_SCALE_1));
    return true;
}

float choose_scale(const ScaleSources &sources) {
    float scale = 1.0f;
    if (!parse_scale(sources.option, &scale) && !parse_scale(sources.starhold_scale, &scale) &&
        !parse_scale(sources.gdk_scale, &scale))
        scale_from_resources(sources.x_resources, &scale);
    return scale < LEAST_SCALE ? 1.0f : scale;
}
