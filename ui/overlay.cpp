// Opening, closing and the input an open view takes.
#include "ui/overlay.h"

#include "ui/help_view.h"
#include "ui/replay_view.h"
#include "ui/screen_state.h"
#include "ui/standings_view.h"

static OverlayView shown = OverlayView::none; // the view over the map

static const char *const VIEW_NAMES[] = {"none",   "standings", "victory",
                                         "defeat", "help",      "replay"};

const char *overlay_name() {
    return VIEW_NAMES[(int)shown];
}

void overlay_open(OverlayView view) {
    shown = view;
}

void overlay_close() {
    if (shown != OverlayView::none) overlay_open(OverlayView::none);
}

OverlayView overlay_shown() {
    return shown;
}

// The view a key opens, or none.
static OverlayView opened_by(int keycode) {
    if (keycode == STANDINGS_KEY) return OverlayView::standings;
    for (int key : HELP_KEYS)
        if (keycode == key) return OverlayView::help;
    return OverlayView::none;
}

static bool key_taken(int keycode) {
    const OverlayView view = opened_by(keycode);
    if (shown == OverlayView::none) {
        if (view == OverlayView::none) return false;
        overlay_open(view);
        return true;
    }
    if (view != OverlayView::none || keycode == ALLEGRO_KEY_ESCAPE) {
        overlay_close();
        return true;
    }
    switch (keycode) {
    case ALLEGRO_KEY_N: // a new galaxy or the saved game: this view's story is over
    case ALLEGRO_KEY_L:
        overlay_close();
        return false;
    }
    return false;
}

bool overlay_takes_event(const ALLEGRO_EVENT &event) {
    if (shown == OverlayView::replay) return replay_view_takes_event(event);
    switch (event.type) {
    case ALLEGRO_EVENT_KEY_DOWN:
        return key_taken(event.keyboard.keycode);
    case ALLEGRO_EVENT_MOUSE_BUTTON_DOWN:
        return shown != OverlayView::none;
    case ALLEGRO_EVENT_MOUSE_BUTTON_UP:
        if (shown == OverlayView::none) return false;
        overlay_close();
        screen.mouse_held = 0.0f; // its press may have come before the view opened
        return true;
    }
    return false;
}

void draw_overlay() {
    if (shown == OverlayView::help)
        draw_help_view(game_help(PageHelp::none));
    else if (shown == OverlayView::replay)
        draw_replay_view();
    else if (shown != OverlayView::none)
        draw_standings_view(shown);
}
