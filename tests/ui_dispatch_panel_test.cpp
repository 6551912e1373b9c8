// The fleet dispatch panel: keys, held controls, release areas, sends and drawing.
#include <climits>
#include <string>

#include "tests/ui_panel_fixture.h"

namespace {

class DispatchPanel : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        open_panel(SCREEN_DISPATCH);
        screen.retreat_allowed = 1;
    }

    static int fleets_in_flight() {
        int n = 0;
        for (int f = 0; f <= fleet_high; f++)
            n += fleets[f].owner != 0;
        return n;
    }
};

TEST_F(DispatchPanel, KeypadDigitsBuildTheAmountWithinTheSourceShips) {
    struct Step {
        int key;
        float amount;
    };
    const Step steps[] = {
        {ALLEGRO_KEY_PAD_5, 5}, {ALLEGRO_KEY_PAD_7, 57},    {ALLEGRO_KEY_PAD_0, 57},
        {ALLEGRO_KEY_5, 57},    {ALLEGRO_KEY_BACKSPACE, 5}, {ALLEGRO_KEY_BACKSPACE, 0},
        {ALLEGRO_KEY_PAD_9, 9}, {ALLEGRO_KEY_ENTER, 0},
    };
    stars[SOURCE].ships = 57;
    for (const Step &step : steps) {
        press_key(step.key);
        EXPECT_EQ(screen.dispatch_amount, step.amount) << "after key " << step.key;
    }
    EXPECT_TRUE(panel_closed()); // ENTER sent the 9
    EXPECT_EQ(stars[SOURCE].ships, 48);
}

// Kept on purpose: see CONTRIBUTING.
TEST_F(DispatchPanel, EachKeypadDigitPrintsKeycodeThenDigit) {
    testing::internal::CaptureStdout();
    press_key(ALLEGRO_KEY_PAD_7);
    press_key(ALLEGRO_KEY_PAD_0); // refused, still traced
    press_key(ALLEGRO_KEY_BACKSPACE);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "key pressed 44\n7\nkey pressed 37\n0\n");
}

TEST_F(DispatchPanel, EnterSendsOnlyAnAmountTheSourceHolds) {
    struct Case {
        float amount;
        int ships;
        bool sent;
        int fleet_ships; // when sent
        int ships_left;
        float amount_after;
    };
    const Case cases[] = {
        {0.5f, 57, false, 0, 57, 0.5f}, // below 1: nothing
        {60, 57, false, 0, 57, 0},      // more than the source holds: reset
        {57, 57, true, 57, 0, 0},
        {14.1f, 47, true, 14, 32, 0}, // the fleet gets the whole part, the debit the full value
    };
    for (const Case &c : cases) {
        SetUp();
        stars[SOURCE].ships = c.ships;
        screen.dispatch_amount = c.amount;
        press_key(ALLEGRO_KEY_ENTER);
        EXPECT_EQ(fleets_in_flight(), c.sent ? 1 : 0) << c.amount;
        if (c.sent) {
            EXPECT_EQ(fleets[0].ships, c.fleet_ships) << c.amount;
        }
        EXPECT_EQ(stars[SOURCE].ships, c.ships_left) << c.amount;
        EXPECT_EQ(screen.dispatch_amount, c.amount_after) << c.amount;
        EXPECT_EQ(panel_closed(), c.sent) << c.amount;
    }
}

TEST_F(DispatchPanel, SendCreatesThePlayersFleetAndDebitsTheSource) {
    stars[SOURCE].ships = 57;
    screen.dispatch_amount = 20;
    screen.retreat_allowed = 0;
    release(400, 500); // "Send"
    const Fleet &fleet = fleets[0];
    EXPECT_EQ(fleet.owner, 1);
    EXPECT_EQ(fleet.ships, 20);
    EXPECT_EQ(fleet.target_star, TARGET);
    EXPECT_EQ(fleet.x, 300);
    EXPECT_EQ(fleet.y, 300);
    EXPECT_EQ(fleet.target_x, 700);
    EXPECT_EQ(fleet.target_y, 400);
    EXPECT_EQ(fleet.retreat_flag, 0);
    EXPECT_EQ(launch_count, 1);
    EXPECT_EQ(stars[SOURCE].ships, 37);
    EXPECT_EQ(screen.dispatch_amount, 0);
    EXPECT_TRUE(panel_closed());
}

