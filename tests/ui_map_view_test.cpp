// A galaxy laid out on a larger display, seen on a smaller one: the map is
// scaled down just enough to show every star with its body and ship count,
// and the pointer maps back onto the stars where they are drawn.
#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "game/rules.h"
#include "game/state.h"
#include "tests/ui_canvas.h"
#include "ui/draw.h"
#include "ui/interface.h"
#include "ui/main_loop.h"
#include "ui/map_view.h"
#include "ui/overlay.h"
#include "ui/screen_state.h"
#include "ui/screens.h"

namespace {

struct Size {
    int width, height;
};

void PrintTo(const Size &size, std::ostream *out) {
    *out << size.width << "x" << size.height;
}

const Size VIEWED_AT[] = {{1920, 1080}, {1366, 768}, {1280, 720}};

constexpr float SLACK = 0.01f; // pixels: the scale is a rounded quotient

// Where a star's parts land on the screen under the view: the body scaled,
// the ship count at the font's own size below it.
struct StarOnScreen {
    float x, y, reach;
    float count_half_width, count_top, count_bottom;
};

StarOnScreen on_screen(const Star &star) {
    const float k = map_view.scale;
    const float reach = (float)(star.production + 2);
    const std::string count = std::to_string(star.ships);
    const float top = k * (star.y + reach);
    return StarOnScreen{k * star.x, k * star.y,
                        k * reach,  (float)al_get_text_width(font_small, count.c_str()) / 2,
                        top,        top + (float)al_get_font_line_height(font_small)};
}

// The galaxy of a new game made on a display of the parameter's size.
class MapViewOfGalaxyMadeAt : public testing::TestWithParam<Size> {
  protected:
    void SetUp() override {
        reset_program_state();
        set_display_metrics(GetParam().width, GetParam().height);
        new_game_seeded(1700000000);
        reset_screen();
        open_new_game_screen();
        screen.top = 0; // the plain map: no tooltip, no panel
    }

    void TearDown() override { reset_interface(); }

