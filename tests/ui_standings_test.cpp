// The views over the map and the end of an empire: the standings fit the
// display with every empire's row, the help fits any display at any scale;
// falls are told once, the end of the match pauses and opens its view; an
// open view takes its keys, Escape and clicks.
#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/history.h"
#include "tests/ui_canvas.h"
#include "tests/ui_world.h"
#include "ui/colours.h"
#include "ui/empire_falls.h"
#include "ui/help_text.h"
#include "ui/help_view.h"
#include "ui/interface.h"
#include "ui/main_loop.h"
#include "ui/overlay.h"
#include "ui/screen_scale.h"
#include "ui/screen_state.h"
#include "ui/standings_view.h"
#include "ui/text.h"

namespace {

ALLEGRO_EVENT key_down(int keycode) {
    ALLEGRO_EVENT e{};
    e.type = ALLEGRO_EVENT_KEY_DOWN;
    e.keyboard.keycode = keycode;
    return e;
}

ALLEGRO_EVENT button_up() {
    ALLEGRO_EVENT e{};
    e.type = ALLEGRO_EVENT_MOUSE_BUTTON_UP;
    e.mouse.button = 1;
    return e;
}

// Fonts for the screen scale the case draws at, and back to 1 after it.
struct FontsAtScale {
    explicit FontsAtScale(float scale) { load(scale); }
    ~FontsAtScale() { load(1.0f); }
    static void load(float scale) {
        destroy_fonts();
        screen_scale.scale = scale;
        EXPECT_EQ(load_fonts(), 0);
    }
};

TEST(StandingsView, FitsTheDisplayWithEveryEmpiresRow) {
    struct Case {
        int width, height; // screen pixels
        float scale;
    };
    const Case cases[] = {{1920, 1080, 1}, {1366, 768, 1}, {800, 600, 1}, {1920, 1080, 2}};
    for (const Case &c : cases) {
        const FontsAtScale fonts(c.scale);
        reset_program_state();
        reset_screen();
        set_display_metrics(screen_scale.to_logical_size(c.width),
                            screen_scale.to_logical_size(c.height));
        new_game_seeded(1700000000);
        history_start();
        for (int k = 0; k < 3000; k++) {
            world_pass(false);
            history_update();
        }
        int empires[EMPIRE_SLOTS];
        const int rows = standings_rows(empires);
        EXPECT_EQ(rows, EMPIRE_SLOTS - 1) << c.width << "x" << c.height << " at " << c.scale;
        const StandingsLayout at = standings_layout(rows);

        OversizedCanvas canvas(c.width, c.height, 100);
        ASSERT_TRUE(canvas.ready());
        al_clear_to_color(al_map_rgb(0, 0, 0)); // over the map
        draw_through_screen_scale();
        draw_standings_view(OverlayView::standings);
        EXPECT_EQ(canvas.drawn_outside(), 0) << c.width << "x" << c.height << " at " << c.scale;
        // Each row's swatch in its empire's colour, within the row.
        for (int r = 0; r < rows; r++) {
            const Rgb colour = PALETTE_RGB[empires[r]];
            const float top = at.table_top + (float)(r + 1) * at.row_height;
            auto px = [&c](float logical) { return (int)std::lround(logical * c.scale); };
            EXPECT_GT(canvas.count_colour((uint32_t)colour.r << 16 | colour.g << 8 | colour.b,
                                          px(at.column_left[0]), px(top), px(at.column_left[1]),
                                          px(top + at.row_height)),
                      0)
                << "row " << r << " on " << c.width << "x" << c.height << " at " << c.scale;
        }
        EXPECT_LE(at.table_top + (float)(rows + 1) * at.row_height, at.graph_top);
        EXPECT_LT(at.graph_top, at.graph_bottom);
        EXPECT_LE(at.bottom, (float)session.display_height);
    }
}

class EndOfAnEmpire : public testing::Test {
  protected:
    // The player on star 0, empire 2 on star 1 and empire 3 on star 2; the
    // game running, the story started and looked at.
    void SetUp() override {
        clear_world_for_ui_test();
        place_star(0, "Sol", 100, 100, 1);
        place_star(1, "Mira", 300, 100, 2);
        place_star(2, "Vega", 500, 100, 3);
        open_new_game_screen();
        screen_pop(); // running
        overlay_close();
        history_start();
        watch_falls();
    }
    void TearDown() override { overlay_close(); }