// Kept on purpose: see CONTRIBUTING.
TEST_F(DispatchPanel, SendTruncatesTheAmountFirstUnlikeEnter) {
    stars[SOURCE].ships = 47;
    release(51 + 43 * 2 + 5, 390); // 30 %: 14.1 ships
    EXPECT_FLOAT_EQ(screen.dispatch_amount, 14.1f);
    release(400, 500); // "Send": the release drops the fraction first
    EXPECT_EQ(fleets[0].ships, 14);
    EXPECT_EQ(stars[SOURCE].ships, 33);
}

TEST_F(DispatchPanel, AnyReleaseDropsTheFraction) {
    screen.dispatch_amount = 12.7f;
    release(-300, -300); // outside every control
    EXPECT_EQ(screen.dispatch_amount, 12);
    EXPECT_TRUE(panel_open(SCREEN_DISPATCH));
}

// What a release did, for the table of release areas below.
struct Outcome {
    float amount;
    bool open;
    int fleet_ships; // -1: no fleet
    int retreat, box, bar;
    bool operator==(const Outcome &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Outcome &o) {
    return out << "{amount " << o.amount << ", open " << o.open << ", fleet " << o.fleet_ships
               << ", retreat " << o.retreat << ", box " << o.box << ", bar " << o.bar << "}";
}

TEST_F(DispatchPanel, ReleaseAreasAndTheirBounds) {
    // 200 ships against 20, amount 12: every control leaves a different trace.
    const Outcome none{12, true, -1, 1, 0, 0};
    const Outcome send{0, false, 12, 1, 0, 0};
    const Outcome kill{0, false, 24, 1, 0, 0};
    const Outcome chase{0, false, 30, 1, 0, 0};
    const Outcome retreat{12, true, -1, 0, 0, 0};
    const Outcome closed{12, false, -1, 1, 0, 0};
    const Outcome all{0, false, 200, 1, 0, 0};
    auto digit = [](int d) { return Outcome{120.0f + d, true, -1, 1, 0, 0}; };
    auto amount = [](float a) { return Outcome{a, true, -1, 1, 0, 0}; };
    const Outcome box{12, true, -1, 1, 1, 0};
    const Outcome bar{12, true, -1, 1, 0, 1};
    struct Case {
        float x, y;
        Outcome expected;
    };
    const Case cases[] = {
        // "Send" (380, 469) x (490, 532); the rest of the row does nothing
        {381, 491, send},
        {468, 531, send},
        {380, 500, none},
        {469, 500, none},
        {400, 490, none},
        {400, 532, none},
        // "Kill" (10, 64)
        {11, 500, kill},
        {63, 500, kill},
        {10, 500, none},
        {64, 500, none},
        // "Chase" (70, 180)
        {71, 500, chase},
        {179, 500, chase},
        {70, 500, none},
        {180, 500, none},
        // "No Retreat" (186, 372)
        {187, 500, retreat},
        {371, 500, retreat},
        {186, 500, none},
        {372, 500, none},
        // close box (435, 475) x (4, 44)
        {436, 5, closed},
        {474, 43, closed},
        {435, 20, none},
        {475, 20, none},
        {450, 4, none},
        {450, 44, none},
        // source ship count (10, 200) x (80, 120)
        {11, 81, all},
        {199, 119, all},
        {10, 100, none},
        {200, 100, none},
        {100, 80, none},
        {100, 120, none},
        // digit row (10, 459) x (201, 281): cells 45 px wide from x = 16
        {171, 240, digit(3)},
        {12, 240, digit(0)},
        {11, 202, digit(0)},
        {60, 240, digit(0)},
        {61, 240, digit(1)},
        {458, 280, digit(9)},
        {10, 240, none},
        {459, 240, none},
        {100, 201, none},
        {100, 281, none},
        // percentage buttons [49, 469] x [377, 410]: button k on [51 + 43k, 81 + 43k)
        {49, 377, amount(20)},
        {50, 400, amount(20)},
        {80, 410, amount(20)},
        {81, 400, none},
        {85, 400, none},
        {93, 400, none},
        {94, 400, amount(40)},
        {467, 400, amount(200)},
        {468, 400, none},
        {469, 400, none},
        {48, 400, none},
        {100, 376, none},
        {100, 411, none},
        // bar [51, 469] x [420, 442]
        {51, 420, amount(0)},
        {260, 430, amount(100)},
        {469, 442, amount(200)},
        {50, 430, none},
        {470, 430, none},
        {100, 419, none},
        {100, 443, none},
        // check boxes (12, 38) and (176, 202) x (454, 480)
        {13, 455, box},
        {37, 479, box},
        {12, 460, none},
        {38, 460, none},
        {20, 454, none},
        {20, 480, none},
        {177, 455, bar},
        {201, 479, bar},
        {176, 460, none},
        {202, 460, none},
        // "Clear" (338, 400) and the backspace key (426, 468) x (454, 480)
        {339, 455, amount(0)},
        {399, 479, amount(0)},
        {338, 460, none},
        {400, 460, none},
        {427, 455, amount(1)},
        {467, 479, amount(1)},
        {426, 460, none},
        {468, 460, none},
    };
    for (const Case &c : cases) {
        SetUp();
        stars[SOURCE].ships = 200;
        stars[TARGET].ships = 20;
        screen.dispatch_amount = 12;
        release(c.x, c.y);
        const Outcome got{screen.dispatch_amount,
                          panel_open(SCREEN_DISPATCH),
                          fleets[0].owner ? fleets[0].ships : -1,
                          screen.retreat_allowed,
                          instant_box,
                          instant_bar};
        EXPECT_EQ(got, c.expected) << "release at (" << c.x << ", " << c.y << ")";
        EXPECT_EQ(screen.mouse_released, 0);
    }
}

TEST_F(DispatchPanel, KillAndChaseNeedTheirMargin) {
    struct Case {
        float x; // inside "Kill" or "Chase"
        int source_ships, target_ships;
        int fleet_ships; // -1: nothing sent
        int ships_left;
    };
    const float KILL = 30, CHASE = 100;
    const Case cases[] = {
        {KILL, 121, 100, 120, 1},  {KILL, 120, 100, -1, 120},
        {CHASE, 151, 100, 150, 1}, {CHASE, 150, 100, -1, 150},
        {KILL, 57, 0, 0, 57},      {CHASE, 57, 0, 0, 57}, // an empty target: a fleet of 0
    };
    for (const Case &c : cases) {
        SetUp();
        stars[SOURCE].ships = c.source_ships;
        stars[TARGET].ships = c.target_ships;
        release(c.x, 500);
        const bool sent = c.fleet_ships >= 0;
        EXPECT_EQ(fleets_in_flight(), sent ? 1 : 0) << c.source_ships << " vs " << c.target_ships;
        if (sent) {
            EXPECT_EQ(fleets[0].ships, c.fleet_ships);
        }
        EXPECT_EQ(stars[SOURCE].ships, c.ships_left);
        EXPECT_EQ(panel_closed(), sent);
    }
}

TEST_F(DispatchPanel, InstantOptionsSendAtOnce) {
    stars[SOURCE].ships = 5;
    instant_box = 1;
    release(60, 390); // 10 %: half a ship
    EXPECT_EQ(fleets[0].owner, 1);
    EXPECT_EQ(fleets[0].ships, 0);
    EXPECT_EQ(stars[SOURCE].ships, 4);
    EXPECT_TRUE(panel_closed());

    SetUp();
    instant_bar = 1;
    release(51, 430); // the bar's left end
    EXPECT_EQ(fleets[0].owner, 1);
    EXPECT_EQ(fleets[0].ships, 0);
    EXPECT_EQ(stars[SOURCE].ships, 57);
    EXPECT_TRUE(panel_closed());
}

TEST_F(DispatchPanel, HeldMinusAndPlusFollowThePressPosition) {
    struct Case {
        float x, y;
        int ships; // a step is ships / 2000
        float before, after;
    };
    const Case cases[] = {
        {10, 418, 2000, 5, 4},
        {23, 444, 2000, 5, 4},
        {24, 430, 2000, 5, 5},
        {9, 430, 2000, 5, 5},
        {17, 417, 2000, 5, 5},
        {17, 445, 2000, 5, 5},
        {17, 430, 2000, 0.5f, 0.5f},
        {17, 430, 4000, 1, 0}, // never below 0
        {29, 418, 2000, 5, 6},
        {42, 444, 2000, 5, 6},
        {28, 430, 2000, 5, 5},
        {43, 430, 2000, 5, 5},
        {35, 417, 2000, 5, 5},
        {35, 445, 2000, 5, 5},
        {35, 430, 2000, 1999.5f, 2000.5f}, // the last step may pass the ship count
        {35, 430, 2000, 2000.5f, 2000.5f},
    };
    for (const Case &c : cases) {
        SetUp();
        stars[SOURCE].ships = c.ships;
        screen.dispatch_amount = c.before;
        screen.mouse_held = 1;
        screen.press_x = (float)screen.panel_x + c.x;
        screen.press_y = (float)screen.panel_y + c.y;
        screen.mouse_x = screen.mouse_y = 0; // the pointer has left the button since
        dispatch_panel_input();
        EXPECT_EQ(screen.dispatch_amount, c.after) << "press at (" << c.x << ", " << c.y << ")";
    }
}

TEST_F(DispatchPanel, OneInputPerPassKeyFirst) {
    screen.mouse_held = 1;
    screen.press_x = (float)screen.panel_x + 35;
    screen.press_y = (float)screen.panel_y + 430;
    screen.key_code = ALLEGRO_KEY_PAD_3;
    testing::internal::CaptureStdout();
    dispatch_panel_input();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(screen.dispatch_amount, 3); // no plus step in the same pass
}

TEST_F(DispatchPanel, LosingTheSourceClosesWithoutSending) {
    stars[SOURCE].owner = 2;
    screen.dispatch_amount = 9;
    screen.mouse_held = 1;
    screen.key_code = ALLEGRO_KEY_ENTER;
    dispatch_panel_input();
    EXPECT_TRUE(panel_closed());
    EXPECT_EQ(fleets_in_flight(), 0);
    EXPECT_EQ(screen.mouse_held, 0);
    EXPECT_EQ(screen.dispatch_amount, 9);
}

TEST_F(DispatchPanel, CloseBoxKeepsTheAmount) {
    screen.dispatch_amount = 33;
    release(455, 20);
    EXPECT_TRUE(panel_closed());
    EXPECT_EQ(screen.dispatch_amount, 33);
}

TEST_F(DispatchPanel, FullFleetTableRefusesTheSendAndKeepsTheShips) {
    for (int f = 0; f < FLEET_SLOTS; f++)
        fleets[f].owner = 2;
    fleet_high = FLEET_SLOTS - 1;
    screen.dispatch_amount = 10;
    press_key(ALLEGRO_KEY_ENTER);
    EXPECT_EQ(stars[SOURCE].ships, 57);
    EXPECT_EQ(screen.dispatch_amount, 10);
    EXPECT_TRUE(panel_open(SCREEN_DISPATCH));
    EXPECT_EQ(launch_count, 0);

    fleets[1234].owner = 0; // one slot comes free
    press_key(ALLEGRO_KEY_ENTER);
    EXPECT_EQ(fleets[1234].owner, 1);
    EXPECT_EQ(fleets[1234].ships, 10);
    EXPECT_EQ(stars[SOURCE].ships, 47);
    EXPECT_TRUE(panel_closed());
}

TEST_F(DispatchPanel, HugeShipCountsSaturateInsteadOfOverflowing) {
    // INT_MAX rounds up to 2^31 as a float, one past the int range.
    stars[SOURCE].ships = INT_MAX;
    release(100, 100); // the source's ship count: everything
    EXPECT_EQ(fleets[0].ships, INT_MAX);
    EXPECT_EQ(stars[SOURCE].ships, 0);

    SetUp();
    stars[SOURCE].ships = INT_MAX - 40; // also rounds to 2^31
    screen.dispatch_amount = 1;
    press_key(ALLEGRO_KEY_ENTER);
    EXPECT_EQ(fleets[0].ships, 1);
    EXPECT_EQ(stars[SOURCE].ships, INT_MAX); // 2^31 - 1 is 2^31 again as a float
}

// Drawing

class DispatchDrawing : public DispatchPanel {
  protected:
    void SetUp() override {
        DispatchPanel::SetUp();
        make_canvas();
    }

