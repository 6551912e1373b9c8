// The map is drawn in batches (shapes copied from a sheet, text held, all links
// in one call). These tests draw the same worlds with one plain Allegro call
// per element, as the map is described, and require every pixel to be equal.
// The marks of the player's stars are the program's own, drawn a star at a
// time in the reference.
#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "tests/display_fixture.h"
#include "tests/scenes.h"
#include "tests/ui_world.h"
#include "ui/draw.h"
#include "ui/interface.h"
#include "ui/labels.h"
#include "ui/player_stars.h"
#include "ui/round_shapes.h"
#include "ui/screen_state.h"
#include "ui/screens.h"

namespace {

// ---- The reference: one plain call per element -------------------------

ALLEGRO_COLOR grey(int v) {
    return al_map_rgb((unsigned char)v, (unsigned char)v, (unsigned char)v);
}

void reference_tooltip() {
    const int s = star_under_mouse();
    if (s >= star_count) return;
    const Star &star = stars[s];
    const int x = (int)star.x, y = (int)star.y;
    const int px = x < session.display_width / 2 ? x + 20 : x - 500;
    const int py = std::min(y, 800);
    const ALLEGRO_COLOR black = grey(0);
    al_draw_filled_rounded_rectangle(px, py, px + 479, py + 270, 10, 10, al_map_rgb(30, 60, 80));
    al_draw_text(font_huge, black, px + 239, py, ALLEGRO_ALIGN_CENTRE, star.name);
    al_draw_line(px + 10, py + 80, px + 469, py + 80, black, 4);
    al_draw_text(font_large, black, px + 10, py + 90, 0, "Production");
    al_draw_textf(font_large, black, px + 469, py + 90, ALLEGRO_ALIGN_RIGHT, "%d",
                  star.base_production);
    al_draw_text(font_large, black, px + 10, py + 150, 0, "Ships");
    al_draw_textf(font_large, black, px + 469, py + 150, ALLEGRO_ALIGN_RIGHT, "%d", star.ships);
    al_draw_text(font_large, black, px + 10, py + 210, 0, "In Range");
    al_draw_text(font_large, black, px + 469, py + 210, ALLEGRO_ALIGN_RIGHT,
                 star_in_range(s) ? "Yes" : "No");
}

void reference_range_line() {
    const int hit = star_under_mouse();
    const int px = hit < star_count ? (int)stars[hit].x : (int)screen.mouse_x;
    const int py = hit < star_count ? (int)stars[hit].y : (int)screen.mouse_y;
    ALLEGRO_COLOR colour = al_map_rgb(255, 56, 56);
    for (int i = 0; i < star_count; i++) {
        if (stars[i].owner == 1 &&
            star_distance(stars[i].x, stars[i].y, (float)px, (float)py) <= travel_range) {
            colour = al_map_rgb(0, 255, 0);
            break;
        }
    }
    const Star &source = stars[screen.selected_source];
    al_draw_line(source.x, source.y, px, py, colour, 2);
    al_draw_textf(font_small, al_map_rgb(0, 255, 0), px, source.y <= py ? py + 30 : py - 30,
                  ALLEGRO_ALIGN_CENTRE, "%d", star_distance(source.x, source.y, px, py));
}

void reference_world() {
    al_clear_to_color(grey(0));
    for (int i = 0; i < star_count; i++) {
        const StandingOrder &order = standing_orders[i];
        if (order.if_over == 0) continue;
        const Star &from = stars[i], &to = stars[order.target_star];
        al_draw_line((int)from.x, (int)from.y, (int)to.x, (int)to.y, al_map_rgba(20, 40, 80, 100),
                     1);
    }
    for (int i = 0; i < star_count; i++) {
        const Star &star = stars[i];
        if (star.owner != 0)
            al_draw_filled_circle(star.x, star.y, star.production + 2, palette[star.owner]);
        else
            al_draw_circle(star.x, star.y, star.production + 1, palette[star.production - 2], 2);
        draw_player_star_marks(i, i + 1); // the player's ring, and the capital's crown
        al_draw_textf(font_small, grey(250), star.x, star.y + star.production + 2,
                      ALLEGRO_ALIGN_CENTRE, "%d", star.ships);
    }
    char figure[16];
    std::snprintf(figure, sizeof figure, "%d", game_speed);
    al_draw_text(font_small, grey(250), 0, 0, 0, figure);
    // What the figure counts, a space after it, in a quieter grey.
    al_draw_text(
        font_small, grey(160),
        (float)(al_get_text_width(font_small, figure) + al_get_text_width(font_small, " ")), 0, 0,
        TEXT_SPEED_UNIT);
    for (int f = 0; f <= fleet_high; f++)
        if (fleets[f].owner != 0)
            al_draw_circle(fleets[f].x, fleets[f].y, 3, palette[fleets[f].owner], 2);
    // The panels draw with one plain call per element themselves.
    switch (screen.stack[screen.top]) {
    case SCREEN_MAP:
    case SCREEN_PAUSED:
        reference_tooltip();
        break;
    case SCREEN_DISPATCH:
        draw_dispatch_panel();
        break;
    case SCREEN_ORDER:
        draw_order_panel();
        break;
    case SCREEN_PICK_TARGET:
        reference_range_line();
        reference_tooltip();
        break;
    }
}

// ---- Worlds -------------------------------------------------------------

// Every owner with every production, and a neutral ring of every production,
// on a grid with room around each star; ship counts of every length.
void place_every_star_kind() {
    int i = 0;
    for (int owner = 0; owner <= 12; owner++) {
        for (int production = 3; production <= 13; production++) {
            const int ships[] = {0, 7, 42, 999, 12345, 2147483647, 31, 5, 860, 3, 77};
            place_star(i, "Kind", (float)(80 + 130 * (production - 3)), (float)(40 + 80 * owner),
                       owner, production, ships[(owner + production) % 11]);
            i += 1;
        }
    }
    star_count = i;
}

// Stars packed so that counts run under later stars' bodies, fleets on stars,
// on each other, side by side and a pixel apart, and links crossing everything.
void place_crowd() {
    const float cx = 1500, cy = 500;
    for (int i = 0; i < 40; i++) {
        const int owner = i % 3 == 0 ? 0 : 1 + i % 12;
        place_star(i, "Crowd", cx + (float)(i % 8) * 13, cy + (float)(i / 8) * 11, owner,
                   3 + i % 11, i * 37 - 5);
    }
    star_count = 40;
    for (int i = 0; i < 40; i += 2)
        standing_orders[i] = StandingOrder{(i * 7 + 3) % 40, 1, 10, 1, 0};
    standing_orders[5] = StandingOrder{5, 1, 10, 1, 0}; // a link of no length
    int f = 0;
    for (int k = 0; k < 300; k++) {
        const int owner = 1 + k % 12;
        const int x = 1450 + (k * 7) % 200, y = 450 + (k * 13) % 150;
        fleets[f++] = Fleet{owner, x, y, 0, 0, 0, 10, 0, {}};
        if (k % 5 == 0) fleets[f++] = Fleet{1 + (k + 5) % 12, x, y, 0, 0, 0, 10, 0, {}};
        if (k % 7 == 0) fleets[f++] = Fleet{1 + (k + 3) % 12, x + 1, y, 0, 0, 0, 10, 0, {}};
        if (k % 11 == 0) fleets[f++] = Fleet{0, x + 2, y, 0, 0, 0, 10, 0, {}}; // free slot
    }
    fleet_high = f - 1;
}

// Fleets at every x and every y of the display, so that a copied ring must
// match a drawn one wherever it lies, including cut by the display's edges.
void place_fleets_everywhere() {
    int f = 0;
    for (int x = -5; x < 1925 && f < FLEET_SLOTS; x++)
        fleets[f++] = Fleet{1 + (x + 12) % 12, x, (x * 37) % 1080, 0, 0, 0, 1, 0, {}};
    for (int y = -5; y < 1085 && f < FLEET_SLOTS; y++)
        fleets[f++] = Fleet{1 + (y + 6) % 12, (y * 53) % 1920, y, 0, 0, 0, 1, 0, {}};
    fleet_high = f - 1;
}

// The player's stars in columns, each a little above the one before: close
// enough for a star's disc to cover the ring (and once the crown) of the star
// before it, not its count.
void place_player_columns() {
    int i = 0;
    for (int column = 0; column < 10; column++)
        for (int k = 0; k < 12; k++)
            place_star(i++, "Own", (float)(200 + 150 * column), (float)(900 - 24 * k), 1,
                       3 + (column + k) % 11, k * 13);
    star_count = i;
    empires[1].home_star = 5;
}

// ---- The worlds drawn both ways ----------------------------------------

void point_at_star(int s) {
    screen.mouse_x = stars[s].x + 3;
    screen.mouse_y = stars[s].y - 2;
}

void open_screen(int state) {
    screen.top = 1;
    screen.stack[1] = state;
}

void every_star_kind_left_tooltip() {
    place_every_star_kind();
    point_at_star(0);
}

void every_star_kind_right_tooltip() {
    place_every_star_kind();
    point_at_star(142);
}

void crowd_with_tooltip() {
    place_crowd();
    point_at_star(12);
}

void crowd_off_whole_pixels() {
    place_crowd();
    for (int i = 0; i < star_count; i += 3)
        stars[i].x += 0.5f;
    fleets[0].x = 100000000; // far off the display
}

void picking_with_crowd() {
    place_crowd();
    place_star(40, "Sol", 300, 600, 1, 10, 100);
    star_count = 41;
    screen.selected_source = 40;
    open_screen(SCREEN_PICK_TARGET);
}

void picking_a_star() {
    picking_with_crowd();
    point_at_star(3);
}

void picking_empty_space() {
    picking_with_crowd();
    screen.mouse_x = 700;
    screen.mouse_y = 200;
}

void panel_over_crowd(int state) {
    place_crowd();
    screen.selected_source = 1;
    screen.selected_target = 9;
    open_screen(state);
}

void dispatch_panel_over_crowd() {
    panel_over_crowd(SCREEN_DISPATCH);
}

void order_panel_over_crowd() {
    panel_over_crowd(SCREEN_ORDER);
}

void mid_game_with_tooltip() {
    make_typical_world();
    screen.top = 0;
    screen.stack[0] = SCREEN_MAP;
    point_at_star(empires[1].home_star);
}

void full_fleet_table_with_dispatch_panel() {
    make_heaviest_world();
    screen.selected_source = empires[1].home_star;
    screen.selected_target = (screen.selected_source + 1) % STAR_COUNT;
    screen.dispatch_amount = 37;
    screen.retreat_allowed = 1;
    screen.stack[0] = SCREEN_MAP;
    open_screen(SCREEN_DISPATCH);
}

struct World {
    const char *name;
    void (*make)();
};

void PrintTo(const World &world, std::ostream *out) {
    *out << world.name;
}

const World WORLDS[] = {
    {"EveryStarKindLeftTooltip", every_star_kind_left_tooltip},
    {"EveryStarKindRightTooltip", every_star_kind_right_tooltip},
    {"CrowdWithTooltip", crowd_with_tooltip},
    {"CrowdOffWholePixels", crowd_off_whole_pixels},
    {"FleetsAtEveryColumnAndRow", place_fleets_everywhere},
    {"PlayersStarsOverEachOthersRings", place_player_columns},
    {"PickingAStar", picking_a_star},
    {"PickingEmptySpace", picking_empty_space},
    {"DispatchPanelOverCrowd", dispatch_panel_over_crowd},
    {"OrderPanelOverCrowd", order_panel_over_crowd},
    {"MidGameWithTooltip", mid_game_with_tooltip},
    {"FullFleetTableWithDispatchPanel", full_fleet_table_with_dispatch_panel},
};

std::string world_name(const testing::TestParamInfo<World> &info) {
    return info.param.name;
}

// Draws the world into the target both ways (the panels store their origin
// while drawing, so the reference goes first) and compares every pixel.
void expect_same_picture(ALLEGRO_BITMAP *target) {
    al_set_target_bitmap(target);
    reference_world();
    const std::vector<uint32_t> expected = read_pixels(target);
    al_set_target_bitmap(target);
    draw_world();
    const std::vector<uint32_t> actual = read_pixels(target);
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(expected.size(), actual.size());
    const int width = al_get_bitmap_width(target);
    long differing = 0;
    size_t first = 0;
    for (size_t i = 0; i < expected.size(); i++)
        if (expected[i] != actual[i] && differing++ == 0) first = i;
    EXPECT_EQ(differing, 0) << "first at (" << first % width << ", " << first / width << ")";
}

void reset_world() {
    clear_world_for_ui_test();
    screen.top = 0;
    screen.stack[0] = SCREEN_MAP;
    screen.mouse_x = screen.mouse_y = -1000;
}

// Into a memory bitmap, as the other interface tests draw: no display needed.
class FrameIdentity : public testing::TestWithParam<World> {};

TEST_P(FrameIdentity, BatchedDrawingGivesTheSamePixels) {
    reset_world();
    GetParam().make();
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    ALLEGRO_BITMAP *canvas = al_create_bitmap(1920, 1080);
    ASSERT_NE(canvas, nullptr);
    expect_same_picture(canvas);
    al_set_target_bitmap(nullptr);
    al_destroy_bitmap(canvas);
}

INSTANTIATE_TEST_SUITE_P(Worlds, FrameIdentity, testing::ValuesIn(WORLDS), world_name);

// Onto a real display, where shapes are copied from the sheet and text goes
// out in held batches.
class FrameIdentityOnDisplay : public OnDisplay<testing::TestWithParam<World>> {};

TEST_P(FrameIdentityOnDisplay, BatchedDrawingGivesTheSamePixels) {
    reset_world();
    GetParam().make();
    expect_same_picture(al_get_backbuffer(screen));
}

INSTANTIATE_TEST_SUITE_P(Worlds, FrameIdentityOnDisplay, testing::ValuesIn(WORLDS), world_name);

// At a whole-number desktop scale (a HiDPI screen) the shapes are copied from
// a sheet drawn at that scale: every shape the sheet holds, at logical points
// of either parity, gives the pixels a plain call through the scaled transform gives.
TEST_F(FrameIdentityOnDisplay, ScaledShapesCopiedGiveTheSamePixels) {
    constexpr int SPACING = 40, KINDS = 23; // logical pixels between shapes; discs and rings
    for (int scale : {2, 3}) {
        al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP);
        ALLEGRO_BITMAP *target = al_create_bitmap(SPACING * KINDS * scale, SPACING * 13 * scale);
        ASSERT_NE(target, nullptr);
        const auto each_shape = [&](auto draw) {
            al_set_target_bitmap(target);
            ALLEGRO_TRANSFORM scaled;
            al_identity_transform(&scaled);
            al_scale_transform(&scaled, (float)scale, (float)scale);
            al_use_transform(&scaled);
            al_clear_to_color(al_map_rgb(0, 0, 0));
            for (int colour = 0; colour < 13; colour++)
                for (int kind = 0; kind < KINDS; kind++) {
                    const bool disc = kind < 11;
                    const int shift = (colour + kind) % 2;
                    draw(RoundShape{colour, disc ? 5 + kind : 3 + kind - 11, disc},
                         (float)(SPACING / 2 + SPACING * kind + shift),
                         (float)(SPACING / 2 + SPACING * colour + shift));
                }
        };
        each_shape([](const RoundShape &shape, float x, float y) {
            if (shape.filled)
                al_draw_filled_circle(x, y, (float)shape.radius, palette[shape.colour]);
            else
                al_draw_circle(x, y, (float)shape.radius, palette[shape.colour],
                               RoundShape::RING_THICKNESS);
        });
        const std::vector<uint32_t> direct = read_pixels(target);
        {
            RoundShapes copies;
            each_shape(
                [&](const RoundShape &shape, float x, float y) { copies.draw(shape, x, y); });
        }
        const std::vector<uint32_t> copied = read_pixels(target);
        al_set_target_bitmap(al_get_backbuffer(screen));
        al_destroy_bitmap(target);
        ASSERT_FALSE(direct.empty());
        long differing = 0;
        for (size_t i = 0; i < direct.size(); i++)
            differing += direct[i] != copied[i];
        EXPECT_EQ(differing, 0) << "at scale " << scale;
    }
}

