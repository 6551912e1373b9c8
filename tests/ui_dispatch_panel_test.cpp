// The fleet dispatch panel: keys, held controls, release areas, sends and drawing.
#include <climits>
#include <string>
#include <vector>

#include "tests/ui_panel_fixture.h"

namespace {

// Table-driven tests call SetUp() again for each row, because a send leaves a fleet in the table,
// a debited source and a closed panel behind, and the next row would start from those.
class DispatchPanel : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        open_panel(SCREEN_DISPATCH);
        screen.retreat_allowed = 1;
    }

    // Owner 0 marks a free slot. With fleet_high at -1 the loop does not run and the answer is 0.
    static int fleets_in_flight() {
        int n = 0;
        for (int f = 0; f <= fleet_high; f++)
            n += fleets[f].owner != 0;
        return n;
    }
};

// The steps run on one open panel with no reset between them, so each expected amount builds on
// the one before: 5, then 5 * 10 + 7 = 57, then 570 is refused because the source holds 57.
// Backspace cuts the last digit, 57 to 5 to 0.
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
    // Capturing has to start before the first key. The 0 is refused because 70 is more than the 57
    // ships the fixture gives, and Backspace adds nothing to the expected text.
    testing::internal::CaptureStdout();
    press_key(ALLEGRO_KEY_PAD_7);
    press_key(ALLEGRO_KEY_PAD_0); // refused, still traced
    press_key(ALLEGRO_KEY_BACKSPACE);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "key pressed 44\n7\nkey pressed 37\n0\n");
}

// Enter compares the amount with the source's ships, then does nothing, resets the amount or
// sends. In the 14.1 row the fleet takes 14 while the source is left with 47 - 14.1 = 32.9, cut to
// 32.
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
    release_on(DISPATCH_PANEL[DISPATCH_SEND]);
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
    // Cell 2, counted from 0, gives (2 + 1) * 10 %. The fraction survives this release because the
    // cut comes before the control acts.
    release(PERCENT_CELLS_LEFT + PERCENT_PITCH * 2 + 5, 390); // 30 %: 14.1 ships
    EXPECT_FLOAT_EQ(screen.dispatch_amount, 14.1f);
    release_on(DISPATCH_PANEL[DISPATCH_SEND]); // the release drops the fraction first
    EXPECT_EQ(fleets[0].ships, 14);
    // 47 - 14 = 33, one more than the 32 that Enter leaves from the same 14.1.
    EXPECT_EQ(stars[SOURCE].ships, 33);
}

// The cut happens even when the release hits nothing. Fractions built up by percentages or held
// steps therefore last only until the next release.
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

// Lets a failed EXPECT_EQ print the fields by name; without it GoogleTest would show raw bytes. It
// has to stand in the namespace of Outcome to be found by argument-dependent lookup.
std::ostream &operator<<(std::ostream &out, const Outcome &o) {
    return out << "{amount " << o.amount << ", open " << o.open << ", fleet " << o.fleet_ships
               << ", retreat " << o.retreat << ", box " << o.box << ", bar " << o.bar << "}";
}

