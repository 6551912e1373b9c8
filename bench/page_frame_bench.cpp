// starhold-bench-page: the time of one main-loop pass in a browser for the
// scenes of the desktop frame benchmark, one pass per animation frame as the
// page plays. For each scene, first the passes alone (the canvas records the
// drawing and rasterizes it later, when the frame is shown), then each pass
// followed by reading back a pixel, which makes the canvas rasterize the frame
// inside the timed span, then the same with each frame drawn whole (the page
// draws again only what changed since the last pass; a pass that moves the
// fleets, or one while the map is panned or zoomed, changes it all). The
// figures go to the console and to
// Module.benchResults. Runs on bench.html (?passes=N sets the timed passes per
// way of timing); scripts/bench-web.sh opens that in headless Chromium.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>

#include "platform/web/canvas.h"
#include "tests/scenes.h"
#include "ui/interface.h"
#include "ui/main_loop.h"

namespace {

constexpr int WARM_UP_PASSES = 30;
constexpr int MOST_PASSES = 120; // per way of timing, few enough that no fleet arrives

struct Scene {
    const char *name;
    void (*prepare)(int display_w, int display_h);
};
constexpr Scene SCENES[] = {{"typical", make_typical_scene}, {"heaviest", make_heaviest_scene}};
constexpr int SCENE_COUNT = sizeof SCENES / sizeof SCENES[0];

enum Way { PASS_ONLY, PASS_AND_RASTER, WHOLE_FRAME, WAYS };
int timed_passes; // per way of timing
double timings[WAYS][MOST_PASSES];
int scene, passes; // the scene being timed, and its passes so far

double percentile(double *values, int percent) {
    std::sort(values, values + timed_passes);
    return values[(timed_passes - 1) * percent / 100];
}

void report_scene() {
    const Scene &timed = SCENES[scene];
    double median[WAYS], p90[WAYS], p99[WAYS];
    for (int way = 0; way < WAYS; way++) {
        median[way] = percentile(timings[way], 50);
        p90[way] = percentile(timings[way], 90);
        p99[way] = percentile(timings[way], 99);
    }
    std::printf("%s scene on %dx%d, %d passes each\n", timed.name, session.display_width,
                session.display_height, timed_passes);
    static const char *const WAY_NAMES[WAYS] = {"pass", "pass and raster", "whole frame"};
    for (int way = 0; way < WAYS; way++)
        std::printf("%s: median %.3f ms, p90 %.3f ms, p99 %.3f ms\n", WAY_NAMES[way], median[way],
                    p90[way], p99[way]);
    EM_ASM(
        {
            (Module.benchResults = Module.benchResults || []).push({
                scene : UTF8ToString($0),
                pass : {median : $1, p90 : $2, p99 : $3},
                passAndRaster : {median : $4, p90 : $5, p99 : $6},
                wholeFrame : {median : $7, p90 : $8, p99 : $9},
            });
        },
        timed.name, median[PASS_ONLY], p90[PASS_ONLY], p99[PASS_ONLY], median[PASS_AND_RASTER],
        p90[PASS_AND_RASTER], p99[PASS_AND_RASTER], median[WHOLE_FRAME], p90[WHOLE_FRAME],
        p99[WHOLE_FRAME]);
}

// The scene is made afresh for each way of timing, so every way sees the same world.
void start_timing() {
    SCENES[scene].prepare(session.display_width, session.display_height);
}

void frame() {
    const int timed = passes - WARM_UP_PASSES;
    const int way = timed < 0 ? PASS_ONLY : timed / timed_passes;
    const double start = emscripten_get_now();
    if (way == WHOLE_FRAME) EM_ASM(starhold.frame.whole = true);
    main_pass();
    if (way != PASS_ONLY)
        EM_ASM(document.getElementById('display').getContext('2d').getImageData(0, 0, 1, 1));
    const double took = emscripten_get_now() - start;
    if (timed >= 0) timings[way][timed % timed_passes] = took;
    ++passes;
    if (timed >= 0 && (timed + 1) % timed_passes == 0 && way + 1 < WAYS) start_timing();
    if (passes < WARM_UP_PASSES + WAYS * timed_passes) return;
    report_scene();
    passes = 0;
    if (++scene < SCENE_COUNT) {
        start_timing();
        return;
    }
    starhold_js_stop_refreshes();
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
    starhold_js_each_refresh(frame);
    return 0;
}
