// The signs over the map (ui/signs.h): the pause sign while paused, the
// notice, and a fleet's label, drawn into memory bitmaps.
#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "game/rules.h"
#include "tests/ui_world.h"
#include "ui/draw.h"
#include "ui/fleet_label.h"
#include "ui/help_view.h"
#include "ui/interface.h"
#include "ui/labels.h"
#include "ui/map_view.h"
#include "ui/notice.h"
#include "ui/screen_state.h"
#include "ui/signs.h"

namespace {

// Draws the map into memory bitmaps and checks the signs laid over it: which texts appear in which
// screen state, where their boxes stand, and which fleet the pointer picks out. A test sets up the
// global world and screen, calls draw_world(), then reads the list of signs that this draw left
// behind or compares the pixels. World, screen, notice and hint are globals, so the fixture and
// the loops reset them between cases; the state stack is rebuilt from empty here, its last state
// on top.
void open_stack(std::initializer_list<int> states) {
    screen.top = -1;
    for (int state : states)
        screen_push(state);
}

// Used before and after each test, and inside one, because a notice outlives the draw that shows
// it and would add a sign to the next case.
void clear_notice() {
    show_notice("", 0);
}

// Tells of the last draw_world(), not of the present state: a test may change the screen after
// drawing and still read what was drawn.
std::vector<std::string> drawn_texts() {
    std::vector<std::string> texts;
    for (int k = 0; k < drawn_sign_count(); k++)
        texts.emplace_back(drawn_sign_text(k));
    return texts;
}

class Signs : public testing::Test {
  protected:
    ALLEGRO_BITMAP *canvas = nullptr;

    void SetUp() override {
        clear_world_for_ui_test();
        reset_interface();
        clear_notice();
        use_canvas(1920, 1080);
    }
    void TearDown() override {
        clear_notice();
        // The canvas is let go as the target before it is destroyed, so that Allegro is not left
        // drawing into a freed bitmap.
        al_set_target_bitmap(nullptr);
        al_destroy_bitmap(canvas);
    }

    void use_canvas(int width, int height) {
        // SetUp has already made a canvas, so a test that asks for another size replaces that one
        // here.
        if (canvas) al_destroy_bitmap(canvas);
        set_display_metrics(width, height);
        // Memory bitmaps need no display, so the tests can draw without opening a window.
        al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
        canvas = al_create_bitmap(width, height);
        ASSERT_NE(canvas, nullptr);
        al_set_target_bitmap(canvas);
    }

    std::vector<uint32_t> pixels() const {
        const int w = al_get_bitmap_width(canvas), h = al_get_bitmap_height(canvas);
        std::vector<uint32_t> out((size_t)w * (size_t)h);
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                unsigned char r, g, b;
                al_unmap_rgb(al_get_pixel(canvas, x, y), &r, &g, &b);
                // Packed as 0xRRGGBB, row after row, without alpha: pure red gives 0xff0000, and
                // black gives 0, which the covering test takes for a pixel the map left empty.
                out[(size_t)y * (size_t)w + (size_t)x] = (uint32_t)r << 16 | (uint32_t)g << 8 | b;
            }
        return out;
    }
};

