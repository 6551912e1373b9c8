// Pieces shared by the two command panels.
#include "ui/panel_parts.h"

#include <allegro5/allegro_primitives.h>

#include "game/state.h"
#include "ui/box_placement.h"
#include "ui/interface.h"
#include "ui/labels.h"
#include "ui/screen_state.h"
#include "ui/text.h"

// Places a panel beside the selected target and turns display positions back into its layout. The
// corner stored in screen here is what on_panel subtracts, so a panel must be placed before a
// release is converted, and with the same lowest top and width. The converted point then goes to
// act_on_release, while the drawing helpers use the same layout coordinates.
BoxCorner place_panel(int lowest_top, int width) {
    const BoxCorner corner = box_beside(screen.selected_target, lowest_top, width);
    screen.panel_x = corner.left;
    screen.panel_y = corner.top;
    return corner;
}

PanelPoint on_panel(float x, float y, int lowest_top, int width) {
    const float scale = box_scale(lowest_top, width);
    // At scale 0.5, a release 100 pixels right of the corner lands at layout x 200.
    return PanelPoint{(x - (float)screen.panel_x) / scale, (y - (float)screen.panel_y) / scale};
}

void draw_close_box() {
    al_draw_filled_rounded_rectangle(CLOSE_LEFT, CLOSE_TOP, CLOSE_RIGHT, CLOSE_BOTTOM,
                                     PANEL_ROUNDING, PANEL_ROUNDING, PANEL_DARK);
    draw_text(font_large, PANEL_BG, (CLOSE_LEFT + CLOSE_RIGHT) / 2, CLOSE_TOP, ALLEGRO_ALIGN_CENTRE,
              TEXT_CLOSE);
}

void draw_rule(float y) {
    al_draw_line(PANEL_MARGIN, y, PANEL_INNER_RIGHT, y, PANEL_BLACK, 4);
}

void draw_digit_row(float top) {
    for (int k = 0; k < 10; k++)
        draw_number(font_huge, PANEL_BLACK, FIRST_DIGIT_CENTRE + DIGIT_PITCH * (float)k, top,
                    ALLEGRO_ALIGN_CENTRE, k);
}

static bool contains(const PanelArea &area, float x, float y) {
    if (area.inclusive)
        return x >= area.left && x <= area.right && y >= area.top && y <= area.bottom;
    return x > area.left && x < area.right && y > area.top && y < area.bottom;
}

void act_on_release(std::span<const PanelArea> areas, PanelPoint at) {
    for (const PanelArea &area : areas) {
        if (contains(area, at.x, at.y)) {
            // Only the first match acts, so where areas overlap the earlier table entry wins; the
            // handler gets x alone.
            area.act(at.x);
            return;
        }
    }
}