    static void view_at(const Size &display) {
        set_display_metrics(display.width, display.height);
        fit_map_view();
    }
};

TEST_P(MapViewOfGalaxyMadeAt, SmallerDisplaysShowEveryStarWithItsCount) {
    for (const Size &display : VIEWED_AT) {
        SCOPED_TRACE(testing::Message() << "viewed at " << display.width << "x" << display.height);
        view_at(display);
        const float width = (float)display.width, height = (float)display.height;
        ASSERT_LT(map_view.scale, 1.0f);

        float widest = 0, lowest = 0; // the parts that lie farthest right and down
        for (int i = 0; i < star_count; i++) {
            const StarOnScreen s = on_screen(stars[i]);
            EXPECT_GE(s.x - s.reach, 0.0f) << i;
            EXPECT_GE(s.y - s.reach, 0.0f) << i;
            EXPECT_GE(s.x - s.count_half_width, 0.0f) << i;
            EXPECT_LE(s.x + s.reach, width + SLACK) << i;
            EXPECT_LE(s.x + s.count_half_width, width + SLACK) << i;
            EXPECT_LE(s.count_bottom, height + SLACK) << i;
            widest = std::max({widest, s.x + s.reach, s.x + s.count_half_width});
            lowest = std::max(lowest, s.count_bottom);
        }
        // The largest such scale: something touches the right or the bottom edge.
        EXPECT_TRUE(widest > width - SLACK || lowest > height - SLACK) << widest << ", " << lowest;

        // As drawn: nothing past the display's edges, every capital's disc
        // where the view puts it.
        OversizedCanvas canvas(display.width, display.height, 200);
        ASSERT_TRUE(canvas.ready());
        draw_world();
        EXPECT_EQ(canvas.drawn_outside(), 0);
        for (int e = 1; e < EMPIRE_SLOTS; e++) {
            const StarOnScreen s = on_screen(stars[empires[e].home_star]);
            unsigned char r, g, b;
            al_unmap_rgb(palette[e], &r, &g, &b);
            const int half = (int)s.reach / 2;
            EXPECT_GT(canvas.count_colour((uint32_t)r << 16 | (uint32_t)g << 8 | b, (int)s.x - half,
                                          (int)s.y - half, (int)s.x + half + 1,
                                          (int)s.y + half + 1),
                      0)
                << "capital of empire " << e;
        }
    }
}

TEST_P(MapViewOfGalaxyMadeAt, ThePointerOnADrawnStarPicksIt) {
    for (const Size &display : VIEWED_AT) {
        view_at(display);
        for (int i = 0; i < star_count; i++) {
            // A pointer reports whole pixels.
            screen.mouse_x = (float)(int)map_view.to_screen_x(stars[i].x);
            screen.mouse_y = (float)(int)map_view.to_screen_y(stars[i].y);
            EXPECT_EQ(star_under_mouse(), i)
                << "star " << i << " viewed at " << display.width << "x" << display.height;
        }
    }
}

// The tooltip is not scaled; it opens beside the star where the star is drawn.
TEST_P(MapViewOfGalaxyMadeAt, TheTooltipOfTheRightmostStarOpensBesideItsDrawnDisc) {
    int rightmost = 0;
    for (int i = 1; i < star_count; i++)
        if (stars[i].x > stars[rightmost].x) rightmost = i;
    for (const Size &display : VIEWED_AT) {
        SCOPED_TRACE(testing::Message() << "viewed at " << display.width << "x" << display.height);
        view_at(display);
        const StarOnScreen s = on_screen(stars[rightmost]);
        screen.mouse_x = (float)(int)s.x;
        screen.mouse_y = (float)(int)s.y;
        OversizedCanvas canvas(display.width, display.height, 600);
        ASSERT_TRUE(canvas.ready());
        draw_world();
        EXPECT_EQ(canvas.drawn_outside(), 0);
        // A band below its last row of text and above its rounded corners,
        // wherever the top was clamped to.
        const int top = std::min((int)s.y, 800 - (1080 - display.height));
        EXPECT_EQ(
            canvas.count_colour(0x1E3C50, (int)s.x - 490, top + 254, (int)s.x - 30, top + 260),
            460 * 6);
    }
}

// The pointer over empty space, 30 galaxy pixels right of the capital (no
// other star can lie within 20 of that point): the range line from the capital
// ends under the pointer.
TEST_P(MapViewOfGalaxyMadeAt, TheRangeLineEndsAtThePointer) {
    const Size display = VIEWED_AT[0];
    view_at(display);
    const Star &capital = stars[empires[1].home_star];
    screen.selected_source = empires[1].home_star;
    screen.top = 1;
    screen.stack[1] = SCREEN_PICK_TARGET;
    screen.mouse_x = map_view.to_screen_x(capital.x + 30);
    screen.mouse_y = map_view.to_screen_y(capital.y);
    OversizedCanvas canvas(display.width, display.height, 0);
    ASSERT_TRUE(canvas.ready());
    draw_world();
    constexpr uint32_t IN_RANGE_GREEN = 0x00FF00;
    const int y = (int)screen.mouse_y;
    const auto line_at = [&](float galaxy_x) {
        const int x = (int)map_view.to_screen_x(galaxy_x);
        return canvas.count_colour(IN_RANGE_GREEN, x, y - 2, x + 1, y + 3) > 0;
    };
    EXPECT_TRUE(line_at(capital.x + 25));
    EXPECT_FALSE(line_at(capital.x + 40));
}

TEST_P(MapViewOfGalaxyMadeAt, ItsOwnDisplayShowsItAtFullSize) {
    view_at(GetParam());
    EXPECT_EQ(map_view.scale, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Galaxies, MapViewOfGalaxyMadeAt,
                         testing::Values(Size{2560, 1440}, Size{3840, 2160}, Size{1920, 1200}),
                         [](const testing::TestParamInfo<Size> &info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// Zoomed in and panned, a whole-pixel pointer on the drawn centre of any star
// on the display picks that star; the view stays within 1 .. MAX_MAP_ZOOM and
// its picture keeps covering the display.
TEST(MapZoom, TheDrawnCentreOfEveryStarShownPicksIt) {
    struct Case {
        float factor, about_x, about_y, pan_x, pan_y;
        float zoom, left, top; // the view that results
    };
    const Case cases[] = {
        {1, 0, 0, 0, 0, 1, 0, 0},                   // the whole galaxy
        {2, 0, 0, 0, 0, 2, 0, 0},                   // about the corner: it stays put
        {2, 960, 540, 0, 0, 2, -960, -540},         // about the middle
        {2, 960, 540, 300, -200, 2, -660, -740},    // and panned
        {4, 1919, 1079, 0, 0, 4, -5757, -3237},     // the far corner, at the most
        {10, 960, 540, 0, 0, 4, -2880, -1620},      // no further than the most
        {1.25f, 400, 300, 5000, 5000, 1.25f, 0, 0}, // a pan stops at the edge
        {0.5f, 960, 540, -100, 0, 1, 0, 0},         // out past the whole galaxy
    };
    reset_program_state();
    set_display_metrics(REFERENCE_WIDTH, REFERENCE_HEIGHT);
    new_game_seeded(1700000000);
    reset_screen();
    open_new_game_screen();
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom x" << c.factor << " about " << c.about_x << ", "
                                        << c.about_y << ", panned " << c.pan_x << ", " << c.pan_y);
        fit_map_view();
        zoom_map_about(c.about_x, c.about_y, c.factor);
        pan_map(c.pan_x, c.pan_y);
        EXPECT_FLOAT_EQ(map_view.zoom, c.zoom);
        EXPECT_NEAR(map_view.left, c.left, 0.01f);
        EXPECT_NEAR(map_view.top, c.top, 0.01f);
        int shown = 0;
        for (int i = 0; i < star_count; i++) {
            const float x = map_view.to_screen_x(stars[i].x), y = map_view.to_screen_y(stars[i].y);
            if (x < 0 || y < 0 || x >= 1920 || y >= 1080) continue;
            shown += 1;
            screen.mouse_x = (float)(int)x;
            screen.mouse_y = (float)(int)y;
            EXPECT_EQ(star_under_mouse(), i) << "star " << i;
        }
        EXPECT_GT(shown, 0);
    }
    show_whole_galaxy();
    EXPECT_EQ(map_view.zoom, 1.0f);
    EXPECT_EQ(map_view.left, 0.0f);
    EXPECT_EQ(map_view.top, 0.0f);
}

// Zoomed in about the middle, the arrow keys pan the view; held long past an
// edge, the view stops exactly there on that axis and stays put on the other.
// At an edge, the galaxy's point the whole view shows at that edge of the
// display lies at that edge again.
TEST(MapZoom, ArrowKeysPanToEachEdgeAndStopThere) {
    enum Edge { kept, near, far }; // near: left or top; far: right or bottom
    struct Case {
        const char *what;
        int keys[2]; // each pressed until well past the edge; 0 for none
        Edge x, y;
    };
    const Case cases[] = {
        {"left", {ALLEGRO_KEY_LEFT, 0}, near, kept},
        {"right", {ALLEGRO_KEY_RIGHT, 0}, far, kept},
        {"top", {ALLEGRO_KEY_UP, 0}, kept, near},
        {"bottom", {ALLEGRO_KEY_DOWN, 0}, kept, far},
        {"top left", {ALLEGRO_KEY_UP, ALLEGRO_KEY_LEFT}, near, near},
        {"bottom right", {ALLEGRO_KEY_DOWN, ALLEGRO_KEY_RIGHT}, far, far},
        {"top right", {ALLEGRO_KEY_UP, ALLEGRO_KEY_RIGHT}, far, near},
        {"bottom left", {ALLEGRO_KEY_DOWN, ALLEGRO_KEY_LEFT}, near, far},
    };
    reset_program_state();
    reset_screen();
    set_display_metrics(REFERENCE_WIDTH, REFERENCE_HEIGHT); // wider than tall
    new_game_seeded(1700000000);
    open_new_game_screen();
    overlay_close();
    fit_map_view();
    const MapView whole = map_view;
    const float width = (float)session.display_width, height = (float)session.display_height;
    // Enough presses to cross the most zoomed picture twice.
    const int presses = 2 * (int)(MAX_MAP_ZOOM / MAP_PAN_STEP);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        fit_map_view();
        zoom_map_about(width / 2, height / 2, MAX_MAP_ZOOM);
        const MapView middle = map_view;
        for (int key : c.keys)
            for (int k = 0; key != 0 && k < presses; k++) {
                ALLEGRO_EVENT e{};
                e.type = ALLEGRO_EVENT_KEY_DOWN;
                e.keyboard.keycode = key;
                handle_event(e);
            }
        EXPECT_FLOAT_EQ(map_view.zoom, middle.zoom);
        switch (c.x) {
        case kept:
            EXPECT_EQ(map_view.left, middle.left);
            break;
        case near:
            EXPECT_EQ(map_view.to_screen_x(whole.to_galaxy_x(0)), 0);
            break;
        case far:
            EXPECT_FLOAT_EQ(map_view.to_screen_x(whole.to_galaxy_x(width)), width);
            break;
        }
        switch (c.y) {
        case kept:
            EXPECT_EQ(map_view.top, middle.top);
            break;
        case near:
            EXPECT_EQ(map_view.to_screen_y(whole.to_galaxy_y(0)), 0);
            break;
        case far:
            EXPECT_FLOAT_EQ(map_view.to_screen_y(whole.to_galaxy_y(height)), height);
            break;
        }
    }
    reset_interface();
}

} // namespace
