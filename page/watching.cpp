// The game put aside for a replay and brought back.
#include "page/watching.h"

#include <cstdio>

#include "game/replay.h"
#include "game/replay_format.h"
#include "game/rules.h"
#include "ui/interface.h"
#include "ui/map_view.h"
#include "ui/notice.h"
#include "ui/overlay.h"
#include "ui/replay_view.h"
#include "ui/screen_state.h"
#include "ui/world_watch.h"

static bool watching;
// Loading the save brings back neither the world's unsaved part (its random
// numbers among them) nor the interface, so they are kept aside.
static UnsavedPart kept_world;
static ScreenState kept_screen;
static MapView kept_view;
static OverlayView kept_overlay;

static bool saved_first(char *why, int why_size) {
    if (save_game()) return true;
    std::snprintf(why, (size_t)why_size, "the game could not be saved first");
    return false;
}

static void keep_game() {
    kept_world = unsaved_part();
    kept_screen = screen;
    kept_view = map_view;
    kept_overlay = overlay_shown();
}

static void bring_back_game() {
    restore_unsaved(kept_world);
    tell_load(load_game());
    screen = kept_screen;
    map_view = kept_view;
    overlay_open(kept_overlay);
    watch_afresh();
}

// The game saved, put aside; the replay opened shown over it.
static void show_over_game(const ReplayInfo &replay) {
    keep_game();
    show_replay_view(replay);
    watching = true;
}

Watched watch_replay_over_game(const unsigned char *raw, size_t size, const char *link, char *why,
                               int why_size) {
    ReplayInfo replay;
    if (!open_replay_image(raw, size, &replay, why, why_size) || !saved_first(why, why_size))
        return Watched::refused;
    if (!link) {
        show_over_game(replay);
        return Watched::shown;
    }
    keep_game(); // the check plays the replay in the world
    if (!check_link_result(link, why, why_size)) {
        bring_back_game();
        return Watched::result_refused;
    }
    show_replay_view(replay);
    watching = true;
    return Watched::shown;
}

// The save writes the match's replay beside it, which leads to that save.
bool watch_match_over_game(char *why, int why_size) {
    ReplayInfo replay;
    if (!saved_first(why, why_size) || !open_replay(REPLAY_PATH, &replay, why, why_size))
        return false;
    show_over_game(replay);
    return true;
}

bool watching_replay() {
    return watching;
}

void leave_replay() {
    bring_back_game();
    watching = false;
}