TEST_F(Signs, ThePauseSignShowsWhilePausedAndTheFirstStartSaysWhereTheHelpIs) {
    place_star(0, "Rigel", 400, 400, 2, 10);
    // The dispatch panel needs a source and a target to draw; star 0 serves as both.
    screen.selected_source = screen.selected_target = 0; // for the panel
    struct Case {
        const char *name;
        std::initializer_list<int> stack;
        bool hint;
        std::vector<std::string> signs;
    };
    const Case cases[] = {
        {"running", {SCREEN_MAP}, false, {}},
        {"picking from the running map", {SCREEN_MAP, SCREEN_PICK_TARGET}, false, {}},
        {"paused", {SCREEN_MAP, SCREEN_PAUSED}, false, {TEXT_PAUSED_SIGN}},
        {"a panel open over the paused map",
         {SCREEN_MAP, SCREEN_PAUSED, SCREEN_DISPATCH},
         false,
         {TEXT_PAUSED_SIGN}},
        {"the menu's frame", {SCREEN_MAP, SCREEN_PAUSED, SCREEN_MENU}, false, {TEXT_PAUSED_SIGN}},
        {"the first start", {SCREEN_MAP, SCREEN_PAUSED}, true, {TEXT_PAUSED_SIGN, TEXT_HELP_WHERE}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open_stack(c.stack);
        if (c.hint) show_first_start_hint();
        draw_world();
        EXPECT_EQ(drawn_texts(), c.signs);
        // The hint lasts beyond a draw, so the running map must be watched once to end it, or it
        // would show in whatever is drawn paused next.
        open_stack({SCREEN_MAP});
        watch_first_start_hint(); // the game ran: the hint goes
    }
}

TEST_F(Signs, ThePageSaysHowToResumeThereAndWhereItsHelpIs) {
    resources.how_to_resume = TEXT_PAUSED_SIGN_PAGE;
    resources.where_help_is = TEXT_HELP_WHERE_PAGE;
    open_stack({SCREEN_MAP, SCREEN_PAUSED});
    show_first_start_hint();
    draw_world();
    // Put back to null before the check, so that later tests get the ordinary texts again.
    resources.how_to_resume = resources.where_help_is = nullptr;
    open_stack({SCREEN_MAP});
    watch_first_start_hint();
    EXPECT_EQ(drawn_texts(),
              (std::vector<std::string>{TEXT_PAUSED_SIGN_PAGE, TEXT_HELP_WHERE_PAGE}));
}

// Rows of stars across the top and the middle, where the signs would stand.
void place_rows() {
    // The 24 stars run from x = 500 to 500 + 40 * 23 = 1420, centred on 960, the middle of a
    // display 1920 wide.
    for (int i = 0; i < 24; i++) {
        place_star(i, "Row", (float)(500 + 40 * i), 30, 1 + i % 12, 6, 1000);
        place_star(24 + i, "Row", (float)(500 + 40 * i), 180, 0, 3 + i % 11, 7);
    }
}

// Stars too close for a sign between them all over a 960x540 display but
// for a hole that two signs fit in only one above the other.
void place_grid_with_a_hole() {
    // The full grid has 15 columns and 11 rows. The hole leaves out 7 columns (x 288 to 672) and 3
    // rows (y 216 to 312), so 165 - 21 = 144 stars are placed, in slots without a gap.
    int i = 0;
    for (int y = 24; y < 540; y += 48)
        for (int x = 32; x < 960; x += 64)
            if (!(x > 240 && x < 720 && y > 200 && y < 360))
                place_star(i++, "Grid", (float)x, (float)y, 0, 3, 7);
    star_count = i;
}

// The seed is a template argument so that each galaxy becomes a plain function without parameters,
// as the case table's make pointer requires.
template <int64_t CLOCK> void make_galaxy() {
    new_game_seeded(CLOCK);
}

// The signs change no pixel the map drew, cover no other sign and stay on the
// display. A galaxy made for a smaller display is denser, and may leave a
// sign no room at all: it then covers as little as it can.
TEST_F(Signs, CoverNothingTheMapDrewNorEachOther) {
    struct Case {
        const char *name;
        int width, height;
        void (*make)();
        bool room; // for every sign
    };
    const Case cases[] = {
        {"rows of stars where the signs would stand", 1920, 1080, place_rows, true},
        {"a hole for two signs", 960, 540, place_grid_with_a_hole, true},
        {"a galaxy", 1920, 1080, make_galaxy<1700000000>, true},
        {"another galaxy", 1920, 1080, make_galaxy<12345>, true},
        {"a galaxy on a smaller display", 1366, 768, make_galaxy<777>, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clear_world_for_ui_test();
        // The size must be set before the world is made, because a new galaxy is laid out for the
        // current display.
        use_canvas(c.width, c.height);
        c.make();
        fit_map_view();
        screen.mouse_x = screen.mouse_y = -1000; // no tooltip
        open_stack({SCREEN_MAP});
        draw_world();
        // The running map must be free of signs, or the picture kept for comparison would already
        // contain one.
        ASSERT_EQ(drawn_sign_count(), 0);
        const std::vector<uint32_t> plain = pixels();

        open_stack({SCREEN_MAP, SCREEN_PAUSED});
        show_notice("Game saved\nA new galaxy");
        draw_world();
        // The notice is dropped once drawn, so the next case's plain map stays free of it; the
        // sign list and the canvas keep this draw for the checks below.
        clear_notice();
        ASSERT_EQ(drawn_sign_count(), 2);
        const std::vector<uint32_t> signed_map = pixels();
        long covered = 0;
        // Counts a pixel only if the map had drawn it and the signs changed it. A sign over black
        // costs nothing: with plain 0 and signed 0xffffff the sum stays as it is.
        for (size_t p = 0; p < plain.size(); p++)
            covered += plain[p] != 0 && signed_map[p] != plain[p];
        if (c.room) {
            EXPECT_EQ(covered, 0) << "pixels of the map under a sign";
        }
        const ScreenBox display{0, 0, (float)c.width, (float)c.height};
        for (int k = 0; k < drawn_sign_count(); k++) {
            const ScreenBox box = drawn_sign_box(k);
            EXPECT_TRUE(box.left >= display.left && box.right <= display.right &&
                        box.top >= display.top && box.bottom <= display.bottom)
                << drawn_sign_text(k);
            // Comparing with earlier signs only takes each pair once and never sets a sign against
            // itself.
            for (int other = 0; other < k; other++)
                EXPECT_FALSE(box.overlaps(drawn_sign_box(other))) << drawn_sign_text(k);
        }
    }
}

// ---- Pointing at a fleet ----------------------------------------------

struct PointingCase {
    const char *name;
    float x, y; // the pointer
    std::initializer_list<int> stack;
    // 0 stands for a mouse with its own small reach; otherwise half of this is the reach, so 28
    // reaches 14 and finds a fleet 12 away.
    float finger_size;
    int slot, ships; // -1 for no fleet
};

// Fleets 0 and 1 fly together; fleet 2 sits where they are but goes
// elsewhere; fleet 3 flies alone; fleet 4 has just left Rigel, inside its
// square.
void place_fleets() {
    place_star(0, "Rigel", 400, 400, 2, 10);
    place_star(1, "Vega", 900, 400, 3, 10);
    place_star(2, "Deneb", 900, 700, 4, 10);
    fleets[0] = Fleet{2, 600, 400, 900, 400, 1, 30, 0, {}};
    fleets[1] = Fleet{2, 600, 400, 900, 400, 1, 12, 0, {}};
    fleets[2] = Fleet{2, 600, 400, 900, 700, 2, 5, 0, {}};
    fleets[3] = Fleet{5, 700, 550, 900, 700, 2, 77, 0, {}};
    fleets[4] = Fleet{2, 410, 400, 900, 400, 1, 9, 0, {}};
    // The highest slot in use; it must be raised along with the fleets placed by hand.
    fleet_high = 4;
}

TEST_F(Signs, APointedFleetTellsItsOwnerShipsDestinationAndArrival) {
    // Fleet 3 is at (700, 550): a mouse 3 right and 2 up of it hits, one 9 to the right misses. At
    // (600, 400) three fleets share the spot, and the highest slot wins with its own 5 ships, not
    // the 42 bound for Vega.
    const PointingCase cases[] = {
        {"on a lone fleet", 703, 548, {SCREEN_MAP}, 0, 3, 77},
        {"paused", 703, 548, {SCREEN_MAP, SCREEN_PAUSED}, 0, 3, 77},
        {"on fleets at one place: the last drawn, alone in going elsewhere",
         600,
         401,
         {SCREEN_MAP},
         0,
         2,
         5},
        {"just out of a mouse's reach", 709, 550, {SCREEN_MAP}, 0, -1, 0},
        {"within half a fingertip", 712, 550, {SCREEN_MAP}, 28, 3, 77},
        {"on a fleet inside a star's square: the star's tooltip", 410, 400, {SCREEN_MAP}, 0, -1, 0},
        {"a panel open", 703, 548, {SCREEN_MAP, SCREEN_DISPATCH}, 0, -1, 0},
    };
    for (const PointingCase &c : cases) {
        SCOPED_TRACE(c.name);
        clear_world_for_ui_test();
        place_fleets();
        open_stack(c.stack);
        screen.mouse_x = c.x;
        screen.mouse_y = c.y;
        screen.finger_size = c.finger_size;
        const PointedFleet pointed = pointed_fleet();
        EXPECT_EQ(pointed.slot, c.slot);
        // With no fleet the slot is -1, which must not index fleets below.
        if (c.slot < 0) continue;
        EXPECT_EQ(pointed.ships, c.ships);
        EXPECT_EQ(pointed.owner, fleets[c.slot].owner);
        EXPECT_EQ(pointed.destination, fleets[c.slot].target_star);
        // Both sides come from the same function, so this checks that the right fleet was timed;
        // the label test below checks an actual figure.
        EXPECT_EQ(pointed.ticks_to_arrival, ticks_to_arrival(fleets[c.slot]));
    }
}

TEST_F(Signs, FleetsFlyingTogetherToOnePlaceSumTheirShips) {
    place_fleets();
    // Only the target star changes, while the end coordinates remain Deneb's: fleets are summed by
    // where they are and which star they make for.
    fleets[2].target_star = 1; // now with the other two
    open_stack({SCREEN_MAP});
    screen.mouse_x = 600;
    screen.mouse_y = 400;
    EXPECT_EQ(pointed_fleet().ships, 30 + 12 + 5);
}

TEST_F(Signs, TheLabelSaysItAndGoesWhenThePointerLeaves) {
    place_fleets();
    // Ticks per fleet step, so the arrival time grows with it. Fleet 3 has 200 to go in x and 150
    // in y; the 200 steps counted below match the longer.
    game_speed = 20;
    tick = 10000;
    open_stack({SCREEN_MAP});
    screen.mouse_x = 700;
    screen.mouse_y = 550;
    draw_world();
    // 200 steps of 20 ticks: 4000 ticks, 67 seconds at 60 a second, rounded up.
    EXPECT_EQ(drawn_texts(), std::vector<std::string>{"Yellow: 77 ships\nto Deneb in 67 s"});
    // The coordinates still lie on the fleet, so this flag alone must take the label away.
    screen.pointer_gone = 1; // a finger lifted
    draw_world();
    EXPECT_EQ(drawn_sign_count(), 0);
}

} // namespace
