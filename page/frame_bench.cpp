// starhold-bench-page: the time of one main-loop pass in a browser for the
// scenes of the desktop frame benchmark, one pass per animation frame as the
// page plays. For each scene, first the passes alone (the canvas records the
// drawing and rasterizes it later, when the frame is shown), then each pass
// followed by reading back a pixel, which makes the canvas rasterize the frame
// inside the timed span. The figures go to the console and to
// Module.benchResults. Runs on bench.html (?passes=N sets the timed passes per
// way of timing); scripts/bench-web.sh opens that in headless Chromium.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>

#include "bench/scenes.h"
#include "ui/screens.h"

namespace {

constexpr int WARM_UP_PASSES = 30;
constexpr int MOST_PASSES = 120; // per way of timing, few enough that no fleet arrives

struct Scene {
    const char *name;
    void (*prepare)(int display_w, int display_h);
};
constexpr Scene SCENES[] = {{"typical", make_typical_scene}, {"heaviest", make_heaviest_scene}};
constexpr int SCENE_COUNT = sizeof SCENES / sizeof SCENES[0];

int timed_passes; // per way of timing
double pass_only[MOST_PASSES], pass_and_raster[MOST_PASSES];
int scene, passes; // the scene being timed, and its passes so far

double percentile(double *values, int percent) {
    std::sort(values, values + timed_passes);
    return values[(timed_passes - 1) * percent / 100];
}

void report_scene() {
    const Scene &timed = SCENES[scene];
    const double only[2] = {percentile(pass_only, 50), percentile(pass_only, 90)};
    const double raster[2] = {percentile(pass_and_raster, 50), percentile(pass_and_raster, 90)};
    std::printf("%s scene on %dx%d, %d passes each\n", timed.name, session.display_width,
                session.display_height, timed_passes);
    std::printf("pass: median %.3f ms, p90 %.3f ms\n", only[0], only[1]);
    std::printf("pass and raster: median %.3f ms, p90 %.3f ms\n", raster[0], raster[1]);
    EM_ASM(
        {
            (Module.benchResults = Module.benchResults || []).push({
                scene : UTF8ToString($0),
                pass : {median : $1, p90 : $2},
                passAndRaster : {median : $3, p90 : $4},
            });
        },
        timed.name, only[0], only[1], raster[0], raster[1]);
}

// The scene is made afresh for each way of timing, so both see the same world.
void start_timing() {
    SCENES[scene].prepare(session.display_width, session.display_height);
}

void frame() {
    const int timed = passes - WARM_UP_PASSES;
    const bool with_raster = timed >= timed_passes;
    const double start = emscripten_get_now();
    main_pass();
    if (with_raster)
        EM_ASM(document.getElementById('display').getContext('2d').getImageData(0, 0, 1, 1));
    const double took = emscripten_get_now() - start;
    if (timed >= 0 && !with_raster) pass_only[timed] = took;
    if (with_raster) pass_and_raster[timed - timed_passes] = took;
    ++passes;
    if (passes == WARM_UP_PASSES + timed_passes) start_timing();
    if (passes < WARM_UP_PASSES + 2 * timed_passes) return;
    report_scene();
    passes = 0;
    if (++scene < SCENE_COUNT) {
        start_timing();
        return;
    }
    emscripten_cancel_main_loop();
    EM_ASM(Module.benchDone = true);
}

} // namespace

int main() {
    timed_passes = EM_ASM_INT(
        {
            var asked = Number(new URLSearchParams(location.search).get('passes'));
            return asked > 0 ? Math.min(asked, $0) : $0;
        },
        MOST_PASSES);
    startup(FramePacing::unpaced);
    start_timing();
    emscripten_set_main_loop(frame, 0, true);
    return 0;
}
