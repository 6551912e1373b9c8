/*
 * Builds small worlds by hand, draws the whole map with draw_world() into a memory bitmap and
 * reads single pixels back. Shapes are probed at computed points just inside and just outside
 * their edges; text is looked for as any pixel of its colour within a rectangle, since its exact
 * pixels depend on the font. World, screen, settings and palette are globals shared by the tests,
 * so a test resets the world before it places stars, sets the pointer and screen state, and only
 * then draws.
 */
#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <tuple>

#include "tests/ui_world.h"
#include "ui/draw.h"
#include "ui/empire_marks.h"
#include "ui/interface.h"
#include "ui/screen_state.h"
#include "ui/settings.h"

namespace {

using Rgb = std::tuple<int, int, int>;

const Rgb BLACK{0, 0, 0};
const Rgb TOOLTIP{30, 60, 80};
const Rgb TEXT_WHITE{250, 250, 250};
const Rgb LINE_RED{255, 56, 56};
const Rgb LINE_GREEN{0, 255, 0};

// Reads the palette at the time of the call, so it follows a palette switch, and goes through the
// same 8-bit conversion as pixel(), so the two can be compared exactly.
Rgb palette_rgb(int k) {
    unsigned char r, g, b;
    al_unmap_rgb(palette[k], &r, &g, &b);
    return {r, g, b};
}

// Draws the map into a 1920x1080 memory bitmap, so no display is needed.
class MapDrawing : public testing::Test {
  protected:
    ALLEGRO_BITMAP *canvas = nullptr;

    // Resets the data but not the canvas; loops can still reuse the canvas because draw_world()
    // repaints the background.
    static void reset_world() {
        clear_world_for_ui_test();
        screen.top = 0;
    }

    void SetUp() override {
        reset_world();
        // The flag applies to bitmaps created after it, so it has to come before
        // al_create_bitmap().
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        canvas = al_create_bitmap(1920, 1080);
        ASSERT_NE(canvas, nullptr);
        al_set_target_bitmap(canvas);
    }

    void TearDown() override {
        // The canvas is released as the drawing target before it is destroyed, so that no
        // destroyed bitmap stays current.
        al_set_target_bitmap(nullptr);
        al_destroy_bitmap(canvas);
    }

    Rgb pixel(int x, int y) const {
        unsigned char r, g, b;
        al_unmap_rgb(al_get_pixel(canvas, x, y), &r, &g, &b);
        return {r, g, b};
    }

    // Both corners belong to the searched rectangle.
    bool any_pixel(int x1, int y1, int x2, int y2, const Rgb &colour) const {
        for (int y = y1; y <= y2; y++)
            for (int x = x1; x <= x2; x++)
                if (pixel(x, y) == colour) return true;
        return false;
    }

