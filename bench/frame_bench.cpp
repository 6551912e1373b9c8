// starhold-bench-frame: the time of one main-loop pass (event poll, screen
// state, world tick, frame and flip) on the real full-screen display with the
// real fonts, for the scenes below, and each one's ratio to a bare clear and flip.
// The display never waits for its refresh here, so the passes measure the drawing.
// It takes the desktop's scale as the game does (STARHOLD_SCALE, the X
// resources), and lays the scenes out on the logical display, as a HiDPI
// desktop plays them.
// Needs an X display and DejaVuSans.ttf in the working directory;
// scripts/bench-frame.sh runs it under Xvfb.
// Usage: starhold-bench-frame [--passes N] [scene names...]
#include <allegro5/allegro.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "desktop/desktop.h"
#include "desktop/scale_choice.h"
#include "tests/scenes.h"
#include "ui/interface.h"
#include "ui/main_loop.h"
#include "ui/round_shapes.h"
#include "ui/screen_scale.h"

namespace {

// The scenes take turns, a round at a time, so that a busy spell of the
// machine spreads over all of them instead of spoiling one.
constexpr int ROUNDS = 6;
constexpr int WARM_UP_PASSES = 10; // fewer in a quick run: no more than the timed passes
int timed_passes = 50;             // per round; --passes N for a quick run that only shows it works

void clear_and_flip() {
    al_clear_to_color(al_map_rgb(0, 0, 0));
    al_flip_display();
}

void main_loop_pass() {
    main_pass();
}

void prepare_floor() {}

// A running mid-game map with some standing orders, the pointer on the
// player's capital so that its tooltip shows.
void prepare_typical() {
    make_typical_scene(session.display_width, session.display_height);
}

// Every fleet slot in flight, 200 links, the dispatch panel open over the running map.
void prepare_heaviest() {
    make_heaviest_scene(session.display_width, session.display_height);
}

int fleets_in_flight() {
    int n = 0;
    for (int f = 0; f <= fleet_high; f++)
        n += fleets[f].owner != 0;
    return n;
}

int links() {
    int n = 0;
    for (int i = 0; i < star_count; i++)
        n += standing_orders[i].if_over != 0;
    return n;
}

struct Scene {
    const char *name;
    void (*prepare)();
    void (*pass)();
    bool kept; // frames kept as the game keeps them on this renderer; else drawn whole
    std::vector<double> milliseconds;
    int fewest_fleets = FLEET_SLOTS, fewest_links = STAR_COUNT;
};

void run_round(Scene &scene) {
    if (scene.kept)
        start_kept_frames();
    else
        stop_kept_frames();
    scene.prepare();
    ALLEGRO_EVENT event;
    while (al_get_next_event(event_queue, &event)) {
    } // nothing that came before may move the pointer
    for (int i = 0; i < std::min(WARM_UP_PASSES, timed_passes); i++)
        scene.pass();
    for (int i = 0; i < timed_passes; i++) {
        const auto start = std::chrono::steady_clock::now();
        scene.pass();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        scene.milliseconds.push_back(took.count());
    }
    scene.fewest_fleets = std::min(scene.fewest_fleets, fleets_in_flight());
    scene.fewest_links = std::min(scene.fewest_links, links());
}

double percentile(std::vector<double> values, int percent) {
    std::sort(values.begin(), values.end());
    return values[(values.size() - 1) * (size_t)percent / 100];
}

// Names, if any, choose the scenes to run besides the floor (for profiling one).
bool chosen(const Scene &scene, int names, char **name) {
    if (names == 0 || scene.pass == clear_and_flip) return true;
    for (int i = 0; i < names; i++)
        if (std::strcmp(name[i], scene.name) == 0) return true;
    return false;
}

} // namespace

int main(int argc, char **argv) {
    int first_name = 1;
    if (argc > 2 && std::strcmp(argv[1], "--passes") == 0) {
        timed_passes = std::atoi(argv[2]);
        if (timed_passes < 1) {
            std::fprintf(stderr, "usage: starhold-bench-frame [--passes N] [scene names...]\n");
            return 2;
        }
        first_name = 3;
    }
    keep_freed_heap();
    startup(FramePacing::unpaced, desktop_scale(nullptr));
    Scene all[] = {
        {"floor", prepare_floor, clear_and_flip, false, {}},
        {"typical", prepare_typical, main_loop_pass, true, {}},
        {"heaviest", prepare_heaviest, main_loop_pass, true, {}},
        {"typical-whole", prepare_typical, main_loop_pass, false, {}},
        {"heaviest-whole", prepare_heaviest, main_loop_pass, false, {}},
    };
    std::vector<Scene *> scenes;
    for (Scene &scene : all)
        if (chosen(scene, argc - first_name, argv + first_name)) scenes.push_back(&scene);
    for (int round = 0; round < ROUNDS; round++)
        for (Scene *scene : scenes)
            run_round(*scene);

    std::printf("display %dx%d scale %g, %d passes per scene\n", al_get_display_width(display),
                al_get_display_height(display), (double)screen_scale.scale, ROUNDS * timed_passes);
    // The 99th percentile shows the pass in twenty where every fleet steps,
    // which kept frames draw whole.
    std::printf("%-14s %10s %10s %10s %10s %9s %8s %6s\n", "scene", "median ms", "p10 ms", "p90 ms",
                "p99 ms", "x floor", "fleets", "links");
    const double floor = percentile(scenes[0]->milliseconds, 50);
    for (const Scene *each : scenes) {
        const Scene &scene = *each;
        const double median = percentile(scene.milliseconds, 50);
        const bool world = scene.pass == main_loop_pass;
        std::printf("%-14s %10.3f %10.3f %10.3f %10.3f %9.2f %8d %6d\n", scene.name, median,
                    percentile(scene.milliseconds, 10), percentile(scene.milliseconds, 90),
                    percentile(scene.milliseconds, 99), median / floor,
                    world ? scene.fewest_fleets : 0, world ? scene.fewest_links : 0);
    }
    destroy_fonts();
    destroy_round_shapes();
    al_destroy_display(display);
    return 0;
}
