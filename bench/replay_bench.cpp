// starhold-bench-replay: the replay viewer's waits on a replay file (a long
// one is made by `starhold-sim --clock 5 --autopilot --ticks 432000 --record
// FILE --save OUT`): from opening to its first frame, and from the input to
// the frame that shows the middle of the time line (a click there) and its end
// (End), each right after opening, while the checkpoints are still being laid,
// and again once they all are; and how long laying them all takes.
// Needs an X display and DejaVuSans.ttf in the working directory:
// scripts/bench-replay.sh FILE [ROUNDS]
#include <allegro5/allegro.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "desktop/desktop.h"
#include "game/replay.h"
#include "ui/interface.h"
#include "ui/main_loop.h"
#include "ui/replay_view.h"
#include "ui/screen_scale.h"

namespace {

constexpr uint64_t EVERY_TICK = uint64_t{1} << 40;

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void open(const char *path) {
    if (!open_replay_view(path)) std::exit(1);
    replay_view_pass();
}

// The middle of the time line, where the viewer says it is, in screen pixels.
ALLEGRO_EVENT click_on_middle() {
    char said[512];
    describe_replay_view(said, (int)sizeof said);
    float line[6];
    const char *at = std::strstr(said, "\"timeline\":[");
    if (!at || std::sscanf(at, "\"timeline\":[%g,%g,%g,%g,%g,%g]", &line[0], &line[1], &line[2],
                           &line[3], &line[4], &line[5]) != 6)
        std::exit(1);
    ALLEGRO_EVENT event{};
    event.type = ALLEGRO_EVENT_MOUSE_BUTTON_UP;
    event.mouse.button = 1;
    event.mouse.x = (int)screen_scale.to_screen((line[2] + line[3]) / 2);
    event.mouse.y = (int)screen_scale.to_screen((line[4] + line[5]) / 2);
    return event;
}

ALLEGRO_EVENT key(int keycode) {
    ALLEGRO_EVENT event{};
    event.type = ALLEGRO_EVENT_KEY_DOWN;
    event.keyboard.keycode = keycode;
    return event;
}

// From the input to the frame after it.
double seek(const ALLEGRO_EVENT &input) {
    const auto start = Clock::now();
    replay_view_takes_event(input);
    replay_view_pass();
    return ms_since(start);
}

struct Figure {
    const char *name;
    std::vector<double> ms;
};

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        std::fputs("usage: starhold-bench-replay REPLAY_FILE [ROUNDS]\n", stderr);
        return 2;
    }
    const char *path = argv[1];
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    keep_freed_heap();
    open_display(FramePacing::unpaced, 1.0f);
    Figure opening{"open to the first frame", {}}, middle{"to the middle, just opened", {}},
        end{"to the end, just opened", {}}, laying{"laying every checkpoint", {}},
        laid_middle{"to the middle, all laid", {}}, laid_end{"to the end, all laid", {}};
    for (int round = 0; round < rounds; round++) {
        auto start = Clock::now();
        open(path);
        opening.ms.push_back(ms_since(start));
        middle.ms.push_back(seek(click_on_middle()));
        open(path);
        end.ms.push_back(seek(key(ALLEGRO_KEY_END)));
        open(path);
        start = Clock::now();
        replay_lay_checkpoints(EVERY_TICK);
        laying.ms.push_back(ms_since(start));
        laid_middle.ms.push_back(seek(click_on_middle()));
        seek(key(ALLEGRO_KEY_HOME));
        laid_end.ms.push_back(seek(key(ALLEGRO_KEY_END)));
    }
    std::printf("%s, %d rounds, display %dx%d: median (min, max) ms\n", path, rounds,
                al_get_display_width(display), al_get_display_height(display));
    for (const Figure *figure : {&opening, &middle, &end, &laying, &laid_middle, &laid_end})
        std::printf("%-28s %8.1f (%.1f, %.1f)\n", figure->name, median(figure->ms),
                    *std::min_element(figure->ms.begin(), figure->ms.end()),
                    *std::max_element(figure->ms.begin(), figure->ms.end()));
    close_display();
    return 0;
}
