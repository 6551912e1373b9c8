// The colour-blind marks at 1920x1080: every empire's star of the smallest
// disc and every fleet carries its mark, each mark unlike the others; turned
// off again, the frame is the one drawn before they were ever on.
#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/ui_world.h"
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

} // namespace
