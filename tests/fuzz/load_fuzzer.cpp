// Feeds arbitrary bytes to the loader as "game.sav". A rejected file must leave
// the world byte for byte as it was; an accepted one must survive a few hundred
// world passes and a save.
#include <allegro5/allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/rules.h"
#include "game/state.h"
#include "tests/fuzz/fuzz_folder.h"

namespace {

// What a load may change, and what it must not: the saved blocks, the full
// 64-bit words whose low halves are saved, and the unsaved scalars.
struct Snapshot {
    unsigned char saved[SAVE_FILE_SIZE];
    uint64_t tick;
    int64_t reserved;
    int32_t launch_cap;
    int32_t star_count;
};

void take(Snapshot &s) {
    write_save_image(s.saved);
    s.tick = tick;
    s.reserved = reserved_value;
    s.launch_cap = launch_cap;
    s.star_count = star_count;
}

void restore(const Snapshot &s) {
    read_save_image(s.saved);
    tick = s.tick;
    reserved_value = s.reserved;
    launch_cap = s.launch_cap;
    star_count = s.star_count;
}

Snapshot baseline, before, after;
// The "No Retreat" choice the passes are played with.
constexpr bool retreat_allowed = true;
std::string save_path, out_path;

void start_once() {
    static bool started = false;
    if (started) return;
    started = true;
    al_init();
    save_path = fuzz_folder() + "/game.sav";
    out_path = fuzz_folder() + "/out.sav";
    set_display_metrics(REFERENCE_WIDTH, REFERENCE_HEIGHT);
    new_game_seeded(1700000000);
    autopilot = 1;
    take(baseline);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    start_once();
    restore(baseline);
    FILE *file = std::fopen(save_path.c_str(), "wb");
    if (!file) std::abort();
    if (size) std::fwrite(data, 1, size, file);
    std::fclose(file);

    take(before);
    const bool accepted = load_game_from(save_path.c_str());
    if (!accepted) {
        take(after);
        if (std::memcmp(&before, &after, sizeof before) != 0) std::abort();
        return 0;
    }
    for (int pass = 0; pass < 300; pass++)
        world_pass(retreat_allowed);
    save_game_to(out_path.c_str());
    return 0;
}
