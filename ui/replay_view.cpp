// The replay viewer: its controls, its pace and its time line.
#include "ui/replay_view.h"

#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "game/daily.h"
#include "game/history.h"
#include "game/replay.h"
#include "game/replay_link.h"
#include "game/rules.h"
#include "game/state.h"
#include "ui/draw.h"
#include "ui/empire_marks.h"
#include "ui/help_view.h"
#include "ui/interface.h"
#include "ui/main_loop.h"
#include "ui/map_view.h"
#include "ui/notice.h"
#include "ui/overlay.h"
#include "ui/screen_scale.h"
#include "ui/screen_state.h"
#include "ui/screens.h"
#include "ui/standings_view.h"
#include "ui/text.h"

static constexpr int NORMAL_SPEED = 2; // 1x in REPLAY_SPEEDS
static constexpr int SPEED_COUNT = (int)std::size(REPLAY_SPEEDS);
static constexpr int UNPACED_TICKS = 2000; // a pass's worth as fast as it goes: a few ms natively
// The checkpoints laid a pass, beside the pass's own play: a two-hour match
// is laid in six seconds at 60 passes a second, a few ms a pass natively.
static constexpr uint64_t LAYING_TICKS = 1200;
// Logical pixels at least between the points of the time line's graph: the
// page fills each segment as a path of its own, and a two-hour match's
// hundreds of samples a line slowed its frames.
static constexpr float STORY_STEP = 16;

static_assert(SECONDS_SKIPPED[0] == 10 && SECONDS_SKIPPED[1] == 60,
              "the viewer's help (ui/help_text.h) says so");

static ReplayInfo watched;
static bool watch_paused;
static bool help_shown; // the viewer's own help, over it
static int speed;
static float owed; // ticks the speed has earned and the passes not yet played
// What a daily result's check found, "" for an ordinary replay: for the
// replay shown next, then for the one shown.
static char checked_next[128], checked[128];

// The bar's ends and its top, in logical pixels.
static float bar_left() {
    return TIMELINE_MARGIN + PLAY_BUTTON_WIDTH + TIMELINE_GAP;
}

static float bar_right() {
    return (float)session.display_width - TIMELINE_MARGIN;
}

static float timeline_top() {
    return (float)session.display_height - TIMELINE_MARGIN - TIMELINE_HEIGHT;
}

// The caption's top over the time line: the top of the viewer's controls.
static float controls_top() {
    return timeline_top() - line_height(font_small) - 4;
}

bool open_replay_view(const char *path) {
    char why[512];
    ReplayInfo replay;
    if (!open_replay(path, &replay, why, (int)sizeof why)) {
        std::fprintf(stderr, "%s: cannot watch: %s\n", path, why);
        return false;
    }
    show_replay_view(replay);
    return true;
}

bool open_replay_link_view(const char *link) {
    char why[512];
    ReplayInfo replay;
    uint64_t moment;
    switch (open_replay_link(link, &replay, &moment, why, (int)sizeof why)) {
    case LinkOpen::damaged:
        std::fprintf(stderr, "This link is cut short or damaged: %s\n", why);
        return false;
    case LinkOpen::foreign:
        std::fprintf(stderr, "This link is not a replay this version of Starhold can play: %s\n",
                     why);
        return false;
    case LinkOpen::opened:
        break;
    }
    if (!check_link_result(link, why, (int)sizeof why)) {
        std::fprintf(stderr, "%s\n", why);
        return false;
    }
    show_replay_view(replay);
    seek_replay_view(moment);
    return true;
}

bool check_link_result(const char *link, char *why, int why_size) {
    DailyResult claimed;
    char found[400]; // room for "Not checked: " before it in any caller's message
    switch (read_result_part(link, &claimed)) {
    case ResultPart::damaged:
        std::snprintf(why, (size_t)why_size,
                      "This link's result line is damaged: it is not one Starhold writes");
        return false;
    case ResultPart::read:
        if (!check_daily_replay(claimed, found, (int)sizeof found)) {
            std::snprintf(why, (size_t)why_size, "Not checked: %s", found);
            return false;
        }
        format_checked_line(checked_next, (int)sizeof checked_next, claimed);
        std::printf("%s\n", checked_next);
        return true;
    case ResultPart::none:
        return true;
    }
    return true;
}

void show_replay_view(const ReplayInfo &replay) {
    watched = replay;
    watch_paused = true;
    help_shown = false;
    speed = NORMAL_SPEED;
    owed = 0;
    std::memcpy(checked, checked_next, sizeof checked);
    checked_next[0] = '\0';
    if (checked[0]) show_notice(checked);
    replay_rewind(); // the checkpoints are laid as the viewer's passes go by
    fit_map_view_above(controls_top());
    screen.stack[0] = SCREEN_MAP;
    screen.top = 0;
    screen.selected_source = NO_STAR;
    screen.selected_target = NO_STAR;
    overlay_open(OverlayView::replay);
}

