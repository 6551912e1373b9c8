// The standing-order panel: keys, the commit test, release areas, the stored
// order shown in the form, and drawing.
#include <climits>
#include <string>
#include <vector>

#include "tests/ui_panel_fixture.h"

namespace {

constexpr int OTHER = 9; // a star whose order points at SOURCE

// Gives each test the order panel open above the paused map, with SOURCE as the player's star and
// TARGET owned by empire 2. Tests that run a table of cases which may close the panel call SetUp
// again for each case.
class OrderPanel : public PanelTest {
  protected:
    void SetUp() override {
        PanelTest::SetUp();
        // Besides pushing the screen, this points panel_input at the order panel's handler, which
        // press_key and release call.
        open_panel(SCREEN_ORDER);
        // The form starts at 0/0/0 with the focus on the first field; the Tab and typing tests
        // build on that.
        screen.order_form = OrderForm{};
    }

    // Presses the keys in turn and returns what the panel printed meanwhile. The keys change the
    // form as well, so a caller can check the text and the fields after one call.
    static std::string typed(std::initializer_list<int> keys) {
        testing::internal::CaptureStdout();
        for (int key : keys)
            press_key(key);
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(OrderPanel, TabCyclesTheFocus) {
    // Starting from focus 0, the third Tab has to wrap from 2 back to 0.
    const int expected[] = {1, 2, 0, 1};
    for (int focus : expected) {
        press_key(ALLEGRO_KEY_TAB);
        EXPECT_EQ(screen.order_form.focus, focus);
    }
}

// Kept on purpose: see CONTRIBUTING.
TEST_F(OrderPanel, KeypadDigitsAppendToTheFocusedFieldAndTrace) {
    screen.order_form.focus = 1;
    // Keypad digits append as value * 10 + digit, so 0 becomes 4 and then 42, and each prints the
    // focus and the digit. The 8 of the main row does neither, or send would be 428.
    EXPECT_EQ(typed({ALLEGRO_KEY_PAD_4, ALLEGRO_KEY_PAD_2, ALLEGRO_KEY_8}), "1  4\n1  2\n");
    EXPECT_EQ(screen.order_form.send, 42);
    EXPECT_EQ(screen.order_form.if_over, 0);
    // Backspace drops the last decimal digit of the focused field, here 42 to 4.
    press_key(ALLEGRO_KEY_BACKSPACE);
    EXPECT_EQ(screen.order_form.send, 4);

    screen.order_form.focus = 2;
    screen.order_form.bump = 9999999; // the keypad has no digit-row limit
    EXPECT_EQ(typed({ALLEGRO_KEY_PAD_1}), "2  1\n");
    EXPECT_EQ(screen.order_form.bump, 99999991);
}

TEST_F(OrderPanel, KeypadDigitsStopAtTheInt32Range) {
    struct Case {
        int32_t before;
        int key;
        int32_t after;
    };
    // A digit that would take the field out of the int32 range leaves it as it was. 214748364
    // takes a 7, giving exactly INT32_MAX, but not an 8; -214748365 * 10 is already below the
    // minimum. The digit is added even to a negative number, so -5 and 3 give -50 + 3 = -47.
    const Case cases[] = {
        {214748364, ALLEGRO_KEY_PAD_7, INT32_MAX},   {214748364, ALLEGRO_KEY_PAD_8, 214748364},
        {INT32_MAX, ALLEGRO_KEY_PAD_0, INT32_MAX},   {-214748364, ALLEGRO_KEY_PAD_0, -2147483640},
        {-214748365, ALLEGRO_KEY_PAD_0, -214748365}, {-5, ALLEGRO_KEY_PAD_3, -47},
    };
    for (const Case &c : cases) {
        screen.order_form.focus = 0;
        screen.order_form.if_over = c.before;
        // The trace comes out even when the digit is refused. The subtraction works because the
        // keypad codes run in sequence from PAD_0.
        EXPECT_EQ(typed({c.key}), "0  " + std::to_string(c.key - ALLEGRO_KEY_PAD_0) + "\n");
        EXPECT_EQ(screen.order_form.if_over, c.after) << c.before;
    }
}

TEST_F(OrderPanel, CommitStoresOnlyASensibleOrder) {
    struct Case {
        int32_t if_over, send, bump;
        bool stored;
    };
    // An order is stored when both numbers are positive and send is at most if_over: 100/100
    // passes, 100/150 does not. A bump of 1 does not rescue a zero in either field, and -5/-10
    // shows that the comparison alone is not enough.
    const Case cases[] = {
        {100, 150, 0, false}, {100, 100, 0, true}, {10, 3, 7, true},    {0, 0, 0, false},
        {5, 0, 1, false},     {0, 5, 1, false},    {-5, -10, 0, false},
    };
    // Its star and threshold differ from those of every case, so a refused commit that wrote
    // anything there would show.
    const StandingOrder earlier{OTHER, 3, 80, 8, 1};
    for (const Case &c : cases) {
        // Enter closes the panel in each case, so the next one needs it opened again.
        SetUp();
        standing_orders[SOURCE] = earlier;
        screen.order_form = OrderForm{c.if_over, c.send, c.bump, 1};
        press_key(ALLEGRO_KEY_ENTER);
        const StandingOrder &order = standing_orders[SOURCE];
        if (c.stored) {
            EXPECT_EQ(order.target_star, TARGET);
            // The owner is copied from the target star, which the fixture gives to empire 2; the
            // form has no field for it.
            EXPECT_EQ(order.target_owner, 2);
            EXPECT_EQ(order.if_over, c.if_over);
            EXPECT_EQ(order.send, c.send);
            EXPECT_EQ(order.bump, c.bump);
        } else {
            EXPECT_EQ(order.target_star, earlier.target_star) << c.if_over << "/" << c.send;
            EXPECT_EQ(order.if_over, earlier.if_over) << c.if_over << "/" << c.send;
        }
        // The form is emptied and the panel closed whether or not the order was stored. Only the
        // focus survives.
        EXPECT_EQ(screen.order_form.if_over, 0);
        EXPECT_EQ(screen.order_form.send, 0);
        EXPECT_EQ(screen.order_form.bump, 0);
        EXPECT_EQ(screen.order_form.focus, 1);
        EXPECT_TRUE(panel_closed());
    }
}

// What a release did, for the table of release areas below.
struct Outcome {
    OrderForm form;
    bool open;
    StandingOrder source_order;
    StandingOrder other_order;
    // Compares member by member, so a field added to either struct goes unchecked until it is
    // listed here.
    bool operator==(const Outcome &o) const {
        auto same_form = [](const OrderForm &a, const OrderForm &b) {
            return a.if_over == b.if_over && a.send == b.send && a.bump == b.bump &&
                   a.focus == b.focus;
        };
        auto same_order = [](const StandingOrder &a, const StandingOrder &b) {
            return a.target_star == b.target_star && a.target_owner == b.target_owner &&
                   a.if_over == b.if_over && a.send == b.send && a.bump == b.bump;
        };
        return same_form(form, o.form) && open == o.open &&
               same_order(source_order, o.source_order) && same_order(other_order, o.other_order);
    }
};

// Prints the members in the order of the brace initialisers used in these tests: star, owner,
// if_over, send, bump.
std::ostream &operator<<(std::ostream &out, const StandingOrder &o) {
    return out << "{" << o.target_star << ", " << o.target_owner << ", " << o.if_over << ", "
               << o.send << ", " << o.bump << "}";
}

// GoogleTest uses this when two outcomes differ, so a failing case shows the form, the panel and
// both orders at once.
std::ostream &operator<<(std::ostream &out, const Outcome &o) {
    return out << "{form " << o.form.if_over << "/" << o.form.send << "/" << o.form.bump
               << " focus " << o.form.focus << ", open " << o.open << ", source " << o.source_order
               << ", other " << o.other_order << "}";
}

// Every case starts from the same form and the same two orders, and its whole outcome is compared,
// so a control that also touches something else fails too.
TEST_F(OrderPanel, ReleaseAreasAndTheirBounds) {
    // Form 40/22/33 with the focus on "Send"; the source has an older order and
    // OTHER has an order aimed at the source.
    const OrderForm form{40, 22, 33, 1};
    const StandingOrder source_order{5, 3, 500, 5, 0};
    const StandingOrder other_order{SOURCE, 1, 70, 1, 0};
    const Outcome none{form, true, source_order, other_order};
    const Outcome commit{{0, 0, 0, 1}, false, {TARGET, 2, 40, 22, 33}, other_order};
    auto with_form = [&](OrderForm f) { return Outcome{f, true, source_order, other_order}; };
    // The focused field holds 22, so digit d turns it into 22 * 10 + d.
    auto digit = [&](int d) { return with_form({40, 220 + d, 33, 1}); };
    // Cancelling zeroes only if_over in the source's order and keeps its other members. The
    // parameter is what the focused field holds afterwards: 0 when cleared, 2 when 22 loses its
    // last digit.
    auto cancelled = [&](int32_t send) {
        return Outcome{{40, send, 33, 1}, true, {5, 3, 0, 5, 0}, other_order};
    };
    // Both stars' orders lose their threshold, not just the source's.
    const Outcome stop_all{{0, 0, 0, 1}, false, {5, 3, 0, 5, 0}, {SOURCE, 1, 0, 1, 0}};
    // The order aimed at SOURCE now aims at TARGET with its numbers kept, while the source's own
    // order, aimed at star 5, stays. The form loses its first two numbers but keeps the bump.
    const Outcome redirect{{0, 0, 33, 1}, false, source_order, {TARGET, 1, 70, 1, 0}};
    struct Case {
        float x, y, button;
        Outcome expected;
    };
    // What a release just inside each control does; on any of its bounds, nothing.
    const Outcome inside[ORDER_CONTROLS] = {
        commit,
        digit(0),
        with_form({40, 22, 33, 0}),
        none,
        with_form({40, 22, 33, 2}),
        cancelled(0),
        cancelled(2),
        stop_all,
        commit,
        redirect,
    };
    std::vector<Case> cases;
    for (int control = 0; control < ORDER_CONTROLS; control++) {
        const PanelArea &a = ORDER_PANEL[control];
        const float middle_x = (a.left + a.right) / 2, middle_y = (a.top + a.bottom) / 2;
        // The far corner of the digit row lies in its last cell, hence 9 and not 0. The
        // conditional yields a temporary copy, which the const reference keeps alive until the end
        // of the pass.
        const Outcome &in = control == ORDER_DIGITS ? digit(9) : inside[control];
        cases.push_back({a.left + 1, a.top + 1, 1, inside[control]});
        cases.push_back({a.right - 1, a.bottom - 1, 1, in});
        // Points exactly on a bound must miss on all four sides, so the hit test is strict.
        cases.push_back({a.left, middle_y, 1, none});
        cases.push_back({a.right, middle_y, 1, none});
        cases.push_back({middle_x, a.top, 1, none});
        cases.push_back({middle_x, a.bottom, 1, none});
    }
    // The digit row's cells are DIGIT_PITCH wide from its left bound.
    const float cells_left = ORDER_PANEL[ORDER_DIGITS].left;
    // One pixel before the pitch is still digit 0; the pitch itself already belongs to digit 1.
    cases.push_back({cells_left + DIGIT_PITCH - 1, 100, 1, digit(0)});
    cases.push_back({cells_left + DIGIT_PITCH, 100, 1, digit(1)});
    // The right button commits anywhere; the middle one works the areas.
    const PanelArea &redirect_area = ORDER_PANEL[ORDER_REDIRECT];
    const PanelArea &close_area = ORDER_PANEL[ORDER_CLOSE];
    cases.push_back({-600, -300, 2, commit});
    // On the redirect area the right button still commits and leaves the other star's order alone.
    cases.push_back({redirect_area.left + 90, redirect_area.top + 12, 2, commit});
    cases.push_back({close_area.left + 20, close_area.top + 16, 3, commit});
    cases.push_back({-600, -300, 3, none});
    for (const Case &c : cases) {
        SetUp();
        screen.order_form = form;
        standing_orders[SOURCE] = source_order;
        standing_orders[OTHER] = other_order;
        release(c.x, c.y, c.button);
        const Outcome got{screen.order_form, panel_open(SCREEN_ORDER), standing_orders[SOURCE],
                          standing_orders[OTHER]};
        EXPECT_EQ(got, c.expected) << "button " << c.button << " at (" << c.x << ", " << c.y << ")";
        // A release is used up even when it hit no control.
        EXPECT_EQ(screen.mouse_released, 0);
    }
}

// The table above cannot show this, as its form already has the focus on this field.
TEST_F(OrderPanel, SecondFieldTakesTheFocus) {
    release_on(ORDER_PANEL[ORDER_SEND]);
    EXPECT_EQ(screen.order_form.focus, 1);
}

TEST_F(OrderPanel, StopAllClearsEveryStarsOrder) {
    // Every threshold is at least 10, so a zero afterwards proves that the star was reached.
    for (int i = 0; i < STAR_COUNT; i++)
        standing_orders[i] = StandingOrder{TARGET, 2, 10 + i, 1, 0};
    stars[OTHER].owner = 2; // not the player's any more
    release_on(ORDER_PANEL[ORDER_STOP_ALL]);
    for (int i = 0; i < STAR_COUNT; i++)
        EXPECT_EQ(standing_orders[i].if_over, 0) << i;
    EXPECT_TRUE(panel_closed());
}

// No order aims at SOURCE here, so none is redirected, and the form keeps the numbers that a
// redirect with a match clears.
TEST_F(OrderPanel, RedirectWithoutMatchesOnlyCloses) {
    for (StandingOrder &order : standing_orders)
        order.target_star = OTHER;
    screen.order_form = OrderForm{40, 22, 33, 1};
    release_on(ORDER_PANEL[ORDER_REDIRECT]);
    EXPECT_TRUE(panel_closed());
    EXPECT_EQ(screen.order_form.if_over, 40);
    EXPECT_EQ(screen.order_form.send, 22);
    EXPECT_EQ(screen.order_form.bump, 33);
    EXPECT_EQ(standing_orders[0].target_star, OTHER);
}

TEST_F(OrderPanel, DigitRowStopsGrowingAtTenMillion) {
    struct Case {
        int32_t before, after;
    };
    // The row appends only while the number is below 10000000, so 9999999 still grows to eight
    // digits. Negative numbers are held back by the int32 range alone: -7 gives -70 + 3 = -67.
    const Case cases[] = {
        {9999999, 99999993},
        {10000000, 10000000},
        {99999993, 99999993},
        {-300000000, -300000000}, // would leave the int32 range
        {-7, -67},
    };
    for (const Case &c : cases) {
        screen.order_form.focus = 0;
        screen.order_form.if_over = c.before;
        release(ORDER_PANEL[ORDER_DIGITS].left + DIGIT_PITCH * 3 + 1, 120); // digit 3
        EXPECT_EQ(screen.order_form.if_over, c.after) << c.before;
    }
}

TEST_F(OrderPanel, KeyPassLeavesAPendingReleaseAlone) {
    screen.key_code = ALLEGRO_KEY_TAB;
    // release_at only records the release; release would also run the handler, and this test needs
    // a single pass with both inputs waiting.
    release_at(ORDER_PANEL[ORDER_CLOSE].left + 1, ORDER_PANEL[ORDER_CLOSE].top + 1);
    order_panel_input();
    EXPECT_EQ(screen.order_form.focus, 1);
    EXPECT_TRUE(panel_open(SCREEN_ORDER));
    // The key was handled and the pass ended there, so the release waits for the next one. Had it
    // been handled too, the panel would be closed.
    EXPECT_EQ(screen.mouse_released, 1);
}

// Drawing

class OrderDrawing : public OrderPanel {
  protected:
    // Tests here change the world in place and do not call SetUp again: that would make a second
    // canvas, while TearDown destroys only the last.
    void SetUp() override {
        OrderPanel::SetUp();
        make_canvas();
    }
};

TEST_F(OrderDrawing, AStoredOrderOverridesTypedDigitsUntilCancelled) {
    standing_orders[SOURCE] = StandingOrder{OTHER, 3, 50, 10, 2};
    typed({ALLEGRO_KEY_PAD_7});
    EXPECT_EQ(screen.order_form.if_over, 7);
    // Drawing copies a stored order with a nonzero threshold into the form, so the typed 7 gives
    // way to 50.
    draw_order_panel();
    EXPECT_EQ(screen.order_form.if_over, 50);
    EXPECT_EQ(screen.order_form.send, 10);
    EXPECT_EQ(screen.order_form.bump, 2);

    release_on(ORDER_PANEL[ORDER_CLEAR]); // cancels the order, zeroes the focused field
    EXPECT_EQ(standing_orders[SOURCE].if_over, 0);
    // With the threshold at 0 the drawing no longer refreshes the form, so the 6 stays, beside the
    // send and bump left from the earlier refresh.
    typed({ALLEGRO_KEY_PAD_6});
    draw_order_panel();
    EXPECT_EQ(screen.order_form.if_over, 6);
    EXPECT_EQ(screen.order_form.send, 10);
    EXPECT_EQ(screen.order_form.bump, 2);
}

TEST_F(OrderDrawing, CommittingAStoredOrderMovesItToThisTarget) {
    standing_orders[SOURCE] = StandingOrder{OTHER, 3, 50, 10, 2};
    stars[TARGET].owner = 4;
    // Needed before the release: it loads 50/10/2 into the form, which would otherwise be 0/0/0
    // and be refused.
    draw_order_panel();
    release_on(ORDER_PANEL[ORDER_COMMIT]);
    const StandingOrder &order = standing_orders[SOURCE];
    EXPECT_EQ(order.target_star, TARGET);
    EXPECT_EQ(order.target_owner, 4);
    EXPECT_EQ(order.if_over, 50);
    EXPECT_EQ(order.send, 10);
    EXPECT_EQ(order.bump, 2);
}

TEST_F(OrderDrawing, OriginBesideTheTargetAndClamped) {
    struct Case {
        float x, y;
        int panel_x, panel_y;
    };
    // Left of x = 960, half the display, the panel sits 20 to the right of the star; from there on
    // it sits 500 to the left, so 1900 gives 1400. Its top follows the star down to 640 and stays
    // there.
    const Case cases[] = {
        {700, 400, 720, 400},
        {960, 640, 460, 640},
        {300, 641, 320, 640},
        {1900, 1070, 1400, 640},
    };
    for (const Case &c : cases) {
        stars[TARGET].x = c.x;
        stars[TARGET].y = c.y;
        // Wipes the panel of the previous case, whose pixels could spoil the probes outside the
        // new one.
        al_clear_to_color(al_map_rgb(255, 255, 255));
        draw_order_panel();
        EXPECT_EQ(screen.panel_x, c.panel_x) << c.x << ", " << c.y;
        EXPECT_EQ(screen.panel_y, c.panel_y) << c.x << ", " << c.y;
        EXPECT_EQ(at(5, 200), rgb(PANEL_BG));
        const int bottom = (int)ORDER_PANEL_HEIGHT;
        EXPECT_EQ(at(20, bottom - 3), rgb(PANEL_BG));
        EXPECT_EQ(at(20, bottom + 1), WHITE);
        EXPECT_EQ(at(-2, 200), WHITE);
    }
}

TEST_F(OrderDrawing, InvalidTargetDrawsNothing) {
    // STAR_COUNT is the first index past the last star.
    screen.selected_target = STAR_COUNT;
    standing_orders[SOURCE] = StandingOrder{OTHER, 3, 50, 10, 2};
    draw_order_panel();
    // The corner is still the one SetUp stored.
    EXPECT_EQ(screen.panel_x, 720);
    EXPECT_EQ(screen.panel_y, 400);
    EXPECT_EQ(screen.order_form.if_over, 0); // no refresh either
    EXPECT_EQ(count(WHITE, 0, 0, (int)PANEL_WIDTH, (int)ORDER_PANEL_HEIGHT),
              (int)PANEL_WIDTH * (int)ORDER_PANEL_HEIGHT);
}

TEST_F(OrderDrawing, FocusDotMarksTheFocusedField) {
    const Rgb dark = rgb(PANEL_DARK), accent = rgb(PANEL_ACCENT);
    // The canvas is not cleared between passes, so each drawing must also paint over the dot of
    // the previous focus.
    for (int focus = 0; focus < 3; focus++) {
        screen.order_form.focus = focus;
        draw_order_panel();
        for (int field = 0; field < 3; field++) {
            // Relies on the three field areas being consecutive, in the order of the focus
            // numbers.
            const PanelArea &box = ORDER_PANEL[ORDER_IF_OVER + field];
            const int x = (int)box.left + 6, y = (int)box.top + 5; // the dot's centre
            EXPECT_EQ(at(x, y), field == focus ? dark : accent) << focus << ", " << field;
            EXPECT_EQ(at(x + 6, y), accent); // beyond the dot's radius
        }
    }
}

} // namespace