// A fleet ring copied from the sheet against one drawn directly, centred on
// every pixel of the display and a little beyond its edges: rings 13 px apart
// in each pass, the passes shifting them over every offset. It takes most of a
// minute, so it is run by hand, under Xvfb like ui_on_display.sh does:
//   starhold-tests-ui --gtest_also_run_disabled_tests --gtest_filter='*EveryPixel*'
TEST_F(FrameIdentityOnDisplay, DISABLED_FleetRingCopiedAtEveryPixel) {
    const RoundShape ring{7, 3, false};
    const int step = 2 * ring.reach() + 3;
    ALLEGRO_BITMAP *backbuffer = al_get_backbuffer(screen);
    al_set_target_bitmap(backbuffer);
    for (int dy = 0; dy < step; dy++) {
        for (int dx = 0; dx < step; dx++) {
            al_clear_to_color(al_map_rgb(0, 0, 0));
            for (int y = dy - step; y < 1080 + step; y += step)
                for (int x = dx - step; x < 1920 + step; x += step)
                    al_draw_circle(x, y, 3, palette[ring.colour], 2);
            const std::vector<uint32_t> drawn = read_pixels(backbuffer);
            al_clear_to_color(al_map_rgb(0, 0, 0));
            {
                RoundShapes copies;
                for (int y = dy - step; y < 1080 + step; y += step)
                    for (int x = dx - step; x < 1920 + step; x += step)
                        copies.draw(ring, (float)x, (float)y);
            }
            ASSERT_TRUE(drawn == read_pixels(backbuffer)) << "offset " << dx << ", " << dy;
        }
    }
}

} // namespace
