// The help view over the map and the first start's hint, laid out for the
// display at hand.
#include "ui/help_view.h"

#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "game/state.h"
#include "ui/interface.h"
#include "ui/key_names.h"
#include "ui/labels.h"
#include "ui/screen_state.h"
#include "ui/settings.h"
#include "ui/text.h"

// The help's texts are gathered, fitted to the display and drawn here, and a flag tracks the first
// start's hint. game_help or replay_help bundles the tables into a HelpText; help_layout measures
// it through natural_size, picks fonts and a scale, and returns positions that draw_help_view
// follows row by row. Measuring and drawing must agree on the number of rows and their height, or
// the text leaves its panel. The hint is separate: show_first_start_hint raises it and
// watch_first_start_hint takes it down.
static constexpr float ROUNDING = 10;

// Lasts for this run only; settings.hint_shown records that the hint has gone.
static bool hint_showing = false;

// Keyboard play's keys as the settings have them now.
static std::span<const HelpLine> keyboard_help() {
    // Static because the returned span points into it. Each call rewrites the rows, so a HelpText
    // made earlier shows the new key names too. Its size is 1 + 9 + 3 = 13.
    static HelpLine lines[1 + KEY_ACTIONS + std::size(KEYBOARD_HELP_LINES)];
    int k = 0;
    lines[k++] = KEYBOARD_HELP_HEADING;
    for (int action = 0; action < KEY_ACTIONS; action++) {
        const char *name = key_name(settings.keys[action]);
        // key_name gives null for a keycode outside its table; the empty string keeps the row and
        // its action.
        lines[k++] = {name ? name : "", KEYBOARD_HELP_ACTIONS[action]};
    }
    for (const HelpLine &line : KEYBOARD_HELP_LINES)
        lines[k++] = line;
    // The span covers the whole array, so the steps above must fill every row.
    return lines;
}

// The desktop's view tells of keyboard play while it is on; the page's dialog always.
HelpText game_help(PageHelp page) {
    // Sections not filled below stay empty spans, which add no rows. At most three of the four are
    // used.
    HelpText help{HELP_INTRO, {}};
    int k = 0;
    if (page == PageHelp::first) help.sections[k++] = PAGE_HELP_LINES;
    help.sections[k++] = HELP_LINES;
    if (page != PageHelp::none || settings.keyboard_play) help.sections[k++] = keyboard_help();
    if (page == PageHelp::after) help.sections[k++] = PAGE_HELP_LINES;
    return help;
}

HelpText replay_help() {
    return {REPLAY_HELP_INTRO, {REPLAY_HELP_LINES}};
}

// Headings count like other rows, since each takes a full row when drawn.
static int line_count(const HelpText &help) {
    int lines = (int)help.intro.size();
    for (std::span<const HelpLine> section : help.sections)
        lines += (int)section.size();
    return lines;
}

// The width and height the view needs with these fonts at their own size.
static void natural_size(const HelpText &help, const ALLEGRO_FONT *title_font,
                         const ALLEGRO_FONT *font, float *width, float *height,
                         float *control_width) {
    const float line = line_height(font);
    // The hint and the intro lines run across both columns, so they are measured against the whole
    // width, not against either column.
    float control = 0, action = 0, across = text_width(font, TEXT_HELP_HINT);
    for (const char *text : help.intro)
        across = std::max(across, text_width(font, text));
    for (std::span<const HelpLine> section : help.sections)
        for (const HelpLine &row : section) {
            // A heading has no action to measure, and its text may run on over the empty action
            // column.
            if (!row.action) continue;
            control = std::max(control, text_width(font, row.control));
            action = std::max(action, text_width(font, row.action));
        }
    *control_width = control;
    *width = std::max(across, control + line + action) + 2 * line;
    // Title, intro, the lines, the hint, with a line's space between them and
    // around everything.
    *height = line_height(title_font) + std::round(line * 1.15f) * (float)(line_count(help) + 1) +
              5 * line;
}

