// starhold-bench-page: the time of one main-loop pass in a browser for the
// typical mid-game scene, one pass per animation frame as the page plays.
// First the passes alone (the canvas records the drawing and rasterizes it
// later, when the frame is shown), then each pass followed by reading back a
// pixel, which makes the canvas rasterize the frame inside the timed span.
// Runs on bench.html; scripts/bench-web.sh opens that in headless Chromium.
#include <emscripten.h>

#include <algorithm>
#include <cstdio>

#include "bench/scenes.h"
#include "ui/screens.h"

namespace {

constexpr int WARM_UP_PASSES = 30;
constexpr int TIMED_PASSES = 300; // per way of timing

double pass_only[TIMED_PASSES], pass_and_raster[TIMED_PASSES];
int passes;

double median(double *values) {
    std::sort(values, values + TIMED_PASSES);
    return values[TIMED_PASSES / 2];
}

double percentile_90(const double *sorted) {
    return sorted[TIMED_PASSES * 9 / 10];
}

void report() {
    std::printf("typical scene on %dx%d, %d passes each\n", display_width, display_height,
                TIMED_PASSES);
    const double only = median(pass_only), raster = median(pass_and_raster);
    std::printf("pass: median %.3f ms, p90 %.3f ms\n", only, percentile_90(pass_only));
    std::printf("pass and raster: median %.3f ms, p90 %.3f ms\n", raster,
                percentile_90(pass_and_raster));
    EM_ASM(Module.benchDone = true);
}

void frame() {
    const int timed = passes - WARM_UP_PASSES;
    const bool with_raster = timed >= TIMED_PASSES;
    const double start = emscripten_get_now();
    main_pass();
    if (with_raster)
        EM_ASM(document.getElementById('display').getContext('2d').getImageData(0, 0, 1, 1));
    const double took = emscripten_get_now() - start;
    if (timed >= 0 && !with_raster) pass_only[timed] = took;
    if (with_raster) pass_and_raster[timed - TIMED_PASSES] = took;
    if (++passes < WARM_UP_PASSES + 2 * TIMED_PASSES) return;
    emscripten_cancel_main_loop();
    report();
}

} // namespace

int main() {
    startup(FramePacing::unpaced);
    make_typical_scene(display_width, display_height);
    emscripten_set_main_loop(frame, 0, true);
    return 0;
}
