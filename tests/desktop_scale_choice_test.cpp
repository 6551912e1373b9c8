// The screen scale chosen from the desktop's settings: the first usable source
// wins, a malformed one is passed over, and scales near 1 count as 1.
#include <gtest/gtest.h>

#include "desktop/scale_choice.h"

namespace {

// Runs a table of settings through choose_scale, one row at a time, and compares the scale it
// returns. Each row fills the four sources in their order of precedence, with null for one that is
// not set, so a row can show both which source is taken and what happens to those before it. The
// scale sources and the dpi differ at the top of the range: a scale of 5 is passed over, while 480
// dpi, also 5 times 96, is held to 4.
TEST(ScaleChoice, FirstUsableSourceWins) {
    struct Case {
        const char *option, *starhold_scale, *gdk_scale, *x_resources;
        float scale;
        const char *why;
    };
    // The wanted line stands between others, so the search must go past the first line and stop at
    // the end of its own: 192 / 96 gives 2.
    const char *const DPI_AMONG_OTHERS = "Xcursor.size:\t48\nXft.antialias:\t1\n"
                                         "Xft.dpi:\t192\nXft.hinting:\t1\n";
    // A low value and an unusable one are different cases: 1.2 is accepted as 1, so the 2 after it
    // is not read, but 0 and 0.5 are both refused and the default of 1 remains. For dpi, 120 / 96
    // is just 1.25 and is kept, while 110 / 96 is about 1.15 and becomes 1.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, nullptr, 1.0f, "nothing set"},
        {nullptr, nullptr, nullptr, "", 1.0f, "no resources"},
        {nullptr, "2", nullptr, nullptr, 2.0f, "STARHOLD_SCALE"},
        {nullptr, "1.5", "2", "Xft.dpi:\t192\n", 1.5f, "STARHOLD_SCALE before GDK_SCALE"},
        {nullptr, nullptr, "2", "Xft.dpi:\t144\n", 2.0f, "GDK_SCALE before Xft.dpi"},
        {"3", "2", "2", nullptr, 3.0f, "the option before everything"},
        {"1", "2", nullptr, nullptr, 1.0f, "the option may ask for no scaling"},
        {nullptr, "4", nullptr, nullptr, 4.0f, "the largest scale"},
        {nullptr, "1.2", "2", nullptr, 1.0f, "below 1.25 counts as 1 and stops the search"},
        {nullptr, "1.25", nullptr, nullptr, 1.25f, "1.25 is a scale"},
        {nullptr, "abc", "2", nullptr, 2.0f, "malformed: passed over"},
        {nullptr, "", "2", nullptr, 2.0f, "empty: passed over"},
        {nullptr, "5", nullptr, "Xft.dpi:\t144\n", 1.5f, "above 4: passed over"},
        {nullptr, "0", "0.5", nullptr, 1.0f, "below 1: passed over"},
        {nullptr, "2x", " 2", "Xft.dpi: 120\n", 1.25f, "trailing or leading text"},
        {nullptr, "inf", "1e1", nullptr, 1.0f, "only plain decimals"},
        {nullptr, "-2", "+2", nullptr, 1.0f, "no signs"},
        {nullptr, "1.5.1", "nan", nullptr, 1.0f, "not numbers"},
        {nullptr, nullptr, nullptr, "Xft.dpi:\t96\n", 1.0f, "96 dpi is scale 1"},
        {nullptr, nullptr, nullptr, "Xft.dpi:\t120\n", 1.25f, "120 dpi"},
        {nullptr, nullptr, nullptr, "Xft.dpi:\t144\n", 1.5f, "144 dpi"},
        {nullptr, nullptr, nullptr, "Xft.dpi:\t192", 2.0f, "192 dpi, last line unended"},
        {nullptr, nullptr, nullptr, DPI_AMONG_OTHERS, 2.0f, "Xft.dpi among other resources"},
        {nullptr, nullptr, nullptr, "Xft.dpi:\t110\n", 1.0f, "110 dpi is below 1.25"},
        {nullptr, nullptr, nullptr, "Xft.dpi:\t72\n", 1.0f, "fewer dots than 96"},
        {nullptr, nullptr, nullptr, "Xft.dpi:\t480\n", 4.0f, "more than 4 times 96: 4"},
        {nullptr, nullptr, nullptr, "Xft.dpi:\t0\n", 1.0f, "zero dpi: passed over"},
        {nullptr, nullptr, nullptr, "Xft.dpi:\tlarge\n", 1.0f, "malformed dpi"},
        {nullptr, nullptr, nullptr, "*dpi:\t192\nXft.dpix:\t192\n", 1.0f, "other names"},
        {nullptr, nullptr, nullptr, "Xft.dpi:\t144 \r\n", 1.5f, "blanks after the value"},
    };
    for (const Case &c : cases) {
        const ScaleSources sources{c.option, c.starhold_scale, c.gdk_scale, c.x_resources};
        // Exact comparison works because every expected scale, such as 1.25 or 1.5, has an exact
        // float value. A mismatch prints the row's reason and the later rows still run.
        EXPECT_EQ(choose_scale(sources), c.scale) << c.why;
    }
}

} // namespace