HelpLayout help_layout(const HelpText &help) {
    const float width = (float)session.display_width, height = (float)session.display_height;
    // At 1280 by 720 this is 720 * 0.03 = 21.6, rounded to 22, leaving room for 1236 by 676.
    const float margin = std::max(4.0f, std::round(std::min(width, height) * 0.03f));
    const float room_w = width - 2 * margin, room_h = height - 2 * margin;
    const ALLEGRO_FONT *const choices[][2] = {
        {font_huge, font_large}, {font_large, font_medium}, {font_medium, font_small}};
    HelpLayout at{};
    float need_w = 0, need_h = 0, control_w = 0;
    for (const auto &choice : choices) {
        at.title_font = choice[0];
        at.font = choice[1];
        natural_size(help, at.title_font, at.font, &need_w, &need_h, &control_w);
        // Largest pair first, so the first fit wins. If none fits, the smallest pair and its
        // measurements remain for the scaling below.
        if (need_w <= room_w && need_h <= room_h) break;
    }
    // A view that fits gets 1. One needing 800 in height with room for 676 gets 0.845, applied to
    // both directions.
    at.size = std::min({1.0f, room_w / need_w, room_h / need_h});
    const float k = at.size, line = line_height(at.font) * k;
    // Rounded before scaling, as natural_size does. With a line of 20 and a scale of 0.845, a row
    // is 23 * 0.845 = 19.4; rounding that to 19 would put 33 rows about 14 pixels out.
    at.row_height = std::round(line_height(at.font) * 1.15f) * k;
    at.left = std::round((width - need_w * k) / 2);
    at.right = at.left + std::round(need_w * k);
    at.top = std::round((height - need_h * k) / 2);
    at.bottom = at.top + std::round(need_h * k);
    at.control_x = at.left + line;
    at.action_x = at.control_x + (control_w + line_height(at.font)) * k;
    at.title_y = at.top + line;
    at.first_row_y = at.title_y + line_height(at.title_font) * k + line;
    // natural_size's height allows for these same steps, so a gap added here must be added there.
    at.hint_y = at.first_row_y + at.row_height * (float)line_count(help) + line;
    return at;
}

void draw_help_view(const HelpText &help) {
    // Worked out on each call, so a change of display size or text shows at the next draw.
    const HelpLayout at = help_layout(help);
    const ALLEGRO_COLOR ink = al_map_rgb(250, 250, 250), heading = al_map_rgb(160, 190, 210),
                        action = al_map_rgb(205, 215, 220);
    al_draw_filled_rounded_rectangle(at.left, at.top, at.right, at.bottom, ROUNDING, ROUNDING,
                                     PANEL_BG);
    const float centre = (at.left + at.right) / 2;
    draw_text_sized(at.title_font, ink, centre, at.title_y, ALLEGRO_ALIGN_CENTRE, TEXT_HELP,
                    at.size);
    // Advances one row for each intro line, heading and row, matching line_count; otherwise the
    // hint would overlap the last rows.
    float y = at.first_row_y;
    for (const char *text : help.intro) {
        draw_text_sized(at.font, ink, at.control_x, y, ALLEGRO_ALIGN_LEFT, text, at.size);
        y += at.row_height;
    }
    for (std::span<const HelpLine> section : help.sections)
        for (const HelpLine &row : section) {
            draw_text_sized(at.font, row.action ? ink : heading, at.control_x, y,
                            ALLEGRO_ALIGN_LEFT, row.control, at.size);
            if (row.action)
                draw_text_sized(at.font, action, at.action_x, y, ALLEGRO_ALIGN_LEFT, row.action,
                                at.size);
            y += at.row_height;
        }
    draw_text_sized(at.font, PANEL_ACCENT, centre, at.hint_y, ALLEGRO_ALIGN_CENTRE, TEXT_HELP_HINT,
                    at.size);
}

void show_first_start_hint() {
    // Does not look at settings.hint_shown: the caller decides whether the hint is due.
    hint_showing = true;
}

bool first_start_hint_shown() {
    return hint_showing;
}

void watch_first_start_hint() {
    // While the game is paused the hint stays up; the first pass that finds it running takes the
    // hint down.
    if (!hint_showing || game_paused()) return;
    hint_showing = false;
    settings.hint_shown = 1;
}
