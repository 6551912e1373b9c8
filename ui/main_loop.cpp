// Start-up, one pass of the main loop, and shutdown. Each pass takes at most one
// event (a waiting run of pointer moves counts as one), advances the world one
// tick unless paused, and draws.
#include "ui/main_loop.h"

#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/commands.h"
#include "game/history.h"
#include "game/rules.h"
#include "game/state.h"
#include "ui/draw.h"
#include "ui/empire_falls.h"
#include "ui/empire_marks.h"
#include "ui/help_view.h"
#include "ui/interface.h"
#include "ui/keyboard_play.h"
#include "ui/labels.h"
#include "ui/map_view.h"
#include "ui/notice.h"
#include "ui/overlay.h"
#include "ui/round_shapes.h"
#include "ui/screen_scale.h"
#include "ui/screen_state.h"
#include "ui/screens.h"
#include "ui/settings.h"
#include "ui/sound.h"
#include "ui/spoken.h"
#include "ui/world_watch.h"

static void fail(const char *what) {
    std::fprintf(stderr, "%s\n", what);
    std::exit(1);
}

// The display asks for the first monitor's size: on the desktop the screen's
// (a full-screen window should take it, but Allegro on X11 keeps the requested
// size), in the page the game area or the display kept beside its save, as the
// page's platform answers. The size is read back from the display afterwards
// either way.
static void first_monitor_size(int *width, int *height) {
    *width = REFERENCE_WIDTH;
    *height = REFERENCE_HEIGHT;
    ALLEGRO_MONITOR_INFO info;
    if (al_get_num_video_adapters() > 0 && al_get_monitor_info(0, &info) && info.x2 > info.x1 &&
        info.y2 > info.y1) {
        *width = info.x2 - info.x1;
        *height = info.y2 - info.y1;
    }
}

void open_display(FramePacing pacing, float scale) {
    screen_scale.scale = scale;
    if (!al_init()) fail("cannot initialise Allegro");
    if (!al_install_keyboard()) fail("cannot install the keyboard");
    if (!al_install_mouse()) fail("cannot install the mouse");
    event_queue = al_create_event_queue();
    if (!event_queue) fail("cannot create the event queue");
    int width, height;
    first_monitor_size(&width, &height);
    al_set_new_display_flags(ALLEGRO_FULLSCREEN_WINDOW);
    // 1 waits for the refresh at each flip, 2 never waits; a driver without
    // the choice just flips.
    al_set_new_display_option(ALLEGRO_VSYNC, pacing == FramePacing::display_refresh ? 1 : 2,
                              ALLEGRO_SUGGEST);
    display = al_create_display(width, height);
    if (!display) fail("cannot create the display");
    draw_through_screen_scale();
    if (!al_init_font_addon() || !al_init_ttf_addon()) fail("cannot initialise the font addons");
    if (load_fonts() != 0) std::exit(1); // load_fonts says which font failed
    if (!al_init_primitives_addon()) fail("cannot initialise the primitives addon");
    al_register_event_source(event_queue, al_get_keyboard_event_source());
    al_register_event_source(event_queue, al_get_mouse_event_source());
    al_register_event_source(event_queue, al_get_display_event_source(display));
    set_display_metrics(screen_scale.to_logical_size(al_get_display_width(display)),
                        screen_scale.to_logical_size(al_get_display_height(display)));
    init_palette();
    start_sound_device();
    start_speech_device();
}

void startup(FramePacing pacing, float scale) {
    open_display(pacing, scale);
    start_game();
}

void start_game() {
    start_new_game();
    tell_load(load_game());
    fit_map_view();
    watch_afresh();
}

// A display that follows its window (the page's canvas) takes the window's
// size for a new game; the desktop's full-screen display keeps the screen's.
static void follow_window_size() {
    if (!display || !(al_get_display_flags(display) & ALLEGRO_RESIZABLE)) return;
    al_acknowledge_resize(display);
    set_display_metrics(al_get_display_width(display), al_get_display_height(display));
}

// A key's command goes only where the rules take it: the speed within its bounds.
static void issue_if_valid(const Command &command) {
    if (command_valid(command)) issue_command(command);
}

static const char *saved_or_not(bool saved) {
    return saved ? TEXT_GAME_SAVED : TEXT_SAVE_FAILED;
}

