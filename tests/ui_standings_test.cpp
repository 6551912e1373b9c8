// The views over the map and the end of an empire: the standings fit the
// display with every empire's row, the help fits any display at any scale;
// falls are told once, the end of the match pauses and opens its view; an
// open view takes its keys, Escape and clicks.
#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>

#include "game/history.h"
#include "tests/save_files.h"
#include "tests/ui_canvas.h"
#include "tests/ui_world.h"
#include "ui/colours.h"
#include "ui/empire_falls.h"
#include "ui/empire_marks.h"
#include "ui/help_text.h"
#include "ui/help_view.h"
#include "ui/interface.h"
#include "ui/labels.h"
#include "ui/main_loop.h"
#include "ui/overlay.h"
#include "ui/screen_scale.h"
#include "ui/screen_state.h"
#include "ui/settings.h"
#include "ui/standings_view.h"
#include "ui/text.h"

namespace {

// A fresh galaxy on a display of that size, played 3000 passes with its story sampled.
void play_a_sampled_match(int width, int height) {
    reset_program_state();
    reset_screen();
    set_display_metrics(width, height);
    new_game_seeded(1700000000);
    history_start();
    for (int k = 0; k < 3000; k++) {
        world_pass(false);
        history_update();
    }
}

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
        play_a_sampled_match(screen_scale.to_logical_size(c.width),
                             screen_scale.to_logical_size(c.height));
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

// How well one 0xRRGGBB colour reads on another, as WCAG 2 measures it.
double contrast(uint32_t a, uint32_t b) {
    auto luminance = [](uint32_t rgb) {
        auto linear = [](uint32_t v) {
            const double s = (double)(v & 0xff) / 255;
            return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(rgb >> 16) + 0.7152 * linear(rgb >> 8) + 0.0722 * linear(rgb);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

uint32_t packed(Rgb c) {
    return (uint32_t)c.r << 16 | (uint32_t)c.g << 8 | c.b;
}

// In either palette each listed empire's swatch, name, figures and line in
// the graph are drawn in the colour the map gives it, the name being the one
// that palette gives it, and each reads on the ground it is drawn on.
TEST(StandingsView, NamesSwatchesAndLinesAgreeInBothPalettes) {
    struct Case {
        const char *palette;
        int marks;
        const Rgb *colours;
        const char *const *names;
    };
    const Case cases[] = {{"the game's palette", 0, PALETTE_RGB, EMPIRE_NAMES},
                          {"the marks' palette", 1, MARKS_PALETTE_RGB, MARKS_EMPIRE_NAMES}};
    const FontsAtScale fonts(1);
    play_a_sampled_match(REFERENCE_WIDTH, REFERENCE_HEIGHT);
    int empires[EMPIRE_SLOTS];
    const int rows = standings_rows(empires);
    const StandingsLayout at = standings_layout(rows);
    const float line = line_height(at.font);
    const StarGraphArea area{.left = at.graph_left,
                             .top = at.graph_top,
                             .right = at.graph_right,
                             .bottom = at.graph_bottom,
                             .first_tick = (double)history.samples[0].tick,
                             .span = (double)(tick - history.samples[0].tick),
                             .top_stars = (float)most_stars_held(history, empires, rows)};
    for (const Case &c : cases) {
        settings.marks = c.marks;
        follow_marks_setting();
        std::vector<uint32_t> pixels;
        int width = 0;
        {
            OversizedCanvas canvas(REFERENCE_WIDTH, REFERENCE_HEIGHT, 0);
            ASSERT_TRUE(canvas.ready());
            al_clear_to_color(al_map_rgb(0, 0, 0));
            draw_through_screen_scale();
            draw_standings_view(OverlayView::standings);
            pixels = canvas.pixels();
            width = canvas.canvas_width();
        }
        auto pixel = [&](int x, int y) { return pixels[(size_t)y * (size_t)width + (size_t)x]; };
        auto count = [&](uint32_t colour, int x0, int y0, int x1, int y1) {
            long n = 0;
            for (int y = y0; y < y1; y++)
                for (int x = x0; x < x1; x++)
                    n += pixel(x, y) == colour;
            return n;
        };
        for (int r = 0; r < rows; r++) {
            const int e = empires[r];
            const uint32_t colour = packed(c.colours[e]);
            SCOPED_TRACE(testing::Message() << c.palette << ", " << c.names[e]);
            const int top = (int)(at.table_top + (float)(r + 1) * at.row_height);
            const int bottom = (int)(at.table_top + (float)(r + 2) * at.row_height);
            const int left = (int)at.column_left[0];
            EXPECT_GT(count(colour, left, top, left + (int)line, bottom), 0) << "swatch";
            for (int k = 0; k < STANDINGS_COLUMNS; k++) {
                const int from = k == 0 ? left + (int)line : (int)at.column_left[k];
                EXPECT_GT(count(colour, from, top, (int)at.column_right[k] + 1, bottom), 0)
                    << "column " << k;
            }
            // The name drawn is this palette's: its ink spans the name's width.
            int first = width, last = -1;
            for (int y = top; y < bottom; y++)
                for (int x = left + (int)line; x <= (int)at.column_right[0]; x++)
                    if (pixel(x, y) == colour) {
                        first = std::min(first, x);
                        last = std::max(last, x);
                    }
            EXPECT_NEAR(last + 1 - first, text_width(at.font, c.names[e]), line / 4) << "name";
            const uint32_t row_ground = pixel(left - 2, (top + bottom) / 2);
            EXPECT_GE(contrast(colour, row_ground), READABLE_CONTRAST)
                << "the row on " << std::hex << row_ground;
            // Its line alone on the panel, and its ground: what its pixels touch most.
            OversizedCanvas graph(REFERENCE_WIDTH, REFERENCE_HEIGHT, 0);
            al_clear_to_color(al_map_rgb(PANEL_DARK_RGB.r, PANEL_DARK_RGB.g, PANEL_DARK_RGB.b));
            draw_star_lines(area, history, nullptr, &empires[r], 1, 2, 0);
            const std::vector<uint32_t> line_pixels = graph.pixels();
            auto line_pixel = [&](int x, int y) {
                return line_pixels[(size_t)y * (size_t)width + (size_t)x];
            };
            std::map<uint32_t, long> touching;
            for (int y = (int)at.graph_top; y <= (int)at.graph_bottom; y++)
                for (int x = (int)at.graph_left; x <= (int)at.graph_right; x++) {
                    if (line_pixel(x, y) != colour) continue;
                    for (const uint32_t next : {line_pixel(x - 1, y), line_pixel(x + 1, y),
                                                line_pixel(x, y - 1), line_pixel(x, y + 1)})
                        if (next != colour) touching[next]++;
                }
            ASSERT_FALSE(touching.empty()) << "no line";
            const auto ground =
                std::max_element(touching.begin(), touching.end(),
                                 [](const auto &a, const auto &b) { return a.second < b.second; });
            EXPECT_GE(contrast(colour, ground->first), READABLE_CONTRAST)
                << "the line on " << std::hex << ground->first;
        }
        // Names tell the empires apart.
        for (int a = 1; a < EMPIRE_SLOTS; a++)
            for (int b = a + 1; b < EMPIRE_SLOTS; b++)
                EXPECT_STRNE(c.names[a], c.names[b]) << c.palette;
    }
    settings.marks = 0;
    follow_marks_setting();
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

// Victory waits for the last computer empire, whichever it is: every other one
// gone, and then that one too.
TEST_F(EndOfAnEmpire, VictoryComesOnlyWithTheLastComputerEmpiresFall) {
    for (int last = PLAYER + 1; last < EMPIRE_SLOTS; last++) {
        SetUp();
        for (int e = PLAYER + 1; e < EMPIRE_SLOTS; e++) // empire e on star e - 1
            place_star(e - 1, "Held", 100.0f * (float)e, 300, e);
        history_start();
        watch_falls();
        for (int e = PLAYER + 1; e < EMPIRE_SLOTS; e++)
            if (e != last) stars[e - 1].owner = PLAYER;
        pass();
        EXPECT_EQ(overlay_shown(), OverlayView::none) << "empire " << last << " still stands";
        stars[last - 1].owner = PLAYER;
        pass();
        EXPECT_EQ(overlay_shown(), OverlayView::victory) << "empire " << last << " fell last";
        overlay_close();
    }
}

// A fall before a save is history when that save is loaded (here after a new
// galaxy, whose story told nothing of it); a fall after the load is news.
TEST_F(EndOfAnEmpire, AFallBeforeTheSaveIsNoNewsAfterItsLoadAndALaterOneIs) {
    struct Case {
        const char *what;
        void (*before_save)();
        void (*after_load)();
        OverlayView then; // opened by the fall after the load
        int noticed;      // bit e: computer empire e's fall shows a line then
    };
    const Case cases[] = {
        {"a computer empire, then another", [] { stars[1].owner = 1; }, [] { stars[2].owner = 1; },
         OverlayView::victory, 1 << 3},
        {"the player, then a computer empire", [] { stars[0].owner = 2; },
         [] { stars[0].owner = stars[1].owner = 3; }, OverlayView::none, 1 << 2},
        {"every computer empire, then the player",
         [] {
             stars[1].owner = 1;
             stars[2].owner = 1;
         },
         [] {
             for (int i = 0; i < 3; i++)
                 stars[i].owner = 2;
         },
         OverlayView::defeat, 0},
    };
    const InTempFolder here;
    // A key taken as the main loop takes it, the world paused.
    const auto press = [](int keycode) {
        handle_event(key_down(keycode));
        watch_falls();
    };
    for (const Case &c : cases) {
        SetUp();
        c.before_save();
        pass(); // told now
        overlay_close();
        press(ALLEGRO_KEY_N); // saves, then starts a new galaxy
        press(ALLEGRO_KEY_L);
        pass();
        EXPECT_EQ(overlay_shown(), OverlayView::none) << c.what;
        for (int e = PLAYER + 1; e < EMPIRE_SLOTS; e++)
            EXPECT_EQ(fall_notice_passes(e), 0) << c.what << ", empire " << e;
        c.after_load();
        pass();
        EXPECT_EQ(overlay_shown(), c.then) << c.what;
        for (int e = PLAYER + 1; e < EMPIRE_SLOTS; e++)
            EXPECT_EQ(fall_notice_passes(e) > 0, (c.noticed >> e & 1) != 0)
                << c.what << ", empire " << e;
    }
}

// The game's help and the replay viewer's, as the desktop draws them.
TEST(HelpView, FitsEveryDisplayAtEveryScale) {
    struct Case {
        int width, height; // screen pixels
        float scale;
    };
    const Case cases[] = {{800, 600, 1},   {800, 600, 1.25f}, {800, 600, 2},   {1366, 768, 1},
                          {1920, 1080, 1}, {3840, 2160, 1},   {3840, 2160, 2}, {3840, 2160, 4}};
    const struct {
        const char *name;
        HelpText text;
    } helps[] = {{"the game's", game_help(PageHelp::none)}, {"the replay viewer's", replay_help()}};
    for (const Case &c : cases) {
        const FontsAtScale fonts(c.scale);
        set_display_metrics(screen_scale.to_logical_size(c.width),
                            screen_scale.to_logical_size(c.height));
        for (const auto &help : helps) {
            const HelpLayout at = help_layout(help.text);
            const float width = (float)session.display_width,
                        height = (float)session.display_height;
            SCOPED_TRACE(testing::Message()
                         << help.name << " on " << c.width << "x" << c.height << " at " << c.scale);
            EXPECT_GE(at.left, 0);
            EXPECT_GE(at.top, 0);
            EXPECT_LE(at.right, width);
            EXPECT_LE(at.bottom, height);
            EXPECT_LE(at.hint_y + at.row_height, at.bottom);
            EXPECT_GT(at.size, 0.3f); // still readable
            // The widest line ends inside the panel.
            float widest = 0;
            for (std::span<const HelpLine> section : help.text.sections)
                for (const HelpLine &line : section)
                    if (line.action) widest = std::max(widest, text_width(at.font, line.action));
            EXPECT_LE(at.action_x + widest * at.size, at.right);
        }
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

// Which keys close each open view, and which the game sees as well. The
// replay viewer keeps its view whatever the key, and leaves Escape to its pass.
TEST(OverlayKeys, EachViewClosesOnItsKeysOnly) {
    enum Outcome {
        stays,      // the game sees the key; the view stays
        kept,       // the view takes the key and stays
        closes,     // the view takes the key and closes
        closes_too, // the view closes and the game sees the key as well
    };
    const OverlayView views[] = {OverlayView::standings, OverlayView::victory, OverlayView::defeat,
                                 OverlayView::help, OverlayView::replay};
    struct Row {
        const char *key_name;
        int keycode;
        Outcome in[std::size(views)];
    };
    const Row rows[] = {
        // standings, victory, defeat, help, replay
        {"Escape", ALLEGRO_KEY_ESCAPE, {closes, closes, closes, closes, stays}},
        {"the standings key", STANDINGS_KEY, {closes, closes, closes, closes, kept}},
        {"F1", HELP_KEYS[0], {closes, closes, closes, closes, kept}},
        {"H", HELP_KEYS[1], {closes, closes, closes, closes, kept}},
        {"N", ALLEGRO_KEY_N, {closes_too, closes_too, closes_too, closes_too, kept}},
        {"L", ALLEGRO_KEY_L, {closes_too, closes_too, closes_too, closes_too, kept}},
        {"S", ALLEGRO_KEY_S, {stays, stays, stays, stays, kept}},
        {"D", ALLEGRO_KEY_D, {stays, stays, stays, stays, kept}},
        {"the marks key", MARKS_KEY, {stays, stays, stays, stays, kept}},
        {"Space", ALLEGRO_KEY_SPACE, {stays, stays, stays, stays, kept}},
        {"keypad plus", ALLEGRO_KEY_PAD_PLUS, {stays, stays, stays, stays, kept}},
    };
    for (const Row &row : rows) {
        for (size_t v = 0; v < std::size(views); v++) {
            overlay_open(views[v]);
            SCOPED_TRACE(testing::Message() << row.key_name << " in view " << overlay_name());
            const bool taken = overlay_takes_event(key_down(row.keycode));
            const Outcome outcome = row.in[v];
            EXPECT_EQ(taken, outcome == kept || outcome == closes);
            EXPECT_EQ(overlay_shown(),
                      outcome == closes || outcome == closes_too ? OverlayView::none : views[v]);
        }
    }
    overlay_close();
}

} // namespace
