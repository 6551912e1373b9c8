// starhold-sim --query QUESTION ARGS...
#include "tools/rule_queries.h"

#include <allegro5/allegro.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "game/history.h"
#include "game/replay_link.h"
#include "game/rules.h"
#include "game/state.h"
#include "ui/colours.h"
#include "ui/screen_state.h"

// Answers one question per run on standard output. answer_query matches the question's word
// together with its exact argument count, then hands over to a small printing function. Questions
// about a save go through load_world first, which starts Allegro and loads the save into the
// game's global state that those functions read. Numbers are parsed before the save is loaded, so
// a bad one leads to -1 without a world being made.
static bool parse_int(const char *text, int low, int high, int *out) {
    char *end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno || end == text || *end != '\0' || value < low || value > high) return false;
    *out = (int)value;
    return true;
}

// The world as the game has it after loading the save.
static bool load_world(const char *path) {
    if (!al_init()) {
        std::fputs("starhold-sim: cannot initialise Allegro\n", stderr);
        return false;
    }
    // The save is loaded over a complete new game, as main in sim.cpp does with --load. The fixed
    // seed and display size mean that whatever a load leaves alone is the same on every run.
    set_display_metrics(REFERENCE_WIDTH, REFERENCE_HEIGHT);
    new_game_seeded(0);
    return load_game_from(path);
}

static void print_rgb(Rgb c) {
    std::printf("%d %d %d\n", c.r, c.g, c.b);
}

static int palette_query() {
    for (int k = 0; k < PALETTE_SIZE; k++) {
        std::printf("%d ", k);
        print_rgb(PALETTE_RGB[k]);
    }
    return 0;
}

// The numbers tests would otherwise copy: the game's own, and Allegro's event
// types, key code and buttons as the page's event queue takes them.
static const struct {
    const char *name;
    // One wide signed type for every entry lets constant_query print them all with the same %lld.
    long long value;
} CONSTANTS[] = {
    {"NEW_GAME_TICK", (long long)NEW_GAME_TICK},
    {"REFERENCE_WIDTH", REFERENCE_WIDTH},
    {"REFERENCE_HEIGHT", REFERENCE_HEIGHT},
    {"PLAYER", PLAYER},
    {"NEUTRAL", NEUTRAL},
    {"PICK_HALF_SIDE", PICK_HALF_SIDE},
    {"PALETTE_SIZE", PALETTE_SIZE},
    {"LEFT_BUTTON", (long long)LEFT_BUTTON},
    {"RIGHT_BUTTON", (long long)RIGHT_BUTTON},
    {"ALLEGRO_EVENT_KEY_DOWN", ALLEGRO_EVENT_KEY_DOWN},
    {"ALLEGRO_EVENT_MOUSE_AXES", ALLEGRO_EVENT_MOUSE_AXES},
    {"ALLEGRO_EVENT_MOUSE_BUTTON_DOWN", ALLEGRO_EVENT_MOUSE_BUTTON_DOWN},
    {"ALLEGRO_EVENT_MOUSE_BUTTON_UP", ALLEGRO_EVENT_MOUSE_BUTTON_UP},
    {"ALLEGRO_KEY_S", ALLEGRO_KEY_S},
    {"LINK_RAW_LIMIT", (long long)LINK_RAW_LIMIT},
};

static int constant_query(const char *name) {
    for (const auto &constant : CONSTANTS) {
        if (std::strcmp(constant.name, name) == 0) {
            std::printf("%lld\n", constant.value);
            return 0;
        }
    }
    std::fprintf(stderr, "no constant %s\n", name);
    return 1;
}

// The caller must have checked the range of from, as it is used as an index here unchecked. The
// star's own row is printed too.
static int distances_query(int from) {
    for (int i = 0; i < star_count; i++)
        std::printf("%d %d\n", i,
                    star_distance(stars[from].x, stars[from].y, stars[i].x, stars[i].y));
    return 0;
}

static int in_range_query() {
    for (int i = 0; i < star_count; i++)
        if (star_in_range(i)) std::printf("%d\n", i);
    return 0;
}