static void seek_to(int64_t to) {
    if (to < (int64_t)watched.start_tick) to = (int64_t)watched.start_tick;
    if (to > (int64_t)watched.end_tick) to = (int64_t)watched.end_tick;
    replay_seek((uint64_t)to);
    owed = 0;
}

uint64_t replay_view_moment() {
    return tick - watched.start_tick;
}

void seek_replay_view(uint64_t moment) {
    const uint64_t length = watched.end_tick - watched.start_tick;
    seek_to((int64_t)watched.start_tick + (int64_t)(moment < length ? moment : length));
}

static void skip_seconds(float seconds) {
    seek_to((int64_t)tick + (int64_t)(seconds * TICKS_PER_SECOND));
}

static void change_speed(int by) {
    speed += by;
    if (speed < 0) speed = 0;
    if (speed >= SPEED_COUNT) speed = SPEED_COUNT - 1;
    owed = 0;
}

static bool key_taken(int keycode) {
    for (int key : HELP_KEYS)
        if (keycode == key) {
            help_shown = !help_shown;
            return true;
        }
    switch (keycode) {
    case ALLEGRO_KEY_SPACE:
        watch_paused = !watch_paused;
        break;
    case ALLEGRO_KEY_LEFT:
        skip_seconds(-SECONDS_SKIPPED[0]);
        break;
    case ALLEGRO_KEY_RIGHT:
        skip_seconds(SECONDS_SKIPPED[0]);
        break;
    case ALLEGRO_KEY_DOWN:
        skip_seconds(-SECONDS_SKIPPED[1]);
        break;
    case ALLEGRO_KEY_UP:
        skip_seconds(SECONDS_SKIPPED[1]);
        break;
    case ALLEGRO_KEY_HOME:
        seek_to((int64_t)watched.start_tick);
        break;
    case ALLEGRO_KEY_END:
        seek_to((int64_t)watched.end_tick);
        break;
    case ALLEGRO_KEY_PAD_MINUS:
    case ALLEGRO_KEY_MINUS:
        change_speed(-1);
        break;
    case ALLEGRO_KEY_PAD_PLUS:
    case ALLEGRO_KEY_EQUALS:
        change_speed(1);
        break;
    case MARKS_KEY:
        toggle_marks();
        break;
    case ALLEGRO_KEY_ESCAPE:
        if (!help_shown) return false; // the viewer's pass ends it
        help_shown = false;
        break;
    }
    return true;
}

// A click on the button plays or pauses, on the bar jumps there; on a star it
// picks it for its range line, elsewhere it lets go of it.
static void click(float x, float y) {
    if (help_shown) {
        help_shown = false;
        return;
    }
    if (y >= timeline_top() && y <= timeline_top() + TIMELINE_HEIGHT) {
        if (x >= TIMELINE_MARGIN && x < TIMELINE_MARGIN + PLAY_BUTTON_WIDTH) {
            watch_paused = !watch_paused;
            return;
        }
        if (x >= bar_left() && x <= bar_right()) {
            const double part = (x - bar_left()) / (bar_right() - bar_left());
            seek_to((int64_t)watched.start_tick +
                    (int64_t)(part * (double)(watched.end_tick - watched.start_tick)));
            return;
        }
    }
    screen.selected_source = star_under_mouse();
    screen.stack[0] = SCREEN_MAP;
    screen.top = 0;
    if (screen.selected_source != NO_STAR) screen_push(SCREEN_PICK_TARGET);
}

bool replay_view_takes_event(const ALLEGRO_EVENT &event) {
    switch (event.type) {
    case ALLEGRO_EVENT_KEY_DOWN:
        return key_taken(event.keyboard.keycode);
    case ALLEGRO_EVENT_MOUSE_BUTTON_DOWN:
        return true;
    case ALLEGRO_EVENT_MOUSE_BUTTON_UP:
        screen.mouse_x = screen_scale.to_logical(event.mouse.x);
        screen.mouse_y = screen_scale.to_logical(event.mouse.y);
        click(screen.mouse_x, screen.mouse_y);
        return true;
    }
    return false; // the pointer's moves and the wheel look around the map
}

static void play_on() {
    if (watch_paused) return;
    if (REPLAY_SPEEDS[speed] == 0) {
        for (int i = 0; i < UNPACED_TICKS; i++)
            if (!replay_step()) return;
        return;
    }
    owed += REPLAY_SPEEDS[speed];
    while (owed >= 1) {
        owed -= 1;
        if (!replay_step()) {
            owed = 0;
            return;
        }
    }
}

