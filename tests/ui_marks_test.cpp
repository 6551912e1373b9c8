// The colour-blind marks at 1920x1080: every empire's star of the smallest
// disc and every fleet carries its mark, each mark unlike the others; turned
// off again, the frame is the one drawn before they were ever on. On a display,
// the shapes copied from the sheet follow the palette each way.
#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/display_fixture.h"
#include "tests/ui_world.h"
#include "ui/colours.h"
#include "ui/draw.h"
#include "ui/empire_marks.h"
#include "ui/interface.h"
#include "ui/screen_state.h"
#include "ui/settings.h"

namespace {

class Marks : public testing::Test {
  protected:
    ALLEGRO_BITMAP *canvas = nullptr;

    void SetUp() override {
        clear_world_for_ui_test();
        screen.top = 0;
        for (int e = 1; e < EMPIRE_SLOTS; e++) {
            place_star(e, "Mark", (float)(150 * e), 300, e, 3); // production 3: the smallest disc
            fleets[e] = Fleet{e, 150 * e, 600, 0, 0, 0, 10, 0, {}};
        }
        fleet_high = EMPIRE_SLOTS - 1;
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        canvas = al_create_bitmap(1920, 1080);
        ASSERT_NE(canvas, nullptr);
        al_set_target_bitmap(canvas);
    }

    void TearDown() override {
        settings.marks = 0;
        follow_marks_setting();
        al_set_target_bitmap(nullptr);
        al_destroy_bitmap(canvas);
    }

    // Which pixels of the square of `half` around (x, y) are `ink`, row by row.
    std::vector<bool> ink_at(int x, int y, int half, ALLEGRO_COLOR ink) const {
        unsigned char r, g, b;
        al_unmap_rgb(ink, &r, &g, &b);
        std::vector<bool> mask;
        for (int v = y - half; v <= y + half; v++) {
            for (int u = x - half; u <= x + half; u++) {
                unsigned char pr, pg, pb;
                al_unmap_rgb(al_get_pixel(canvas, u, v), &pr, &pg, &pb);
                mask.push_back(pr == r && pg == g && pb == b);
            }
        }
        return mask;
    }

    std::vector<uint8_t> frame() const {
        ALLEGRO_LOCKED_REGION *region =
            al_lock_bitmap(canvas, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
        std::vector<uint8_t> pixels;
        for (int y = 0; y < 1080; y++) {
            const uint8_t *line = (const uint8_t *)region->data + (ptrdiff_t)y * region->pitch;
            pixels.insert(pixels.end(), line, line + 1920 * 4);
        }
        al_unlock_bitmap(canvas);
        return pixels;
    }
};

TEST_F(Marks, EveryEmpireHasItsOwnMarkOnItsSmallestStarsAndBesideItsFleets) {
    settings.marks = 1;
    follow_marks_setting();
    draw_world();
    std::vector<bool> on_stars[EMPIRE_SLOTS], by_fleets[EMPIRE_SLOTS];
    for (int e = 1; e < EMPIRE_SLOTS; e++) {
        on_stars[e] = ink_at(150 * e, 300, 4, mark_ink(e));
        by_fleets[e] = ink_at(150 * e + 8, 600 - 8, 3, palette[e]);
    }
    for (int e = 1; e < EMPIRE_SLOTS; e++) {
        EXPECT_NE(std::count(on_stars[e].begin(), on_stars[e].end(), true), 0) << MARK_NAMES[e];
        EXPECT_NE(std::count(by_fleets[e].begin(), by_fleets[e].end(), true), 0) << MARK_NAMES[e];
        for (int other = 1; other < e; other++) {
            EXPECT_NE(on_stars[e], on_stars[other]) << MARK_NAMES[e] << ", " << MARK_NAMES[other];
            EXPECT_NE(by_fleets[e], by_fleets[other]) << MARK_NAMES[e] << ", " << MARK_NAMES[other];
        }
    }
}

TEST_F(Marks, OffAgainTheFrameIsTheOneBefore) {
    draw_world();
    const std::vector<uint8_t> before = frame();
    toggle_marks();
    draw_world();
    EXPECT_NE(frame(), before);
    toggle_marks();
    draw_world();
    EXPECT_EQ(frame(), before);
}

// On a display the discs and rings are copied from a sheet drawn once in the
// palette's colours: turned on or off, the marks' palette must reach them at
// once, in both directions.
class MarksOnDisplay : public OnDisplay<testing::Test> {
  protected:
    void SetUp() override {
        OnDisplay::SetUp();
        if (IsSkipped()) return;
        clear_world_for_ui_test();
        ::screen.top = 0;
        for (int e = 1; e < EMPIRE_SLOTS; e++) {
            place_star(e, "Mark", (float)(150 * e), 300, e, 13);
            fleets[e] = Fleet{e, 150 * e, 600, 0, 0, 0, 10, 0, {}};
        }
        fleet_high = EMPIRE_SLOTS - 1;
        settings.marks = 0;
        follow_marks_setting();
    }
    void TearDown() override {
        settings.marks = 0;
        follow_marks_setting();
    }

    // Pixels of colour c within half of (x, y).
    static long count(const std::vector<uint32_t> &pixels, int x, int y, int half, Rgb c) {
        const uint32_t abgr = (uint32_t)c.b << 16 | (uint32_t)c.g << 8 | c.r;
        long n = 0;
        for (int v = y - half; v <= y + half; v++)
            for (int u = x - half; u <= x + half; u++)
                n += (pixels[(size_t)v * 1920 + (size_t)u] & 0xFFFFFF) == abgr;
        return n;
    }
};

TEST_F(MarksOnDisplay, DiscsAndRingsTakeThePaletteAsTheMarksTurnOnAndOff) {
    constexpr int RING_REACH = 4; // a fleet's ring: radius 3, 2 pixels thick, its mark beyond
    for (const bool toggle : {false, true, true, false, true}) {
        if (toggle) toggle_marks();
        al_set_target_bitmap(al_get_backbuffer(screen));
        draw_world();
        const std::vector<uint32_t> pixels = read_pixels(al_get_backbuffer(screen));
        ASSERT_FALSE(pixels.empty());
        const Rgb *drawn = marks_shown() ? MARKS_PALETTE_RGB : PALETTE_RGB;
        const Rgb *other = marks_shown() ? PALETTE_RGB : MARKS_PALETTE_RGB;
        for (int e = 1; e < EMPIRE_SLOTS; e++) {
            SCOPED_TRACE(testing::Message() << "empire " << e << ", marks " << marks_shown());
            const int disc = stars[e].production + 2;
            // The disc's rim, clear of the mark inside it and the count below it.
            EXPECT_GT(count(pixels, 150 * e + disc - 2, 300, 1, drawn[e]), 0);
            EXPECT_EQ(count(pixels, 150 * e + disc - 2, 300, 1, other[e]), 0);
            EXPECT_GT(count(pixels, 150 * e, 600, RING_REACH, drawn[e]), 0);
            EXPECT_EQ(count(pixels, 150 * e, 600, RING_REACH, other[e]), 0);
        }
    }
}

} // namespace