// Points nearer the centre first (by |dx| + |dy|, then dx, then dy), within the
// square that could pick the star, and on the display.
static int pick_point_query(int star, int width, int height) {
    // The casts drop the fraction, so a star at 412.7 is searched from pixel 412.
    const int cx = (int)stars[star].x, cy = (int)stars[star].y;
    // Offsets run from -near to near on both axes, so the farthest corners lie at |dx| + |dy| = 2
    // * near, where the outer loop ends.
    const int near = PICK_HALF_SIDE - 1;
    for (int distance = 0; distance <= 2 * near; distance++) {
        for (int dx = -near; dx <= near; dx++) {
            for (int dy = -near; dy <= near; dy++) {
                // Each distance scans the whole square again and keeps only its own ring, which
                // gives the order without sorting. At distance 1 the offsets come as (-1,0),
                // (0,-1), (0,1), (1,0).
                if (std::abs(dx) + std::abs(dy) != distance) continue;
                const int x = cx + dx, y = cy + dy;
                if (x < 0 || x >= width || y < 0 || y >= height) continue;
                // The game's own picking decides, so a point that belongs to another star close by
                // is passed over and the search goes on.
                if (star_at((float)x, (float)y) != star) continue;
                std::printf("%d %d\n", x, y);
                return 0;
            }
        }
    }
    std::fprintf(stderr, "star %d cannot be picked\n", star);
    return 1;
}

// The tick of a story file's last sample: a story written with its save ends
// at the save's tick.
static int story_end_query(const char *path) {
    std::FILE *file = std::fopen(path, "rb");
    HistoryHeader header;
    HistorySample last;
    // The chain stops at its first failure, so header.count is looked at only after a full header
    // was read. A count of 0 has no last sample. With a count of 5 the seek skips 4 samples from
    // the header's end, and the read then takes the fifth.
    const bool read =
        file && std::fread(&header, sizeof header, 1, file) == 1 && header.count >= 1 &&
        header.count <= HISTORY_RESERVE &&
        std::fseek(file, (long)(header.count - 1) * (long)sizeof last, SEEK_CUR) == 0 &&
        std::fread(&last, sizeof last, 1, file) == 1;
    if (file) std::fclose(file);
    if (!read) {
        std::fprintf(stderr, "%s: not a story file\n", path);
        return 2;
    }
    std::printf("%llu\n", (unsigned long long)last.tick);
    return 0;
}

int answer_query(int argc, char **argv) {
    const char *question = argc > 0 ? argv[0] : "";
    if (std::strcmp(question, "palette") == 0 && argc == 1) return palette_query();
    if (std::strcmp(question, "panel-colour") == 0 && argc == 1) {
        print_rgb(PANEL_BG_RGB);
        return 0;
    }
    if (std::strcmp(question, "constant") == 0 && argc == 2) return constant_query(argv[1]);
    if (std::strcmp(question, "story-end") == 0 && argc == 2) return story_end_query(argv[1]);
    int star = 0, width = 0, height = 0;
    // A star out of range or a wrong argument count falls through to the -1 at the end, which main
    // answers with the usage. Only a save that fails to load gives 2.
    if (std::strcmp(question, "distances") == 0 && argc == 3 &&
        parse_int(argv[2], 0, STAR_COUNT - 1, &star))
        return load_world(argv[1]) ? distances_query(star) : 2;
    if (std::strcmp(question, "in-range") == 0 && argc == 2)
        return load_world(argv[1]) ? in_range_query() : 2;
    // The display need not be the one load_world sets: width and height only limit which points
    // may be printed.
    if (std::strcmp(question, "pick-point") == 0 && argc == 5 &&
        parse_int(argv[2], 0, STAR_COUNT - 1, &star) && parse_int(argv[3], 1, 65536, &width) &&
        parse_int(argv[4], 1, 65536, &height))
        return load_world(argv[1]) ? pick_point_query(star, width, height) : 2;
    return -1;
}
