// The boxes that open beside a star (the dispatch panel, the standing-order
// panel and the tooltip) on displays of fewer than 1080 lines, down to a
// phone's: wholly on the display, scaled down where they must be, with the
// panel's controls where the drawing put the panel; and, for a finger, every
// dispatch control a finger tall, picked where it is drawn.
#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "game/rules.h"
#include "game/state.h"
#include "tests/ui_canvas.h"
#include "tests/ui_world.h"
#include "ui/box_placement.h"
#include "ui/dispatch_layout.h"
#include "ui/draw.h"
#include "ui/interface.h"
#include "ui/map_view.h"
#include "ui/panel_parts.h"
#include "ui/screen_state.h"
#include "ui/screens.h"

namespace {

constexpr uint32_t BOX_COLOUR = 0x1E3C50; // 30, 60, 80: tooltip and panel background

TEST(BoxBeside, FollowsTheStarAndStaysOnTheDisplay) {
    struct Case {
        int width, height;
        float x, y;
        int lowest_top;
        int left, top;
        const char *why;
    };
    const Case cases[] = {
        {1920, 1080, 300, 900, 530, 320, 530, "the display the boxes were laid out for"},
        {1920, 1080, 1500, 200, 800, 1000, 200, "right half: the box opens to the left"},
        {1366, 768, 300, 700, 530, 320, 218, "312 lines short: the lowest top 312 higher"},
        {1366, 768, 1300, 700, 800, 800, 488, "the tooltip's lowest top"},
        {1366, 768, 300, 150, 530, 320, 150, "a high star keeps the box level with it"},
        {1280, 720, 300, 700, 640, 320, 280, "the standing-order panel's lowest top"},
        {1920, 400, 300, 350, 530, 314, 0, "shorter than the box: scaled to 400/550, from the top"},
        {800, 1080, 390, 500, 530, 320, 500, "narrow: kept within 0 .. width - 480"},
        {800, 1080, 410, 500, 530, 0, 500, "narrow, right half: never left of 0"},
        {390, 804, 100, 700, 530, 0, 357, "a phone: the panel at 390/480, ending 8 lines up"},
        {844, 350, 700, 300, 530, 382, 0, "a phone turned: the panel at 350/550, from the top"},
    };
    for (const Case &c : cases) {
        clear_world_for_ui_test();
        set_display_metrics(c.width, c.height);
        place_star(0, "Mira", c.x, c.y, 2);
        const BoxCorner corner = box_beside(0, c.lowest_top);
        EXPECT_EQ(corner.left, c.left) << c.why;
        EXPECT_EQ(corner.top, c.top) << c.why;
    }
}

struct SmallDisplay {
    int width, height;
    float finger = 0; // display pixels a fingertip covers, 0 = a mouse
    float least = 0;  // display pixels every dispatch control reaches
};

void PrintTo(const SmallDisplay &d, std::ostream *out) {
    *out << d.width << "x" << d.height << " finger " << d.finger;
}

// A new game made on the display itself; boxes are opened beside its lowest
// and its rightmost star, from the player's capital.
class BoxesOnSmallDisplay : public testing::TestWithParam<SmallDisplay> {
  protected:
    static constexpr int MARGIN = 600; // more than a box's width: a box past the edge shows whole

    void SetUp() override {
        reset_program_state();
        set_display_metrics(GetParam().width, GetParam().height);
        new_game_seeded(1700000000);
        reset_screen();
        open_new_game_screen();
        fit_map_view();
        lowest_ = rightmost_ = 0;
        for (int i = 1; i < star_count; i++) {
            if (stars[i].y > stars[lowest_].y) lowest_ = i;
            if (stars[i].x > stars[rightmost_].x) rightmost_ = i;
        }
        screen.selected_source = empires[1].home_star;
        screen.finger_size = GetParam().finger;
    }

    void TearDown() override { reset_interface(); }

    // The top of the stack as the box's state opens it, above the paused map.
    static void open_beside(int state, int star) {
        screen.top = 1;
        screen.stack[1] = SCREEN_PAUSED;
        if (state == SCREEN_PAUSED) { // the tooltip: the pointer on the star's disc
            screen.mouse_x = map_view.to_screen_x(stars[star].x);
            screen.mouse_y = map_view.to_screen_y(stars[star].y);
        } else {
            screen.selected_target = star;
            screen_push(state);
        }
    }