// Key commands act in every screen state; the panels also see key_code.
// Each key that changes something says what it did.
static bool handle_key(int keycode) {
    switch (keycode) {
    case ALLEGRO_KEY_D:
        issue_command({.kind = COMMAND_AUTOPILOT, .flag = 1 - autopilot});
        show_notice(autopilot ? TEXT_AUTOPILOT_ON : TEXT_AUTOPILOT_OFF, KEY_NOTICE_SECONDS);
        break;
    case ALLEGRO_KEY_L:
        tell_asked_load(load_game());
        fit_map_view();
        watch_afresh();
        break;
    case ALLEGRO_KEY_N: {
        const bool saved = save_game();
        follow_window_size();
        start_new_game();
        fit_map_view();
        watch_afresh();
        char said[NOTICE_TEXT_SIZE];
        std::snprintf(said, sizeof said, "%s\n%s", saved_or_not(saved), TEXT_NEW_GALAXY);
        show_notice(said, KEY_NOTICE_SECONDS);
        break;
    }
    case ALLEGRO_KEY_S:
        show_notice(saved_or_not(save_game()), KEY_NOTICE_SECONDS);
        break;
    case ALLEGRO_KEY_ESCAPE:
        return true;
    case MARKS_KEY:
        toggle_marks();
        show_notice(marks_shown() ? TEXT_MARKS_ON : TEXT_MARKS_OFF, KEY_NOTICE_SECONDS);
        break;
    case SOUND_KEY:
        toggle_mute();
        show_notice(settings.muted ? TEXT_SOUND_OFF : TEXT_SOUND_ON, KEY_NOTICE_SECONDS);
        break;
    case SUMMARY_KEY:
        speak_summary();
        break;
    case ALLEGRO_KEY_PAD_MINUS:
    case ALLEGRO_KEY_MINUS: // the main keyboard's, for keyboards without a keypad
        issue_if_valid({.kind = COMMAND_SPEED, .values = {game_speed + 1}});
        break;
    case ALLEGRO_KEY_PAD_PLUS:
    case ALLEGRO_KEY_EQUALS: // the main keyboard's plus is its shifted equals
        issue_if_valid({.kind = COMMAND_SPEED, .values = {game_speed - 1}});
        break;
    // The view's own keys, which nothing else reads: the arrows move the view
    // that way, Home shows the whole galaxy again.
    case ALLEGRO_KEY_LEFT:
        pan_map(MAP_PAN_STEP * (float)session.display_width, 0);
        break;
    case ALLEGRO_KEY_RIGHT:
        pan_map(-MAP_PAN_STEP * (float)session.display_width, 0);
        break;
    case ALLEGRO_KEY_UP:
        pan_map(0, MAP_PAN_STEP * (float)session.display_height);
        break;
    case ALLEGRO_KEY_DOWN:
        pan_map(0, -MAP_PAN_STEP * (float)session.display_height);
        break;
    case ALLEGRO_KEY_HOME:
        show_whole_galaxy();
        break;
    }
    return false;
}

bool handle_event(const ALLEGRO_EVENT &taken) {
    if (taken.type == ALLEGRO_EVENT_KEY_DOWN && name_search_takes(taken.keyboard.keycode))
        return false;
    if (overlay_takes_event(taken)) return false;
    switch (taken.type) {
    case ALLEGRO_EVENT_KEY_DOWN: {
        const int keycode = keyboard_play_key(taken.keyboard.keycode);
        if (keycode == 0) return false;
        screen.key_code = keycode;
        return handle_key(keycode);
    }
    case ALLEGRO_EVENT_MOUSE_LEAVE_DISPLAY:
        screen.pointer_gone = 1;
        break;
    case ALLEGRO_EVENT_MOUSE_AXES:
        screen.pointer_gone = 0;
        screen.mouse_x = screen_scale.to_logical(taken.mouse.x);
        screen.mouse_y = screen_scale.to_logical(taken.mouse.y);
        // The wheel, which nothing else reads, zooms about the pointer.
        if (taken.mouse.dz != 0)
            zoom_map_about(screen.mouse_x, screen.mouse_y,
                           std::pow(MAP_ZOOM_STEP, (float)taken.mouse.dz));
        break;
    case ALLEGRO_EVENT_MOUSE_BUTTON_DOWN:
        screen.mouse_released = 0.0f;
        screen.mouse_held = (float)taken.mouse.button;
        screen.press_x = screen_scale.to_logical(taken.mouse.x);
        screen.press_y = screen_scale.to_logical(taken.mouse.y);
        break;
    case ALLEGRO_EVENT_MOUSE_BUTTON_UP:
        screen.mouse_held = 0.0f;
        screen.mouse_released = (float)taken.mouse.button;
        screen.release_x = screen_scale.to_logical(taken.mouse.x);
        screen.release_y = screen_scale.to_logical(taken.mouse.y);
        break;
    }
    return false;
}

// A mouse reports motion faster than the loop takes events, so the pointer
// would trail ever further behind the hand: a run of moves waiting in the
// queue is taken as its latest, with the wheel steps of them all. Presses,
// releases and keys keep their place.
bool take_event(ALLEGRO_EVENT_QUEUE *queue, ALLEGRO_EVENT *taken) {
    if (!al_get_next_event(queue, taken)) return false;
    ALLEGRO_EVENT next;
    while (taken->type == ALLEGRO_EVENT_MOUSE_AXES && al_peek_next_event(queue, &next) &&
           next.type == ALLEGRO_EVENT_MOUSE_AXES) {
        next.mouse.dz += taken->mouse.dz;
        *taken = next;
        al_drop_next_event(queue);
    }
    return true;
}

bool main_pass() {
    screen.key_code = 0;
    bool quit = false;
    ALLEGRO_EVENT event;
    if (take_event(event_queue, &event)) quit = handle_event(event);
    screen_update();
    follow_keyboard_play();
    watch_input();
    if (play_pass(game_paused(), screen.retreat_allowed != 0)) {
        history_update();
        watch_world();
    }
    end_watched_pass();
    watch_falls();
    watch_first_start_hint();
    age_notice();
    draw_frame();
    return !quit;
}

void shutdown_game() {
    save_game();
    close_display();
}

void close_display() {
    destroy_fonts();
    destroy_round_shapes();
    al_destroy_display(display);
    display = nullptr;
    al_destroy_event_queue(event_queue);
    event_queue = nullptr;
}