    // Pixels of a colour inside button b (0 "Kill" .. 3 "Send") of the measured row.
    static int button_pixels(int b, Rgb colour) {
        const char *const labels[] = {"Kill", "Chase", "No Retreat", "Send"};
        int left = 10;
        for (int i = 0; i < b; i++)
            left += al_get_text_width(font_large, labels[i]) + 8;
        const int width = al_get_text_width(font_large, labels[b]);
        return count(colour, left, 490, left + width, 490 + al_get_font_line_height(font_large));
    }
};

TEST_F(DispatchDrawing, OriginBesideTheTargetAndClamped) {
    struct Case {
        float x, y;
        int panel_x, panel_y;
    };
    const Case cases[] = {
        {700, 400, 720, 400},   {959, 400, 979, 400}, {960, 400, 460, 400},
        {1500, 530, 1000, 530}, {300, 531, 320, 530}, {1900, 1070, 1400, 530},
    };
    for (const Case &c : cases) {
        stars[TARGET].x = c.x;
        stars[TARGET].y = c.y;
        al_clear_to_color(al_map_rgb(255, 255, 255));
        draw_dispatch_panel();
        EXPECT_EQ(screen.panel_x, c.panel_x) << c.x << ", " << c.y;
        EXPECT_EQ(screen.panel_y, c.panel_y) << c.x << ", " << c.y;
        EXPECT_EQ(at(5, 250), rgb(PANEL_BG));
        EXPECT_EQ(at(20, 536), rgb(PANEL_BG));
        EXPECT_EQ(at(-2, 250), WHITE);
        EXPECT_EQ(at(20, 541), WHITE);
        EXPECT_EQ(at(481, 250), WHITE);
    }
}

TEST_F(DispatchDrawing, KillAndChaseShowTheirMarginInColour) {
    const Rgb accent = rgb(PANEL_ACCENT), green = rgb(PANEL_GREEN), red = rgb(PANEL_RED);
    struct Case {
        int source_ships, target_ships, target_owner;
        Rgb kill, chase;
    };
    const Case cases[] = {
        {121, 100, 2, green, red}, {120, 100, 2, red, red},       {151, 100, 2, green, green},
        {150, 100, 2, green, red}, {500, 100, 1, accent, accent}, {500, 100, 0, accent, accent},
    };
    for (const Case &c : cases) {
        stars[SOURCE].ships = c.source_ships;
        stars[TARGET].ships = c.target_ships;
        stars[TARGET].owner = c.target_owner;
        draw_dispatch_panel();
        for (int b = 0; b < 2; b++) {
            const Rgb expected = b == 0 ? c.kill : c.chase;
            const std::string what = std::string(b == 0 ? "Kill" : "Chase") + " with " +
                                     std::to_string(c.source_ships) + " vs owner " +
                                     std::to_string(c.target_owner);
            EXPECT_GT(button_pixels(b, expected), 20) << what;
            for (const Rgb other : {accent, green, red}) {
                if (!(other == expected)) {
                    EXPECT_EQ(button_pixels(b, other), 0) << what;
                }
            }
        }
    }
}

TEST_F(DispatchDrawing, NoRetreatIsRedOnlyWhenOffAgainstAnotherEmpire) {
    const Rgb accent = rgb(PANEL_ACCENT), red = rgb(PANEL_RED);
    struct Case {
        int target_owner, retreat;
        Rgb colour;
    };
    const Case cases[] = {{2, 0, red}, {2, 1, accent}, {0, 0, red}, {1, 0, accent}};
    for (const Case &c : cases) {
        stars[TARGET].owner = c.target_owner;
        screen.retreat_allowed = c.retreat;
        draw_dispatch_panel();
        EXPECT_GT(button_pixels(2, c.colour), 20) << c.target_owner << "/" << c.retreat;
        EXPECT_EQ(button_pixels(2, c.colour == red ? accent : red), 0);
    }
}

TEST_F(DispatchDrawing, CheckMarksFollowTheOptions) {
    const Rgb dark = rgb(PANEL_DARK), accent = rgb(PANEL_ACCENT);
    for (int on = 0; on <= 1; on++) {
        instant_box = instant_bar = on;
        draw_dispatch_panel();
        EXPECT_EQ(at(25, 467), on ? dark : accent);
        EXPECT_EQ(at(188, 467), on ? dark : accent);
        EXPECT_EQ(at(196, 467), accent); // the second mark is 12 px wide
        EXPECT_EQ(at(14, 456), accent);
    }
}

TEST_F(DispatchDrawing, BarFill) {
    const Rgb dark = rgb(PANEL_DARK), accent = rgb(PANEL_ACCENT);
    struct Case {
        int ships;
        float amount;
        int auto_pilot;
        int x;
        Rgb colour;
    };
    const Case cases[] = {
        {100, 50, 0, 250, accent},  {100, 50, 0, 270, dark},  // fill ends at 51 + 209
        {100, 50, 1, 250, dark},    {100, 0.5f, 0, 52, dark}, // hidden
        {0, 5, 0, 466, accent},                               // no ships: to the right end
        {100, 200, 0, 480, accent},                           // past the bar, not clamped
    };
    for (const Case &c : cases) {
        al_clear_to_color(al_map_rgb(255, 255, 255));
        stars[SOURCE].ships = c.ships;
        screen.dispatch_amount = c.amount;
        autopilot = c.auto_pilot;
        draw_dispatch_panel();
        EXPECT_EQ(at(c.x, 431), c.colour)
            << c.ships << " ships, amount " << c.amount << ", x " << c.x;
    }
}

} // namespace