// Builds a list of release points with the outcome expected of each, then runs them one by one on
// a freshly opened panel. The general loop tries the edges of the areas; the cases after it cover
// the digit, percentage and bar areas, where the result depends on x.
TEST_F(DispatchPanel, ReleaseAreasAndTheirBounds) {
    // 200 ships against 20, amount 12: every control leaves a different trace.
    const Outcome none{12, true, -1, 1, 0, 0};
    // A send empties the amount and closes the panel. Kill ignores the 12 and takes 20 * 1.2 = 24
    // ships, Chase takes 20 * 1.5 = 30.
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
    // What a release just inside each area does (for the bounded percentage
    // row and bar, on its top-left corner); on any bound of a strict area, or
    // just outside an inclusive one, nothing.
    const Outcome inside[DISPATCH_CONTROLS] = {
        send,     kill,       chase,     retreat, none, closed,    all,
        digit(0), amount(20), amount(0), box,     bar,  amount(0), amount(1),
    };
    std::vector<Case> cases;
    // inside[] is read by the control's number, so its order has to follow the DISPATCH_
    // constants. The button row's entry goes unread because of the skip.
    for (int control = 0; control < DISPATCH_CONTROLS; control++) {
        if (control == DISPATCH_BUTTON_ROW) continue; // unbounded across
        const PanelArea &a = DISPATCH_PANEL[control];
        const float middle_x = (a.left + a.right) / 2, middle_y = (a.top + a.bottom) / 2;
        // For a strict area the edge itself is outside: with left at 100, x = 101 hits and x = 100
        // does not. For an inclusive one x = 100 hits and x = 99 does not.
        const float in = a.inclusive ? 0 : 1, out = a.inclusive ? 1 : 0;
        cases.push_back({a.left + in, a.top + in, inside[control]});
        cases.push_back({a.left - out, middle_y, none});
        cases.push_back({a.right + out, middle_y, none});
        cases.push_back({middle_x, a.top - out, none});
        cases.push_back({middle_x, a.bottom + out, none});
        // Across these three the result changes with x, so the bottom-right corner does not share
        // the top-left one's outcome; their right ends get cases of their own below.
        if (control != DISPATCH_PERCENT && control != DISPATCH_BAR && control != DISPATCH_DIGITS)
            cases.push_back({a.right - in, a.bottom - in, inside[control]});
    }
    // Between the buttons of the bottom row a release does nothing.
    cases.push_back({DISPATCH_PANEL[DISPATCH_RETREAT].right + 2, 511, none});
    // Digit cells are DISPATCH_DIGIT_CELL wide from DISPATCH_DIGIT_CELLS_LEFT.
    const PanelArea &digits = DISPATCH_PANEL[DISPATCH_DIGITS];
    const float cells = DISPATCH_DIGIT_CELLS_LEFT, cell = DISPATCH_DIGIT_CELL;
    cases.push_back({digits.left + 2, 240, digit(0)});
    cases.push_back({cells + cell - 1, 240, digit(0)});
    cases.push_back({cells + cell, 240, digit(1)});
    cases.push_back({cells + cell * 3 + 20, 240, digit(3)});
    cases.push_back({digits.right - 1, digits.bottom - 1, digit(9)});
    // Percentage button k takes the first PERCENT_CELL_HIT pixels of cell k.
    const PanelArea &percent = DISPATCH_PANEL[DISPATCH_PERCENT];
    // The first x past the hit part of cell 0; from here to the next pitch a release does nothing.
    // Cell k gives (k + 1) * 10 % of the 200 ships: 20 for cell 0, 40 for cell 1, 200 for cell 9.
    const float first_hit_end = PERCENT_CELLS_LEFT + PERCENT_CELL_HIT;
    cases.push_back({percent.left + 1, 400, amount(20)});
    cases.push_back({first_hit_end - 1, percent.bottom, amount(20)});
    cases.push_back({first_hit_end, 400, none});
    cases.push_back({first_hit_end + 4, 400, none});
    cases.push_back({PERCENT_CELLS_LEFT + PERCENT_PITCH - 1, 400, none});
    cases.push_back({PERCENT_CELLS_LEFT + PERCENT_PITCH, 400, amount(40)});
    cases.push_back({first_hit_end + PERCENT_PITCH * 9 - 1, 400, amount(200)});
    cases.push_back({first_hit_end + PERCENT_PITCH * 9, 400, none});
    cases.push_back({percent.right, 400, none});
    // The bar sets the amount in proportion, both ends included.
    const PanelArea &bar_area = DISPATCH_PANEL[DISPATCH_BAR];
    cases.push_back({(bar_area.left + bar_area.right) / 2, 431, amount(100)});
    cases.push_back({bar_area.right, bar_area.bottom, amount(200)});
    for (const Case &c : cases) {
        SetUp();
        stars[SOURCE].ships = 200;
        stars[TARGET].ships = 20;
        screen.dispatch_amount = 12;
        release(c.x, c.y);
        // The order of these values has to match the fields of Outcome. The first fleet lands in
        // slot 0, so an owner of 0 there means that none was sent.
        const Outcome got{screen.dispatch_amount,
                          panel_open(SCREEN_DISPATCH),
                          fleets[0].owner ? fleets[0].ships : -1,
                          screen.retreat_allowed,
                          instant_box,
                          instant_bar};
        EXPECT_EQ(got, c.expected) << "release at (" << c.x << ", " << c.y << ")";
        // The release has to be used up whatever it hit, or the next pass would act on it again.
        EXPECT_EQ(screen.mouse_released, 0);
    }
}

// The source has to hold strictly more than the fleet: 100 * 1.2 = 120 for Kill and 100 * 1.5 =
// 150 for Chase. So 121 ships send 120 and leave 1, while exactly 120 send nothing and keep the
// panel open.
TEST_F(DispatchPanel, KillAndChaseNeedTheirMargin) {
    struct Case {
        float x; // inside "Kill" or "Chase"
        int source_ships, target_ships;
        int fleet_ships; // -1: nothing sent
        int ships_left;
    };
    const float KILL = DISPATCH_PANEL[DISPATCH_KILL].left + 20;
    const float CHASE = DISPATCH_PANEL[DISPATCH_CHASE].left + 30;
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
        // Tests for >= 0 and not > 0, because a fleet of 0 ships still counts as sent and closes
        // the panel.
        const bool sent = c.fleet_ships >= 0;
        EXPECT_EQ(fleets_in_flight(), sent ? 1 : 0) << c.source_ships << " vs " << c.target_ships;
        if (sent) {
            EXPECT_EQ(fleets[0].ships, c.fleet_ships);
        }
        EXPECT_EQ(stars[SOURCE].ships, c.ships_left);
        EXPECT_EQ(panel_closed(), sent);
    }
}

