// A galaxy made on a phone's display: its map's texts never overlap, the
// player's counts always show, and at the largest zoom every star has a spot
// a thumb can hit where every point picks it; at the whole galaxy picking is
// the first square's, as always.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/rules.h"
#include "game/state.h"
#include "ui/interface.h"
#include "ui/map_texts.h"
#include "ui/map_view.h"
#include "ui/screen_state.h"
#include "ui/star_picking.h"

namespace {

constexpr float THUMB = 44; // display pixels, which a phone's page makes CSS pixels

struct Display {
    int width, height;
};
// A phone upright and turned, less the page's control strip, and the desktop's.
constexpr Display PHONES[] = {{390, 792}, {844, 338}};
constexpr int SEEDS[] = {1700000000, 1700000001, 1700000002};

class PhoneMap : public testing::TestWithParam<Display> {
  protected:
    void make_galaxy(int seed) {
        reset_program_state();
        set_display_metrics(GetParam().width, GetParam().height);
        new_game_seeded(seed);
        reset_screen();
        open_new_game_screen();
        fit_map_view();
    }
    void TearDown() override { reset_interface(); }
};

void expect_no_texts_overlap() {
    for (int a = 0; a < map_text_count(); a++)
        for (int b = a + 1; b < map_text_count(); b++)
            EXPECT_FALSE(map_text(a).box.overlaps(map_text(b).box))
                << map_text_kind_name(map_text(a).kind) << " of star " << map_text(a).star
                << " and " << map_text_kind_name(map_text(b).kind) << " of star "
                << map_text(b).star;
}

TEST_P(PhoneMap, NoTwoTextsOverlapAndThePlayersCountsShow) {
    for (int seed : SEEDS) {
        make_galaxy(seed);
        for (float zoom : {1.0f, MAX_MAP_ZOOM}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " at zoom " << zoom);
            zoom_map_about(0, 0, zoom);
            lay_out_map_texts();
            expect_no_texts_overlap();
            for (int i = 0; i < star_count; i++)
                EXPECT_TRUE(stars[i].owner != PLAYER || count_shown(i)) << "star " << i;
        }
        int names = 0;
        for (int i = 0; i < star_count; i++)
            names += name_shown(i);
        EXPECT_GT(names, 0) << "seed " << seed;
    }
}

// The spot the program states is a thumb's size, and its corners, centre and
// edges' middles pick the star (the spot lies within the star's square and
// nearer it than any other star, as the program measures).
TEST_P(PhoneMap, AtTheLargestZoomEveryStarHasASpotAThumbCanHit) {
    for (int seed : SEEDS) {
        make_galaxy(seed);
        zoom_map_about(0, 0, MAX_MAP_ZOOM);
        for (int i = 0; i < star_count; i++) {
            const ScreenBox spot = star_pick_spot(i);
            EXPECT_GE(std::min(spot.right - spot.left, spot.bottom - spot.top), THUMB)
                << "seed " << seed << " star " << i;
            for (float x : {spot.left, (spot.left + spot.right) / 2, spot.right})
                for (float y : {spot.top, (spot.top + spot.bottom) / 2, spot.bottom})
                    ASSERT_EQ(star_at_screen_point(x, y), i)
                        << "seed " << seed << " at " << x << ", " << y;
        }
    }
}

TEST_P(PhoneMap, AtTheWholeGalaxyTheFirstSquareWins) {
    make_galaxy(SEEDS[0]);
    for (int y = 0; y < GetParam().height; y += 3)
        for (int x = 0; x < GetParam().width; x += 3)
            ASSERT_EQ(star_at_screen_point((float)x, (float)y),
                      star_at(map_view.to_galaxy_x((float)x), map_view.to_galaxy_y((float)y)))
                << "at " << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(Phones, PhoneMap, testing::ValuesIn(PHONES),
                         [](const testing::TestParamInfo<Display> &info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// The desktop's display at the whole galaxy shows every count, as always,
// even where a crowd of stars (a save's from elsewhere) overlaps them.
TEST(DesktopMap, EveryCountShowsAtTheWholeGalaxy) {
    reset_program_state();
    set_display_metrics(REFERENCE_WIDTH, REFERENCE_HEIGHT);
    new_game_seeded(SEEDS[0]);
    for (int i = 0; i < 40; i++)
        stars[i].x = stars[i].y = 500 + (float)i;
    reset_screen();
    open_new_game_screen();
    fit_map_view();
    lay_out_map_texts();
    for (int i = 0; i < star_count; i++)
        EXPECT_TRUE(count_shown(i)) << "star " << i;
    reset_interface();
}

} // namespace
