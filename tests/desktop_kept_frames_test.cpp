// Kept frames draw again only the tiles whose drawing changed: after a change
// between two passes, the kept picture must be the one a whole frame draws.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "desktop/desktop.h"
#include "tests/display_fixture.h"
#include "tests/scenes.h"
#include "tests/ui_world.h"
#include "ui/draw.h"
#include "ui/empire_marks.h"
#include "ui/fleet_label.h"
#include "ui/interface.h"
#include "ui/notice.h"
#include "ui/screen_state.h"

namespace {

void heaviest_with_dispatch_panel() {
    make_heaviest_scene(1920, 1080);
}

void typical_with_tooltip() {
    make_typical_scene(1920, 1080);
}

void some_counts_change() {
    for (int i = 0; i < star_count; i += 17)
        stars[i].ships += 1 + i;
}

void some_fleets_step() {
    for (int f = 0; f <= fleet_high; f += 97)
        fleets[f].x += 1;
}

void every_fleet_steps() {
    move_fleets(false);
}

void a_star_changes_hands() {
    stars[3].owner = stars[3].owner % 12 + 1;
}

void the_panel_closes() {
    screen.top = 0;
    const Star &star = stars[7];
    screen.mouse_x = star.x;
    screen.mouse_y = star.y;
}

void the_pointer_moves_to_another_star() {
    const Star &star = stars[(empires[PLAYER].home_star + 1) % star_count];
    screen.mouse_x = star.x;
    screen.mouse_y = star.y;
}

void the_marks_turn_on() {
    toggle_marks();
}

// Signs: the pause sign over empty space, and a notice.
void the_game_pauses_with_a_notice() {
    pause_map();
    show_notice("Game saved");
}

// The first fleet the pointer can be put on, outside every star's square.
void the_pointer_moves_onto_a_fleet() {
    for (int f = 0; f <= fleet_high; f++) {
        screen.mouse_x = map_view.to_screen_x((float)fleets[f].x);
        screen.mouse_y = map_view.to_screen_y((float)fleets[f].y);
        if (pointed_fleet().slot >= 0) return;
    }
    ADD_FAILURE() << "no fleet can be pointed at";
}

void nothing_changes() {}

struct Change {
    const char *name;
    void (*make)();
    void (*change)();
    bool in_part; // drawn again in part, else whole
};

void PrintTo(const Change &change, std::ostream *out) {
    *out << change.name;
}

const Change CHANGES[] = {
    {"CountsUnderFleetsAndPanel", heaviest_with_dispatch_panel, some_counts_change, true},
    {"SomeFleetsStep", heaviest_with_dispatch_panel, some_fleets_step, true},
    {"EveryFleetSteps", heaviest_with_dispatch_panel, every_fleet_steps, false},
    {"StarChangesHands", heaviest_with_dispatch_panel, a_star_changes_hands, true},
    {"PanelClosesTooltipOpens", heaviest_with_dispatch_panel, the_panel_closes, true},
    {"TooltipMoves", typical_with_tooltip, the_pointer_moves_to_another_star, true},
    {"MarksTurnOn", typical_with_tooltip, the_marks_turn_on, false},
    // Marks beside ten thousand fleets outgrow a kept frame: drawn whole.
    {"MarksOverFullFleetTable", heaviest_with_dispatch_panel, the_marks_turn_on, false},
    {"PauseSignAndNoticeShow", typical_with_tooltip, the_game_pauses_with_a_notice, true},
    {"FleetLabelShows", typical_with_tooltip, the_pointer_moves_onto_a_fleet, true},
    {"Nothing", typical_with_tooltip, nothing_changes, true},
};

class KeptFramesOnDisplay : public OnDisplay<testing::TestWithParam<Change>> {
  protected:
    void TearDown() override {
        stop_kept_frames();
        if (marks_shown()) toggle_marks();
        show_notice("", 0);
    }
};

// A frame drawn whole, then the change, then a kept frame over it; the back
// buffer then holds what is shown. The same world drawn whole must match it.
TEST_P(KeptFramesOnDisplay, ShowTheWholeFramesPicture) {
    if (!start_kept_frames(false)) GTEST_SKIP() << "the display cannot keep frames";
    clear_world_for_ui_test();
    GetParam().make();
    ALLEGRO_BITMAP *backbuffer = al_get_backbuffer(screen);
    al_set_target_bitmap(backbuffer);
    draw_frame();
    GetParam().change();
    draw_frame();
    const std::vector<uint32_t> kept = read_pixels(backbuffer);
    const KeptFrameTiles tiles = kept_frame_tiles();
    if (GetParam().in_part)
        EXPECT_LT(tiles.drawn, tiles.tiles / 2);
    else
        EXPECT_EQ(tiles.drawn, tiles.tiles);

    stop_kept_frames();
    draw_world();
    const std::vector<uint32_t> whole = read_pixels(backbuffer);
    ASSERT_FALSE(kept.empty());
    ASSERT_EQ(kept.size(), whole.size());
    long differing = 0;
    size_t first = 0;
    for (size_t i = 0; i < kept.size(); i++)
        if (kept[i] != whole[i] && differing++ == 0) first = i;
    EXPECT_EQ(differing, 0) << "first at (" << first % 1920 << ", " << first / 1920 << ")";
}

INSTANTIATE_TEST_SUITE_P(Changes, KeptFramesOnDisplay, testing::ValuesIn(CHANGES),
                         [](const testing::TestParamInfo<Change> &info) {
                             return std::string(info.param.name);
                         });

// A display of more tiles than a kept frame's tables hold is drawn whole every
// pass, and its tiles are never written past the tables.
TEST(KeptFramesBeyondTheTablesOnDisplay, AreDrawnWhole) {
    static constexpr int SIDE = 8256; // 129 by 129 tiles of 64: more than the tables hold
    al_set_new_display_flags(ALLEGRO_WINDOWED);
    ALLEGRO_DISPLAY *huge = al_create_display(SIDE, SIDE);
    if (!huge) GTEST_SKIP() << "no display of " << SIDE << " pixels a side";
    destroy_fonts();
    ASSERT_EQ(load_fonts(), 0);
    if (start_kept_frames(false)) {
        clear_world_for_ui_test();
        make_typical_scene(SIDE, SIDE);
        for (int pass = 0; pass < 2; pass++) {
            draw_frame();
            const KeptFrameTiles tiles = kept_frame_tiles();
            EXPECT_EQ(tiles.drawn, tiles.tiles) << "pass " << pass;
        }
        stop_kept_frames();
    }
    destroy_fonts();
    destroy_round_shapes();
    al_destroy_display(huge);
    ASSERT_EQ(load_fonts(), 0);
}

} // namespace