    static void fleet_in_flight(int owner) {
        fleet_high = 0;
        fleets[0] = Fleet{owner, 200, 200, 300, 100, 1, 5, 1, {}};
    }
    static void pass() {
        tick += 1;
        history_update();
        watch_falls();
    }
};

TEST_F(EndOfAnEmpire, EachEndIsToldOnceAndOnlyWhenItCame) {
    struct Case {
        const char *what;
        void (*change)();
        OverlayView view; // opened by the change, the game then paused
        int noticed;      // bit e: computer empire e's fall shows a line
    };
    const Case cases[] = {
        {"the player without stars but with a fleet in flight stands",
         [] {
             stars[0].owner = 2;
             fleet_in_flight(1);
         },
         OverlayView::none, 0},
        {"the player without stars or fleets has fallen", [] { stars[0].owner = 2; },
         OverlayView::defeat, 0},
        {"the last computer empire with only a fleet in flight: no victory yet",
         [] {
             stars[1].owner = 1;
             stars[2].owner = 1;
             fleet_in_flight(2);
         },
         OverlayView::none, 1 << 3},
        {"every other empire fallen: victory",
         [] {
             stars[1].owner = 1;
             stars[2].owner = 1;
         },
         OverlayView::victory, 1 << 2 | 1 << 3},
    };
    for (const Case &c : cases) {
        SetUp();
        c.change();
        pass();
        EXPECT_EQ(overlay_shown(), c.view) << c.what;
        EXPECT_EQ(game_paused(), c.view != OverlayView::none) << c.what;
        for (int e = 2; e < EMPIRE_SLOTS; e++)
            EXPECT_EQ(fall_notice_passes(e) > 0, (c.noticed >> e & 1) != 0)
                << c.what << ", empire " << e;
        // Told once: closed and played on, nothing opens again and the line goes.
        overlay_close();
        if (game_paused()) screen_pop(); // resumed
        for (int k = 0; k < FALL_NOTICE_PASSES; k++)
            pass();
        EXPECT_EQ(overlay_shown(), OverlayView::none) << c.what;
        EXPECT_FALSE(game_paused()) << c.what;
        for (int e = 2; e < EMPIRE_SLOTS; e++)
            EXPECT_EQ(fall_notice_passes(e), 0) << c.what << ", empire " << e;
    }
}

TEST_F(EndOfAnEmpire, ANewStoryHoldsNoNews) {
    stars[0].owner = 2;
    history_start(); // as a load or a new galaxy starts one
    pass();
    EXPECT_EQ(overlay_shown(), OverlayView::none);
    EXPECT_FALSE(game_paused());
}

TEST(HelpView, FitsEveryDisplayAtEveryScale) {
    struct Case {
        int width, height; // screen pixels
        float scale;
    };
    const Case cases[] = {{800, 600, 1},   {800, 600, 1.25f}, {800, 600, 2},   {1366, 768, 1},
                          {1920, 1080, 1}, {3840, 2160, 1},   {3840, 2160, 2}, {3840, 2160, 4}};
    for (const Case &c : cases) {
        const FontsAtScale fonts(c.scale);
        set_display_metrics(screen_scale.to_logical_size(c.width),
                            screen_scale.to_logical_size(c.height));
        const HelpLayout at = help_layout();
        const float width = (float)session.display_width, height = (float)session.display_height;
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.scale);
        EXPECT_GE(at.left, 0);
        EXPECT_GE(at.top, 0);
        EXPECT_LE(at.right, width);
        EXPECT_LE(at.bottom, height);
        EXPECT_LE(at.hint_y + at.row_height, at.bottom);
        EXPECT_GT(at.size, 0.3f); // still readable
        // The widest line ends inside the panel.
        float widest = 0;
        for (const HelpLine &line : HELP_LINES)
            if (line.action) widest = std::max(widest, text_width(at.font, line.action));
        EXPECT_LE(at.action_x + widest * at.size, at.right);
    }
    set_display_metrics(REFERENCE_WIDTH, REFERENCE_HEIGHT);
}

TEST_F(EndOfAnEmpire, AnOpenViewTakesItsKeysAndClicksAndEscapeOnlyClosesIt) {
    struct Step {
        ALLEGRO_EVENT event;
        OverlayView after;
        bool taken;
    };
    const Step steps[] = {
        {key_down(STANDINGS_KEY), OverlayView::standings, true},
        {key_down(ALLEGRO_KEY_ESCAPE), OverlayView::none, true},
        {key_down(STANDINGS_KEY), OverlayView::standings, true},
        {key_down(ALLEGRO_KEY_PAD_PLUS), OverlayView::standings, false},
        {key_down(STANDINGS_KEY), OverlayView::none, true},
        {key_down(STANDINGS_KEY), OverlayView::standings, true},
        {button_up(), OverlayView::none, true},
        {button_up(), OverlayView::none, false},
        {key_down(ALLEGRO_KEY_F1), OverlayView::help, true},
        {key_down(ALLEGRO_KEY_ESCAPE), OverlayView::none, true},
        {key_down(ALLEGRO_KEY_H), OverlayView::help, true},
        {key_down(ALLEGRO_KEY_D), OverlayView::help, false},
        {key_down(ALLEGRO_KEY_F1), OverlayView::none, true},
        {key_down(ALLEGRO_KEY_F1), OverlayView::help, true},
        {key_down(STANDINGS_KEY), OverlayView::none, true},
        {key_down(ALLEGRO_KEY_H), OverlayView::help, true},
        {button_up(), OverlayView::none, true},
    };
    for (const Step &step : steps) {
        EXPECT_EQ(overlay_takes_event(step.event), step.taken);
        EXPECT_EQ(overlay_shown(), step.after);
    }
    overlay_open(OverlayView::standings);
    EXPECT_FALSE(handle_event(key_down(ALLEGRO_KEY_ESCAPE))); // the game goes on
    EXPECT_TRUE(handle_event(key_down(ALLEGRO_KEY_ESCAPE)));  // and now it ends
}

} // namespace