// With the box's option on, a release on a percentage also sends; with the bar's option on, a
// release on the bar does. Enter's lower limit of 1 does not apply here, so half a ship or none
// still makes a fleet.
TEST_F(DispatchPanel, InstantOptionsSendAtOnce) {
    stars[SOURCE].ships = 5;
    instant_box = 1;
    release(PERCENT_CELLS_LEFT + 9, 390); // 10 %: half a ship
    // The owner is what proves the send, since by its ship count a fleet of 0 looks like a free
    // slot.
    EXPECT_EQ(fleets[0].owner, 1);
    EXPECT_EQ(fleets[0].ships, 0);
    EXPECT_EQ(stars[SOURCE].ships, 4);
    EXPECT_TRUE(panel_closed());

    SetUp();
    instant_bar = 1;
    release(DISPATCH_PANEL[DISPATCH_BAR].left, 430); // the bar's left end
    EXPECT_EQ(fleets[0].owner, 1);
    EXPECT_EQ(fleets[0].ships, 0);
    EXPECT_EQ(stars[SOURCE].ships, 57);
    EXPECT_TRUE(panel_closed());
}

// Runs one pass per row with the button still down, so each row shows a single step. Counts of
// 2000 and 4000 make the step 1 and 2, which keeps the floats exact and lets EXPECT_EQ compare
// them.
TEST_F(DispatchPanel, HeldMinusAndPlusFollowThePressPosition) {
    struct Case {
        float x, y;
        int ships; // a step is ships / 2000
        // Minus leaves 0.5 alone, while 1 less a step of 2 stops at 0. Plus checks the amount
        // before adding: 1999.5 is under 2000 and goes to 2000.5, which is then too high to grow.
        float before, after;
    };
    const PanelArea &minus = DISPATCH_MINUS, &plus = DISPATCH_PLUS;
    const float minus_x = (minus.left + minus.right) / 2, plus_x = (plus.left + plus.right) / 2;
    const float middle_y = (minus.top + minus.bottom) / 2;
    // The outer edges count, the inner ones and the tops and bottoms do not.
    const Case cases[] = {
        {minus.left, minus.top + 1, 2000, 5, 4},
        {minus.right - 1, minus.bottom - 1, 2000, 5, 4},
        {minus.right, middle_y, 2000, 5, 5},
        {minus.left - 1, middle_y, 2000, 5, 5},
        {minus_x, minus.top, 2000, 5, 5},
        {minus_x, minus.bottom, 2000, 5, 5},
        {minus_x, middle_y, 2000, 0.5f, 0.5f},
        {minus_x, middle_y, 4000, 1, 0}, // never below 0
        {plus.left + 1, plus.top + 1, 2000, 5, 6},
        {plus.right, plus.bottom - 1, 2000, 5, 6},
        {plus.left, middle_y, 2000, 5, 5},
        {plus.right + 1, middle_y, 2000, 5, 5},
        {plus_x, plus.top, 2000, 5, 5},
        {plus_x, plus.bottom, 2000, 5, 5},
        {plus_x, middle_y, 2000, 1999.5f, 2000.5f}, // the last step may pass the ship count
        {plus_x, middle_y, 2000, 2000.5f, 2000.5f},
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

// A key and a held plus button wait together. Had the plus acted after the key, the amount would
// be 3 + 57 / 2000 = 3.0285, so the exact 3 shows that the pass ended with the key.
TEST_F(DispatchPanel, OneInputPerPassKeyFirst) {
    screen.mouse_held = 1;
    screen.press_x = (float)screen.panel_x + DISPATCH_PLUS.left + 7;
    screen.press_y = (float)screen.panel_y + DISPATCH_PLUS.top + 13;
    screen.key_code = ALLEGRO_KEY_PAD_3;
    testing::internal::CaptureStdout();
    dispatch_panel_input();
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(screen.dispatch_amount, 3); // no plus step in the same pass
}

// Ownership is checked before any input is acted on; otherwise the waiting Enter, with a valid
// amount of 9, would send from a star the player no longer owns.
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

// Fills every slot and moves fleet_high to the last index to match. A refused send must leave
// ships, amount and panel as they were, so that the same Enter works once a slot is free, even one
// in the middle of the table.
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
    release_on(DISPATCH_PANEL[DISPATCH_ALL_SHIPS]); // everything
    // Converting a float of 2^31 to int is undefined in C++, so the count has to be capped at
    // INT_MAX before the conversion.
    EXPECT_EQ(fleets[0].ships, INT_MAX);
    EXPECT_EQ(stars[SOURCE].ships, 0);

    SetUp();
    // Floats just below 2^31 lie 128 apart, so 2147483607 falls between 2147483520 and 2147483648
    // and rounds to the nearer, upper one.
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
        // These have to match the drawn texts and their order: the buttons have no fixed x, so a
        // changed label shifts the counting window of every button after it.
        const char *const labels[] = {"Kill", "Chase", "No Retreat", "Send"};
        const int top = (int)DISPATCH_PANEL[DISPATCH_BUTTON_ROW].top;
        int left = (int)PANEL_MARGIN;
        for (int i = 0; i < b; i++)
            left += al_get_text_width(font_large, labels[i]) + (int)DISPATCH_BUTTON_GAP;
        const int width = al_get_text_width(font_large, labels[b]);
        return count(colour, left, top, left + width, top + al_get_font_line_height(font_large));
    }
};

