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

namespace {

struct Snapshot {
    Star stars[STAR_COUNT];
    Fleet fleets[FLEET_SLOTS];
    Empire empires[EMPIRE_SLOTS];
    StandingOrder orders[STAR_COUNT];
    int32_t scalars[8];
    uint64_t tick;
    int64_t reserved;
};

void take(Snapshot &s) {
    std::memcpy(s.stars, stars, sizeof stars);
    std::memcpy(s.fleets, fleets, sizeof fleets);
    std::memcpy(s.empires, empires, sizeof empires);
    std::memcpy(s.orders, standing_orders, sizeof standing_orders);
    const int32_t scalars[8] = {launch_count, fleet_high, travel_range, instant_box,
                                instant_bar,  game_speed, launch_cap,   star_count};
    std::memcpy(s.scalars, scalars, sizeof scalars);
    s.tick = tick;
    s.reserved = reserved_value;
}

void restore(const Snapshot &s) {
    std::memcpy(stars, s.stars, sizeof stars);
    std::memcpy(fleets, s.fleets, sizeof fleets);
    std::memcpy(empires, s.empires, sizeof empires);
    std::memcpy(standing_orders, s.orders, sizeof standing_orders);
    launch_count = s.scalars[0];
    fleet_high = s.scalars[1];
    travel_range = s.scalars[2];
    instant_box = s.scalars[3];
    instant_bar = s.scalars[4];
    game_speed = s.scalars[5];
    launch_cap = s.scalars[6];
    star_count = s.scalars[7];
    tick = s.tick;
    reserved_value = s.reserved;
}

Snapshot baseline, before, after;
std::string folder_path, save_path, out_path; // absolute: libFuzzer's own paths may be relative

void remove_folder() {
    std::remove(save_path.c_str());
    std::remove(out_path.c_str());
    std::remove((out_path + ".tmp").c_str());
    std::remove(folder_path.c_str());
}

void start_once() {
    static bool started = false;
    if (started) return;
    started = true;
    al_init();
    char folder[] = "/tmp/starhold-fuzz-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    folder_path = folder;
    std::atexit(remove_folder);
    save_path = std::string(folder) + "/game.sav";
    out_path = std::string(folder) + "/out.sav";
    set_display_metrics(1920, 1080);
    new_game_seeded(1700000000);
    paused = 0;
    autopilot = 1;
    retreat_allowed = 1;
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
        world_pass();
    save_game_to(out_path.c_str());
    return 0;
}
