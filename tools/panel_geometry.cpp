// starhold-panel-geometry: prints the panels' sizes and their controls' areas
// (left right top bottom, relative to the panel's corner) by name, so scripts
// that click on a panel ask the game where its controls are.
#include <cstdio>
#include <span>

#include "ui/box_placement.h"
#include "ui/panel_parts.h"

static const char *const DISPATCH_NAMES[DISPATCH_CONTROLS] = {
    "send",   "kill",    "chase", "retreat",     "button_row",  "close", "all_ships",
    "digits", "percent", "bar",   "instant_box", "instant_bar", "clear", "backspace"};
static const char *const ORDER_NAMES[ORDER_CONTROLS] = {
    "close", "digits",    "if_over",  "send",   "bump",
    "clear", "backspace", "stop_all", "commit", "redirect"};

static void print_area(const char *panel, const char *name, const PanelArea &area) {
    std::printf("%s %s %g %g %g %g\n", panel, name, area.left, area.right, area.top, area.bottom);
}

static void print_panel(const char *panel, float height, std::span<const PanelArea> areas,
                        const char *const *names) {
    std::printf("%s size %g %g\n", panel, PANEL_WIDTH, height);
    for (size_t k = 0; k < areas.size(); ++k)
        print_area(panel, names[k], areas[k]);
}

int main() {
    print_panel("dispatch", DISPATCH_PANEL_HEIGHT, DISPATCH_PANEL, DISPATCH_NAMES);
    print_area("dispatch", "minus", DISPATCH_MINUS);
    print_area("dispatch", "plus", DISPATCH_PLUS);
    // The cell of each digit within the digit row, as a release counts them.
    const PanelArea &row = DISPATCH_PANEL[DISPATCH_DIGITS];
    for (int digit = 0; digit <= 9; ++digit) {
        const float left = DISPATCH_DIGIT_CELLS_LEFT + DISPATCH_DIGIT_CELL * (float)digit;
        std::printf("dispatch digit %d %g %g %g %g\n", digit, left, left + DISPATCH_DIGIT_CELL,
                    row.top, row.bottom);
    }
    print_panel("order", ORDER_PANEL_HEIGHT, ORDER_PANEL, ORDER_NAMES);
    const PanelArea &order_row = ORDER_PANEL[ORDER_DIGITS];
    for (int digit = 0; digit <= 9; ++digit) {
        const float left = order_row.left + DIGIT_PITCH * (float)digit;
        std::printf("order digit %d %g %g %g %g\n", digit, left, left + DIGIT_PITCH, order_row.top,
                    order_row.bottom);
    }
    std::printf("tooltip size %g %d\n", PANEL_WIDTH, STAR_TOOLTIP_HEIGHT);
    return 0;
}