// Targets left of x = 960 get the panel 20 px to their right (700 gives 720), the others 500 px to
// their left (960 gives 460). The top follows the target's y as far as 530 and stops there, so
// 1070 also gives 530.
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
        // White tells canvas from panel in the checks outside it, and wipes the panel that the row
        // before drew elsewhere.
        al_clear_to_color(al_map_rgb(255, 255, 255));
        draw_dispatch_panel();
        EXPECT_EQ(screen.panel_x, c.panel_x) << c.x << ", " << c.y;
        EXPECT_EQ(screen.panel_y, c.panel_y) << c.x << ", " << c.y;
        EXPECT_EQ(at(5, 250), rgb(PANEL_BG));
        const int bottom = (int)DISPATCH_PANEL_HEIGHT, right = (int)PANEL_WIDTH;
        EXPECT_EQ(at(20, bottom - 4), rgb(PANEL_BG));
        EXPECT_EQ(at(-2, 250), WHITE);
        EXPECT_EQ(at(20, bottom + 1), WHITE);
        EXPECT_EQ(at(right + 2, 250), WHITE);
    }
}

// The colours follow the same strict limits as the sends, 1.2 and 1.5 times the target's ships,
// but only against another empire. For the player's own star (owner 1) or a neutral one (owner 0)
// both labels keep the accent colour, even at 500 against 100.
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
            // No pixel of the other two colours may remain. This also relies on the panel
            // repainting its background, as the canvas is not cleared between rows.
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
    // A neutral target (owner 0) counts like another empire here, unlike for Kill and Chase. The
    // player's own star keeps the accent colour even with retreat off.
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
        const PanelArea &box = DISPATCH_PANEL[DISPATCH_INSTANT_BOX];
        const PanelArea &bar = DISPATCH_PANEL[DISPATCH_INSTANT_BAR];
        const int middle_y = (int)(box.top + box.bottom) / 2;
        EXPECT_EQ(at((int)box.left + 13, middle_y), on ? dark : accent);
        EXPECT_EQ(at((int)bar.left + 12, middle_y), on ? dark : accent);
        EXPECT_EQ(at((int)bar.right - 6, middle_y), accent); // the second mark is 12 px wide
        EXPECT_EQ(at((int)box.left + 2, (int)box.top + 2), accent);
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
    const PanelArea &bar = DISPATCH_PANEL[DISPATCH_BAR];
    const int left = (int)bar.left, right = (int)bar.right;
    const Case cases[] = {
        {100, 50, 0, left + 199, accent},
        {100, 50, 0, left + 219, dark}, // fill ends at left + 209
        {100, 50, 1, left + 199, dark},
        {100, 0.5f, 0, left + 1, dark},    // hidden
        {0, 5, 0, right - 3, accent},      // no ships: to the right end
        {100, 200, 0, right + 11, accent}, // past the bar, not clamped
    };
    for (const Case &c : cases) {
        al_clear_to_color(al_map_rgb(255, 255, 255));
        stars[SOURCE].ships = c.ships;
        screen.dispatch_amount = c.amount;
        autopilot = c.auto_pilot;
        draw_dispatch_panel();
        EXPECT_EQ(at(c.x, (int)(bar.top + bar.bottom) / 2), c.colour)
            << c.ships << " ships, amount " << c.amount << ", x " << c.x;
    }
}

} // namespace
