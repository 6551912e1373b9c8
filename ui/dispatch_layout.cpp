// The dispatch panel's layout for a mouse or a finger.
#include "ui/dispatch_layout.h"

#include <algorithm>
#include <cmath>

#include "ui/box_placement.h"
#include "ui/screen_state.h"

// The control whose height sets each thin row's.
static constexpr DispatchControl ROW_CONTROL[DISPATCH_GROWN_ROWS] = {DISPATCH_PERCENT, DISPATCH_BAR,
                                                                     DISPATCH_INSTANT_BOX};

// The designed panel keeps this much of the display below it.
static constexpr int MARGIN_BELOW =
    LAID_OUT_HEIGHT - DISPATCH_LOWEST_TOP - (int)DISPATCH_PANEL_HEIGHT;

// In two columns the second starts where the first's margin does, a margin
// below the panel's top; the first ends with the digit row.
static constexpr float SECOND_COLUMN_X = PANEL_WIDTH - PANEL_MARGIN;
static constexpr float SECOND_COLUMN_Y = PANEL_MARGIN - DISPATCH_LOWER_TOP;
static constexpr float FIRST_COLUMN_HEIGHT = DISPATCH_LOWER_TOP;

static float row_height(int row) {
    const PanelArea &area = DISPATCH_PANEL[ROW_CONTROL[row]];
    return area.bottom - area.top;
}

static float row_middle(int row) {
    const PanelArea &area = DISPATCH_PANEL[ROW_CONTROL[row]];
    return (area.top + area.bottom) / 2;
}

static DispatchLayout shaped(bool two_columns, const float (&grow)[DISPATCH_GROWN_ROWS]) {
    DispatchLayout layout{};
    float grown = 0;
    for (int row = 0; row < DISPATCH_GROWN_ROWS; ++row) {
        layout.grow[row] = grow[row];
        grown += grow[row];
    }
    layout.width = PANEL_WIDTH;
    layout.height = DISPATCH_PANEL_HEIGHT + grown;
    if (two_columns) {
        layout.lower_x = SECOND_COLUMN_X;
        layout.lower_y = SECOND_COLUMN_Y;
        layout.width += SECOND_COLUMN_X;
        layout.height = std::max(FIRST_COLUMN_HEIGHT, layout.height + SECOND_COLUMN_Y);
    }
    layout.box_width = BOX_WIDTH + (int)layout.lower_x;
    layout.lowest_top = LAID_OUT_HEIGHT - MARGIN_BELOW - (int)std::ceil(layout.height);
    return layout;
}

static float scale_of(const DispatchLayout &layout) {
    return box_scale(layout.lowest_top, layout.box_width);
}

// Display pixels of the layout's thinnest control, held ones included.
static float thinnest(const DispatchLayout &layout) {
    float least = INFINITY;
    const auto measure = [&](const PanelArea &area) {
        least = std::min(least, laid_out(layout, area.left, area.bottom).y -
                                    laid_out(layout, area.left, area.top).y);
    };
    for (const PanelArea &area : DISPATCH_PANEL)
        measure(area);
    measure(DISPATCH_MINUS);
    measure(DISPATCH_PLUS);
    return least * scale_of(layout);
}

// Grows the thin rows until each is a finger tall at the scale the grown panel
// is drawn at. Growing can only shrink that scale, so the rows only grow; a
// display too short for any growth stops it after a few rounds.
static DispatchLayout grown_for(float finger, bool two_columns) {
    float grow[DISPATCH_GROWN_ROWS] = {};
    DispatchLayout layout = shaped(two_columns, grow);
    for (int round = 0; round < 8; ++round) {
        const float needed = finger / scale_of(layout);
        bool grew = false;
        for (int row = 0; row < DISPATCH_GROWN_ROWS; ++row) {
            const float want = std::max(0.0f, std::ceil(needed - row_height(row)));
            if (want > grow[row]) {
                grow[row] = want;
                grew = true;
            }
        }
        if (!grew) break;
        layout = shaped(two_columns, grow);
    }
    return layout;
}

DispatchLayout dispatch_layout() {
    static constexpr float NO_GROWTH[DISPATCH_GROWN_ROWS] = {};
    const DispatchLayout as_designed = shaped(false, NO_GROWTH);
    const float finger = screen.finger_size;
    if (finger <= 0 || thinnest(as_designed) >= finger) return as_designed;
    const DispatchLayout one_column = grown_for(finger, false);
    if (thinnest(one_column) >= finger) return one_column;
    const DispatchLayout two_columns = grown_for(finger, true);
    return thinnest(two_columns) > thinnest(one_column) ? two_columns : one_column;
}

PanelPoint laid_out(const DispatchLayout &layout, float x, float y) {
    if (y < DISPATCH_LOWER_TOP) return {x, y};
    float below = y + layout.lower_y;
    for (int row = 0; row < DISPATCH_GROWN_ROWS; ++row)
        if (y > row_middle(row)) below += layout.grow[row];
    return {x + layout.lower_x, below};
}

PanelPoint laid_out_in_row(const DispatchLayout &layout, DispatchRow row, float x, float top) {
    const PanelPoint at = laid_out(layout, x, top);
    return {at.x, at.y + layout.grow[row] / 2};
}

// The inverse, for picking: the designed point a point of the laid-out panel
// shows. The lines inserted in a row show its middle; a point where the
// layout has no part goes to (-1, -1), on no control.
static PanelPoint designed_point(const DispatchLayout &layout, float x, float y) {
    static constexpr PanelPoint NOWHERE{-1, -1};
    if (layout.lower_x > 0) {
        if (x < PANEL_WIDTH) {
            if (y >= DISPATCH_LOWER_TOP) return NOWHERE;
            return {x, y};
        }
        x -= layout.lower_x;
        y -= layout.lower_y;
        if (y < DISPATCH_LOWER_TOP) return NOWHERE;
    }
    float inserted = 0;
    for (int row = 0; row < DISPATCH_GROWN_ROWS; ++row) {
        const float middle = row_middle(row);
        if (y <= middle + inserted) return {x, y - inserted};
        if (y <= middle + inserted + layout.grow[row]) return {x, middle};
        inserted += layout.grow[row];
    }
    return {x, y - inserted};
}

PanelPoint dispatch_point_under(float x, float y) {
    const DispatchLayout layout = dispatch_layout();
    const PanelPoint at = on_panel(x, y, layout.lowest_top, layout.box_width);
    return designed_point(layout, at.x, at.y);
}