    int lowest_ = 0, rightmost_ = 0;
};

TEST_P(BoxesOnSmallDisplay, EveryBoxBesideTheLowestAndRightmostStarIsWhollyOnTheDisplay) {
    const int width = GetParam().width, height = GetParam().height;
    struct Box {
        const char *name;
        int state;
        long least_pixels; // of the box colour, so that the box is there at all
    };
    const Box boxes[] = {
        {"dispatch panel", SCREEN_DISPATCH, 40000},
        {"standing-order panel", SCREEN_ORDER, 40000},
        {"tooltip", SCREEN_PAUSED, 20000},
    };
    for (const Box &box : boxes) {
        for (int star : {lowest_, rightmost_}) {
            SCOPED_TRACE(testing::Message() << box.name << " beside star " << star << " at "
                                            << stars[star].x << ", " << stars[star].y);
            open_beside(box.state, star);
            OversizedCanvas canvas(width, height, MARGIN);
            ASSERT_TRUE(canvas.ready());
            draw_world();
            EXPECT_GE(canvas.count_colour(BOX_COLOUR, 0, 0, width, height), box.least_pixels);
            EXPECT_EQ(canvas.drawn_outside(), 0);
        }
    }
}

TEST_P(BoxesOnSmallDisplay, SendAtTheStoredOriginSendsFromAPanelBesideTheLowestStar) {
    const int width = GetParam().width, height = GetParam().height;
    const int source = screen.selected_source;
    const int ships_before = stars[source].ships;
    open_beside(SCREEN_DISPATCH, lowest_);
    {
        OversizedCanvas canvas(width, height, 0);
        draw_world(); // stores the origin the release is judged by
    }
    screen.dispatch_amount = 7;
    screen.mouse_released = 1;
    const PanelArea &send = DISPATCH_PANEL[DISPATCH_SEND];
    open_panel_point((send.left + send.right) / 2, (send.top + send.bottom) / 2, &screen.release_x,
                     &screen.release_y);
    ASSERT_LT(screen.release_y, (float)height);
    screen_update();

    EXPECT_EQ(screen.top, 1) << "the panel closes";
    EXPECT_EQ(stars[source].ships, ships_before - 7);
    ASSERT_EQ(fleet_high, 0);
    EXPECT_EQ(fleets[0].owner, 1);
    EXPECT_EQ(fleets[0].ships, 7);
    EXPECT_EQ(fleets[0].target_star, lowest_);
}

// Each control of the dispatch panel is on the display, at least a finger
// tall when a finger points, and a release on its drawn centre reaches it.
TEST_P(BoxesOnSmallDisplay, EveryDispatchControlIsPickedWhereItIsDrawn) {
    const SmallDisplay display = GetParam();
    open_beside(SCREEN_DISPATCH, lowest_);
    {
        OversizedCanvas canvas(display.width, display.height, 0);
        draw_world(); // stores the origin releases are judged by
    }
    std::vector<PanelArea> controls(std::begin(DISPATCH_PANEL), std::end(DISPATCH_PANEL));
    controls.erase(controls.begin() + DISPATCH_BUTTON_ROW); // the whole row's width, no control
    controls.push_back(DISPATCH_MINUS);
    controls.push_back(DISPATCH_PLUS);
    for (const PanelArea &control : controls) {
        SCOPED_TRACE(testing::Message()
                     << "the control at " << control.left << ", " << control.top);
        float left, top, right, bottom;
        open_panel_point(control.left, control.top, &left, &top);
        open_panel_point(control.right, control.bottom, &right, &bottom);
        EXPECT_GE(left, 0);
        EXPECT_GE(top, 0);
        EXPECT_LE(right, (float)display.width);
        EXPECT_LE(bottom, (float)display.height);
        EXPECT_GE(bottom - top, display.least);
        const PanelPoint picked = dispatch_point_under((left + right) / 2, (top + bottom) / 2);
        EXPECT_NEAR(picked.x, (control.left + control.right) / 2, 0.01f);
        EXPECT_NEAR(picked.y, (control.top + control.bottom) / 2, 0.01f);
    }
}

// The phone's cases with a finger: upright, turned (two columns), and a
// galaxy made upright shown turned, where 28 CSS pixels are 64 of its
// display: there the display's width leaves the close box and the ship count
// 32 display pixels, and the thin rows grow to match them at least.
INSTANTIATE_TEST_SUITE_P(Displays, BoxesOnSmallDisplay,
                         testing::Values(SmallDisplay{1366, 768}, SmallDisplay{1280, 720},
                                         SmallDisplay{390, 804}, SmallDisplay{844, 350},
                                         SmallDisplay{390, 804, 28, 28},
                                         SmallDisplay{844, 350, 28, 28},
                                         SmallDisplay{390, 804, 64, 32}),
                         [](const testing::TestParamInfo<SmallDisplay> &info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height) + "_finger" +
                                    std::to_string((int)info.param.finger);
                         });

} // namespace