    static void point_at(float x, float y) {
        screen.mouse_x = x;
        screen.mouse_y = y;
    }
};

// Production 10 gives a radius of 12: points 10 px from the centre are filled, points 14 px away
// are background.
TEST_F(MapDrawing, OwnedStarsAreDiscsOfProductionPlusTwo) {
    place_star(0, "Rigel", 400, 400, 2, 10);
    draw_world();
    EXPECT_EQ(pixel(400, 400), palette_rgb(2));
    EXPECT_EQ(pixel(410, 400), palette_rgb(2));
    EXPECT_EQ(pixel(400, 390), palette_rgb(2));
    EXPECT_EQ(pixel(414, 400), BLACK);
    EXPECT_EQ(pixel(386, 400), BLACK);
}

// The ring's radius is production + 1 and its palette entry production - 2, so production 3 gives
// radius 4 and entry 1. The black centre tells the ring from an owned star's disc.
TEST_F(MapDrawing, NeutralStarsAreRingsColouredByProduction) {
    struct Case {
        int production, palette_entry;
    };
    for (const Case &c : {Case{3, 1}, Case{8, 6}, Case{13, 11}}) {
        reset_world();
        place_star(0, "Naos", 600, 400, 0, c.production);
        draw_world();
        const int r = c.production + 1;
        EXPECT_EQ(pixel(600 + r, 400), palette_rgb(c.palette_entry)) << c.production;
        EXPECT_EQ(pixel(600 - r, 400), palette_rgb(c.palette_entry)) << c.production;
        EXPECT_EQ(pixel(600, 400 - r), palette_rgb(c.palette_entry)) << c.production;
        EXPECT_EQ(pixel(600, 400), BLACK) << c.production;
        EXPECT_EQ(pixel(600 + r + 3, 400), BLACK) << c.production;
    }
}

TEST_F(MapDrawing, ShipCountsSitBelowTheStarAndTheSpeedTopLeft) {
    place_star(0, "Rigel", 400, 400, 2, 10, 88);
    draw_world();
    EXPECT_TRUE(any_pixel(385, 412, 415, 430, TEXT_WHITE));
    EXPECT_FALSE(any_pixel(385, 370, 415, 386, TEXT_WHITE));
    EXPECT_TRUE(any_pixel(0, 0, 20, 18, TEXT_WHITE));
}

TEST_F(MapDrawing, TheSpeedFigureSaysWhatItCounts) {
    draw_world();
    // The label starts to the right of the figure, so the search starts past the width of "20",
    // which has to be the speed the reset world shows.
    const int figure_width = al_get_text_width(font_small, "20");
    EXPECT_TRUE(any_pixel(figure_width + 2, 0, figure_width + 100, 16, Rgb{160, 160, 160}));
}

// A ring apart from the disc, lighter than it, and a crown over the capital,
// whichever palette shows.
TEST_F(MapDrawing, ThePlayersStarsAreRingedAndTheirCapitalCrownedInEitherPalette) {
    for (int marks : {0, 1}) {
        SCOPED_TRACE(marks ? "the marks' palette" : "the game's palette");
        settings.marks = marks;
        // Changing settings.marks alone is not enough: this call makes the palette follow it, and
        // it has to run before the drawing and before palette_rgb() is read.
        follow_marks_setting();
        reset_world();
        place_star(0, "Sol", 400, 400, 1, 10);
        place_star(1, "Vega", 600, 400, 1, 10);
        place_star(2, "Rigel", 800, 400, 2, 10);
        empires[1].home_star = 0;
        draw_world();
        const auto lightness = [](const Rgb &c) {
            return std::get<0>(c) + std::get<1>(c) + std::get<2>(c);
        };
        // The disc's radius is 12: the ring lies 14 to 15 px out, the crown's
        // band 17 to 19 px above.
        for (int x : {400, 600}) {
            EXPECT_GT(lightness(pixel(x + 14, 400)), lightness(palette_rgb(1))) << x;
            EXPECT_GT(lightness(pixel(x - 15, 400)), lightness(palette_rgb(1))) << x;
        }
        EXPECT_EQ(pixel(814, 400), BLACK);
        // y = 382 is 18 px above the centre, in the middle of the crown's band. Vega is the
        // player's too but not the home star, and Rigel belongs to another empire, so both stay
        // black there.
        EXPECT_NE(pixel(400, 382), BLACK);
        EXPECT_EQ(pixel(600, 382), BLACK);
        EXPECT_EQ(pixel(800, 382), BLACK);
    }
    // Setting and palette outlive the test, so they are put back for the tests that run after it.
    settings.marks = 0;
    follow_marks_setting();
}

TEST_F(MapDrawing, FleetsAreRingsInTheOwnersColourAndFreeSlotsAreSkipped) {
    fleets[0] = Fleet{4, 800, 400, 0, 0, 0, 10, 0, {}};
    fleets[1] = Fleet{0, 900, 400, 0, 0, 0, 10, 0, {}};
    fleets[2] = Fleet{7, 1000, 400, 0, 0, 0, 10, 0, {}};
    fleet_high = 1;
    draw_world();
    EXPECT_EQ(pixel(803, 400), palette_rgb(4));
    EXPECT_EQ(pixel(800, 397), palette_rgb(4));
    EXPECT_EQ(pixel(800, 400), BLACK);
    EXPECT_EQ(pixel(903, 400), BLACK);  // free slot
    EXPECT_EQ(pixel(1003, 400), BLACK); // above fleet_high

    // -1 stands for an empty table: the fleet in slot 0 still has an owner but is no longer drawn.
    fleet_high = -1;
    draw_world();
    EXPECT_EQ(pixel(803, 400), BLACK);
}

TEST_F(MapDrawing, StandingOrdersDrawTranslucentLinks) {
    place_star(0, "Sol", 200, 700, 1);
    place_star(1, "Vega", 600, 700, 1);
    place_star(2, "Deneb", 200, 900, 3);
    standing_orders[0] = StandingOrder{1, 1, 50, 0, 0};
    standing_orders[2] = StandingOrder{0, 1, 0, 10, 0}; // if_over 0: no link
    draw_world();
    // A one-pixel line through y = 700 lands on one of the rows beside it.
    EXPECT_TRUE(any_pixel(400, 699, 400, 700, Rgb{20, 40, 80}));
    // Half way between Deneb and Sol, where the link of the second order would run.
    EXPECT_EQ(pixel(200, 800), BLACK);
}

// The box opens 20 px right of a star left of x = 960 and 500 px left of the others, so 960 gives
// 460. The probes put its sides between 476 and 481 px and its bottom between 262 and 272 px from
// its corner.
TEST_F(MapDrawing, TooltipOpensBesideTheStarAndIsClamped) {
    struct Case {
        float x, y;
        int box_left, box_top;
    };
    const Case cases[] = {
        {300, 100, 320, 100},  // left half: to the right
        {959, 500, 979, 500},  // last column of the left half
        {960, 500, 460, 500},  // exactly half the width: to the left
        {1500, 900, 1000, 800} // low star: top clamped to 800
    };
    for (const Case &c : cases) {
        reset_world();
        place_star(0, "Tejat", c.x, c.y, 0, 5);
        point_at(c.x + 5, c.y - 5);
        draw_world();
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        // Inside: below the last text row; outside: just beyond each side.
        EXPECT_EQ(pixel(c.box_left + 240, c.box_top + 262), TOOLTIP);
        EXPECT_EQ(pixel(c.box_left + 3, c.box_top + 135), TOOLTIP);
        EXPECT_EQ(pixel(c.box_left + 476, c.box_top + 135), TOOLTIP);
        EXPECT_NE(pixel(c.box_left - 2, c.box_top + 135), TOOLTIP);
        EXPECT_NE(pixel(c.box_left + 481, c.box_top + 135), TOOLTIP);
        EXPECT_NE(pixel(c.box_left + 240, c.box_top + 272), TOOLTIP);
        EXPECT_NE(pixel(c.box_left + 240, c.box_top - 2), TOOLTIP);
    }
}

TEST_F(MapDrawing, TooltipOnlyOverAStarAndOnlyInTheMapStates) {
    place_star(0, "Tejat", 300, 100, 0, 5);
    struct Case {
        int state;
        float pointer_x;
        bool tooltip;
    };
    const Case cases[] = {
        {SCREEN_MAP, 300, true},   {SCREEN_PAUSED, 300, true}, {SCREEN_PICK_TARGET, 300, true},
        {SCREEN_MENU, 300, false}, {SCREEN_MAP, 330, false},   {SCREEN_PAUSED, 330, false},
    };
    for (const Case &c : cases) {
        screen.top = 1;
        screen.stack[1] = c.state;
        // The pick-target state draws a line from the selected source, so that row needs a star
        // that exists.
        screen.selected_source = 0;
        point_at(c.pointer_x, 100);
        draw_world();
        // The point lies inside the box that a star at (300, 100) opens at (320, 100). A pointer
        // at x = 330 is 30 px from the star, too far to pick it.
        EXPECT_EQ(pixel(320 + 240, 100 + 262) == TOOLTIP, c.tooltip) << c.state;
    }
}

class RangeLine : public MapDrawing {
  protected:
    void SetUp() override {
        MapDrawing::SetUp();
        place_star(0, "Sol", 100, 600, 1, 5);
        place_star(1, "Vega", 700, 600, 1, 5);
        screen.top = 1;
        screen.stack[1] = SCREEN_PICK_TARGET;
        screen.selected_source = 0;
    }
};

// The range is 150 and the limit itself counts: 250 is 150 from Sol at 100, and 550 is 150 from
// Vega at 700. 251 is 151 from Sol and 449 from Vega, so the line turns red.
TEST_F(RangeLine, ColourTellsWhetherAnyPlayerStarReachesTheEndPoint) {
    struct Case {
        float end_x;
        const Rgb &colour;
    };
    const Case cases[] = {
        {250, LINE_GREEN}, // exactly travel_range from the source
        {251, LINE_RED},
        {400, LINE_RED},
        {550, LINE_GREEN}, // far from the source, exactly in range of Vega
    };
    for (const Case &c : cases) {
        point_at(c.end_x, 600);
        draw_world();
        EXPECT_EQ(pixel(180, 600), c.colour) << c.end_x;
        EXPECT_EQ(pixel((int)c.end_x - 10, 600), c.colour) << c.end_x;
        EXPECT_NE(pixel((int)c.end_x + 10, 600), c.colour) << c.end_x;
    }
}

// The snapped line runs straight up at x = 100. Without snapping it would head for (110, 312) and
// cross y = 450 at about x = 105. Deneb is 300 px from Sol, hence the red.
TEST_F(RangeLine, SnapsToTheStarUnderThePointer) {
    place_star(2, "Deneb", 100, 300, 3, 5);
    point_at(110, 312); // within the pick square of Deneb
    draw_world();
    EXPECT_EQ(pixel(100, 450), LINE_RED);
    EXPECT_NE(pixel(107, 450), LINE_RED);
}

// The label moves away from the source so that the line does not cross it. Both end points are
// about 316 px from either star, so the line is red and green pixels can only be the label's.
TEST_F(RangeLine, DistanceLabelIsGreenBeyondTheEndPoint) {
    const Rgb green = LINE_GREEN;
    point_at(400, 700); // below the source: label 30 px below the end point
    draw_world();
    EXPECT_TRUE(any_pixel(385, 730, 415, 748, green));
    EXPECT_FALSE(any_pixel(385, 652, 415, 670, green));

    point_at(400, 500); // above the source: label 30 px above
    draw_world();
    EXPECT_TRUE(any_pixel(385, 470, 415, 488, green));
    EXPECT_FALSE(any_pixel(385, 530, 415, 548, green));
}

} // namespace
