// Feeds arbitrary text to the link reader, and the same bytes as a replay's
// gzip to the fragment maker: a link's bytes (but none, which no replay's
// gzip is) must read back as they went in,
// a refused link must leave the world byte for byte as it was, and an
// accepted one must play a few hundred passes. A daily result read from the
// text must read back as the game writes it.
#include <allegro5/allegro.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "game/daily.h"
#include "game/replay.h"
#include "game/replay_link.h"
#include "game/rules.h"
#include "game/state.h"

namespace {

unsigned char before[SAVE_FILE_SIZE], after[SAVE_FILE_SIZE];
World baseline; // the world each input starts from

void start_once() {
    static bool started = false;
    if (started) return;
    started = true;
    al_init();
    set_display_metrics(REFERENCE_WIDTH, REFERENCE_HEIGHT);
    new_game_seeded(1700000000);
    baseline = world;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    start_once();
    char why[512];
    if (size > 0) {
        char *fragment = replay_link_fragment(data, size, size);
        LinkContent content;
        if (!fragment || !read_replay_link(fragment, &content, why, (int)sizeof why) ||
            content.size != size || std::memcmp(content.packed, data, size) != 0 ||
            content.moment != size / TICKS_PER_SECOND * TICKS_PER_SECOND)
            std::abort();
        std::free(content.packed);
        std::free(fragment);
    }

    const std::string text((const char *)data, size); // up to a NUL, as a program's argument
    DailyResult result, again;
    if (read_result_part(text.c_str(), &result) == ResultPart::read) {
        char part[96];
        format_result_part(part, (int)sizeof part, result);
        part[0] = '#'; // "&d=..." as a fragment of its own
        if (read_result_part(part, &again) != ResultPart::read || again.day != result.day ||
            again.victory != result.victory || again.seconds != result.seconds ||
            again.stars_held != result.stars_held)
            std::abort();
    }
    write_save_image(before);
    ReplayInfo info;
    uint64_t moment;
    if (open_replay_link(text.c_str(), &info, &moment, why, (int)sizeof why) == LinkOpen::opened) {
        replay_rewind();
        for (int pass = 0; pass < 300 && replay_step(); pass++) {
        }
        world = baseline;
    } else {
        write_save_image(after);
        if (std::memcmp(before, after, sizeof before) != 0) std::abort();
    }
    return 0;
}
