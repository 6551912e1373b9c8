// Feeds arbitrary bytes to the replay reader as a replay's raw image, and the
// same bytes as a file's gzip. A refused replay must leave the world byte for
// byte as it was; an accepted one must play a few hundred passes.
#include <allegro5/allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/replay.h"
#include "game/rules.h"
#include "game/state.h"
#include "tests/fuzz/fuzz_folder.h"

namespace {

unsigned char before[SAVE_FILE_SIZE], after[SAVE_FILE_SIZE];
World baseline; // the world each input starts from
std::string replay_path;

void start_once() {
    static bool started = false;
    if (started) return;
    started = true;
    al_init();
    replay_path = fuzz_folder() + "/game.replay";
    set_display_metrics(REFERENCE_WIDTH, REFERENCE_HEIGHT);
    new_game_seeded(1700000000);
    baseline = world;
}

void check_untouched() {
    write_save_image(after);
    if (std::memcmp(before, after, sizeof before) != 0) std::abort();
}

void play_a_little() {
    replay_rewind();
    for (int pass = 0; pass < 300 && replay_step(); pass++) {
    }
    world = baseline;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    start_once();
    write_save_image(before);
    ReplayInfo info;
    char why[512];
    if (open_replay_image(data, size, &info, why, (int)sizeof why))
        play_a_little();
    else
        check_untouched();

    FILE *file = std::fopen(replay_path.c_str(), "wb");
    if (!file) std::abort();
    if (size) std::fwrite(data, 1, size, file);
    std::fclose(file);
    write_save_image(before);
    if (open_replay(replay_path.c_str(), &info, why, (int)sizeof why))
        play_a_little();
    else
        check_untouched();
    return 0;
}
