// The texts a pick and the summary key read, from the world as it stands.
#include <cstdio>

#include "game/history.h"
#include "game/rules.h"
#include "game/state.h"
#include "ui/empire_marks.h"
#include "ui/screen_state.h"
#include "ui/spoken.h"

// Builds the two longer spoken texts straight from the world's arrays, changing nothing but the
// caller's buffer. Both write in stages: snprintf returns the length the text would need, so a
// result of size or more means the buffer is full and the rest is left out. A target's reading
// also depends on screen.selected_source, which must already hold the picked source.
static bool in_reach(int from, int to) {
    return within_travel_range(stars[from].x, stars[from].y, stars[to].x, stars[to].y);
}

// A source is only worth picking for what it can reach; a target for whether
// the source reaches it.
void star_reading(int star, bool target, char *out, int size) {
    const Star &s = stars[star];
    const int at = std::snprintf(out, (size_t)size, "%s, %s, %d ships, production %d, ", s.name,
                                 s.owner == PLAYER ? "yours" : empire_name(s.owner), s.ships,
                                 s.base_production);
    if (at < 0 || at >= size) return;
    const int source = screen.selected_source;
    if (target) {
        const bool reached = source >= 0 && source < STAR_COUNT && in_reach(source, star);
        std::snprintf(out + at, (size_t)(size - at), reached ? "in reach" : "out of reach");
        return;
    }
    int others = 0;
    // Neutral stars count too, which is why the text says "other" and not "enemy".
    for (int i = 0; i < STAR_COUNT; i++)
        others += i != star && stars[i].owner != PLAYER && in_reach(star, i);
    std::snprintf(out + at, (size_t)(size - at), "%d other %s in reach", others,
                  others == 1 ? "star" : "stars");
}

// Rank by stars held among the empires still standing, ties sharing a place.
void summary_reading(char *out, int size) {
    EmpireTally tally[EMPIRE_SLOTS];
    tally_world(tally);
    const EmpireTally &mine = tally[PLAYER];
    int standing = 0, ahead = 0;
    // With 5, 8, 5 and 0 stars, the player first and the last empire without fleets, standing is 3
    // and ahead is 1: rank 2 of 3, shared with the other 5. An empire with no star but ships in
    // flight still stands.
    for (int e = PLAYER; e < EMPIRE_SLOTS; e++) {
        if (tally[e].stars == 0 && tally[e].fleet_ships == 0) continue;
        standing++;
        ahead += tally[e].stars > mine.stars;
    }
    int coming = 0, coming_ships = 0;
    // fleet_high is itself a slot to look at, hence the <=; the second test keeps the index inside
    // the array.
    for (int f = 0; f <= fleet_high && f < FLEET_SLOTS; f++) {
        const Fleet &fleet = fleets[f];
        if (fleet.owner == NEUTRAL || fleet.owner == PLAYER) continue;
        if (fleet.target_star < 0 || fleet.target_star >= STAR_COUNT) continue;
        // Judged by who owns the target now, not when the fleet set out.
        if (stars[fleet.target_star].owner != PLAYER) continue;
        coming++;
        coming_ships += fleet.ships;
    }
    int at = std::snprintf(out, (size_t)size,
                           "You hold %d %s with %d ships, and %d ships in flight. ", mine.stars,
                           mine.stars == 1 ? "star" : "stars", mine.star_ships, mine.fleet_ships);
    if (at < 0 || at >= size) return;
    // A player with nothing left gets no rank: with three others holding stars it would read "Rank
    // 4 of 3".
    if (mine.stars > 0 || mine.fleet_ships > 0)
        at += std::snprintf(out + at, (size_t)(size - at), "Rank %d of %d by stars. ", ahead + 1,
                            standing);
    if (at < 0 || at >= size) return;
    if (coming == 0)
        std::snprintf(out + at, (size_t)(size - at), "No enemy fleet is coming at your stars.");
    else
        std::snprintf(out + at, (size_t)(size - at),
                      "%d enemy %s with %d ships coming at your stars.", coming,
                      coming == 1 ? "fleet" : "fleets", coming_ships);
}