bool replay_view_pass() {
    screen.key_code = 0;
    bool quit = false;
    ALLEGRO_EVENT event;
    if (take_event(event_queue, &event)) {
        quit = event.type == ALLEGRO_EVENT_KEY_DOWN &&
               event.keyboard.keycode == ALLEGRO_KEY_ESCAPE && !help_shown;
        if (!quit) handle_event(event);
    }
    play_on();
    replay_lay_checkpoints(LAYING_TICKS);
    age_notice();
    draw_frame();
    return !quit;
}

int describe_replay_view(char *out, int size) {
    return std::snprintf(out, (size_t)size,
                         "\"replayStart\":%" PRIu64 ",\"replayEnd\":%" PRIu64
                         ",\"replayPlaying\":%s,\"replayHelp\":%s,\"replayChecked\":\"%s\","
                         "\"controlsTop\":%g,"
                         "\"timeline\":[%g,%g,%g,%g,%g,%g]",
                         watched.start_tick, watched.end_tick, watch_paused ? "false" : "true",
                         help_shown ? "true" : "false", checked, (double)controls_top(),
                         (double)TIMELINE_MARGIN, (double)(TIMELINE_MARGIN + PLAY_BUTTON_WIDTH),
                         (double)bar_left(), (double)bar_right(), (double)timeline_top(),
                         (double)(timeline_top() + TIMELINE_HEIGHT));
}

// The stars each empire held, across the bar as far as the checkpoints are laid.
static void draw_story(float top, float bottom) {
    const History *story = replay_story();
    if (!story) return;
    int empires[EMPIRE_SLOTS];
    const int rows = standings_rows(empires, *story);
    const double span = (double)std::max<uint64_t>(watched.end_tick - watched.start_tick, 1);
    const StarGraphArea area{.left = bar_left(),
                             .top = top + 2,
                             .right = bar_right(),
                             .bottom = bottom - 2,
                             .first_tick = (double)watched.start_tick,
                             .span = span,
                             .top_stars = (float)most_stars_held(*story, empires, rows)};
    draw_star_lines(area, *story, nullptr, empires, rows, 1, STORY_STEP);
}

void draw_replay_view() {
    const ALLEGRO_COLOR dark = PANEL_DARK, light = al_map_rgb(250, 250, 250), accent = PANEL_ACCENT;
    const float top = timeline_top(), bottom = top + TIMELINE_HEIGHT;
    // The button: a triangle to play while paused, two bars to pause while playing.
    const float left = TIMELINE_MARGIN, right = left + PLAY_BUTTON_WIDTH;
    al_draw_filled_rectangle(left, top, right, bottom, dark);
    const float mid_x = (left + right) / 2, inset = 5;
    if (watch_paused) {
        al_draw_filled_triangle(mid_x - 8, top + inset, mid_x - 8, bottom - inset, mid_x + 10,
                                (top + bottom) / 2, light);
    } else {
        al_draw_filled_rectangle(mid_x - 9, top + inset, mid_x - 3, bottom - inset, light);
        al_draw_filled_rectangle(mid_x + 3, top + inset, mid_x + 9, bottom - inset, light);
    }
    const uint64_t length = watched.end_tick - watched.start_tick;
    const float part = length ? (float)(tick - watched.start_tick) / (float)length : 1.0f;
    const float now_x = bar_left() + part * (bar_right() - bar_left());
    al_draw_filled_rectangle(bar_left(), top, bar_right(), bottom, dark);
    al_draw_filled_rectangle(bar_left(), top, now_x, bottom, accent);
    draw_story(top, bottom);
    al_draw_line(now_x, top, now_x, bottom, light, 2);
    char now[32], end[32], speed_text[16], line[256]; // room for the longest of each part
    format_moment(now, (int)sizeof now, tick - watched.start_tick);
    format_moment(end, (int)sizeof end, length);
    if (REPLAY_SPEEDS[speed] == 0)
        std::snprintf(speed_text, sizeof speed_text, "unpaced");
    else
        std::snprintf(speed_text, sizeof speed_text, "%gx", (double)REPLAY_SPEEDS[speed]);
    std::snprintf(line, sizeof line, "Replay  %s / %s  %s%s%s%s", now, end, speed_text,
                  watch_paused ? "  paused" : "", checked[0] ? "    " : "", checked);
    draw_text(font_small, light, bar_left(), controls_top(), 0, line);
    if (help_shown) draw_help_view(replay_help());
}
