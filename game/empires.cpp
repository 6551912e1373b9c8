// The computer empires: one star takes its turn per tick, and every 200th tick
// the relations between empires cool down.
#include <cmath>

#include "game/clamp.h"
#include "game/rules.h"
#include "game/state.h"

namespace {

// The working values of one star's turn. Star owners, travel_range and the
// fleets of other empires stay put during a turn, so what a scan learns about
// reach and about fleets en route is remembered for the rest of the turn. The
// turn's own launches add fleets only toward stars that no later question of
// the same turn asks about again (each scan visits every star once, and the
// next scan follows only when nothing was launched), so the remembered
// answers stay those a fresh fleet scan would give.
struct Turn {
    int star;             // s, the acting star
    int owner;            // o
    int ships;            // S, lowered as fleets leave
    int home;             // h, the home star as it was at the start of the turn
    bool retreat_allowed; // handed to every fleet the turn launches

    bool targets_known = false;
    bool targeted[STAR_COUNT];
    signed char reach[STAR_COUNT]; // -1 not yet known, else 0 or 1
};

// Product of a production tally and a score: both come from int32 values, so
// the product may need more than 64 bits.
__extension__ typedef __int128 wide_int;

} // namespace

static void decay_relations() {
    for (int i = 1; i <= ai_empire_count; i++) {
        Empire &empire = empires[i];
        for (int j = 1; j <= ai_empire_count; j++) {
            if (j == i) continue;
            if (empire.grievance[j] > 0) empire.grievance[j] -= 1;
            if (empire.goodwill[j] > 0) empire.goodwill[j] -= 2;
        }
    }
}

// An empire that lost its capital takes its most productive star instead.
static void rechoose_home(int owner) {
    int best = -1;
    for (int i = 0; i < star_count; i++)
        if (stars[i].owner == owner && (best < 0 || stars[i].production > stars[best].production))
            best = i;
    if (best >= 0) empires[owner].home_star = best;
}

static bool en_route(Turn &turn, int t) {
    if (!turn.targets_known) {
        mark_fleet_targets(turn.owner, turn.targeted);
        turn.targets_known = true;
    }
    return turn.targeted[t];
}

// Some star of the acting empire lies within travel_range of star t.
static bool within_reach(Turn &turn, int t) {
    if (turn.reach[t] < 0) {
        turn.reach[t] = 0;
        for (int i = 0; i < star_count; i++) {
            if (stars[i].owner == turn.owner &&
                within_travel_range(stars[i].x, stars[i].y, stars[t].x, stars[t].y)) {
                turn.reach[t] = 1;
                break;
            }
        }
    }
    return turn.reach[t] == 1;
}

static void send_ships(Turn &turn, int target, int64_t amount) {
    launch_fleet(turn.star, target, clamp_to_int32(amount), turn.owner, turn.retreat_allowed);
    turn.ships = clamp_to_int32(turn.ships - amount);
    stars[turn.star].ships = turn.ships;
}

// The nearest worthwhile star within reach; -1 when there is none. Grievance
// pulls a target closer and goodwill pushes it away; a neutral star needs only
// to be nearer.
static int best_target(Turn &turn) {
    const Empire &empire = empires[turn.owner];
    const Star &s = stars[turn.star];
    int best = -1;
    int best_distance = 10000;
    int64_t best_score = 1000000;
    for (int t = 0; t < star_count; t++) {
        const int p = stars[t].owner;
        if (p == turn.owner) continue;
        const int d = star_distance(s.x, s.y, stars[t].x, stars[t].y);
        if (d >= best_distance) continue;
        const int64_t score = (int64_t)d + empire.goodwill[p] - empire.grievance[p];
        if (p != 0 && (wide_int)empires[p].production_tally * score >= best_score) continue;
        if (en_route(turn, t) || !within_reach(turn, t)) continue;
        best = t;
        best_distance = d;
        best_score = score;
    }
    return best;
}

// A star weak enough to take instead: of the gather owner's stars, or of the
// player's when five times weaker, the most productive one within reach.
static int gather_target(Turn &turn, int gather_owner) {
    int best = -1;
    for (int k = 0; k < star_count; k++) {
        const Star &star = stars[k];
        const int64_t garrison = star.ships;
        if (star.owner == turn.owner) continue;
        if (star.owner != gather_owner && !(star.owner == PLAYER && turn.ships > 5 * garrison))
            continue;
        if (turn.ships <= 4 * garrison) continue;
        if (best >= 0 && star.production <= stars[best].production) continue;
        if (en_route(turn, k) || !within_reach(turn, k)) continue;
        best = k;
    }
    return best;
}

static void home_turn(Turn &turn) {
    const int target = best_target(turn);
    if (target < 0) return;
    const int64_t defenders = stars[target].ships;
    if (turn.ships > 3 * defenders + 10) {
        send_ships(turn, target, 2 * defenders + 10);
        return;
    }
    const int gather = gather_target(turn, stars[target].owner);
    if (gather >= 0) send_ships(turn, gather, 3 * (int64_t)stars[gather].ships);
}

// Another empire's star within three travel ranges makes s a front star.
static bool foreign_star_near(const Turn &turn) {
    const Star &s = stars[turn.star];
    const int64_t limit = 3 * (int64_t)travel_range;
    for (int i = 0; i < star_count; i++) {
        const int owner = stars[i].owner;
        if (owner != NEUTRAL && owner != turn.owner &&
            star_distance(s.x, s.y, stars[i].x, stars[i].y) < limit)
            return true;
    }
    return false;
}

// Strikes at every reachable player star twelve times weaker than the stock;
// returns whether any fleet left.
static bool strike_player(Turn &turn) {
    bool struck = false;
    for (int m = 0; m < star_count; m++) {
        const int64_t garrison = stars[m].ships;
        if (stars[m].owner != PLAYER || turn.ships <= 12 * garrison) continue;
        if (!within_reach(turn, m) || en_route(turn, m)) continue;
        send_ships(turn, m, 4 * garrison);
        struck = true;
    }
    return struck;
}

static void outpost_turn(Turn &turn) {
    if (!foreign_star_near(turn)) {
        const int keep = launch_count / 8;
        // A rear star keeps a reserve that grows with the war and sends the rest home.
        if (turn.ships > (int64_t)keep + 100)
            send_ships(turn, turn.home, (int64_t)turn.ships - keep);
        return;
    }
    const int64_t stock_base = (int64_t)empires[turn.owner].production_tally + launch_count;
    const double threshold =
        (std::log((double)stars[turn.star].base_production) + 0.4) * (double)stock_base;
    if (!((double)turn.ships > threshold)) return;
    if (turn.owner >= 2 && strike_player(turn)) return;
    // The star keeps as many ships as launches counted, read after this launch.
    launch_fleet(turn.star, turn.home, clamp_to_int32((int64_t)turn.ships - launch_count),
                 turn.owner, turn.retreat_allowed);
    stars[turn.star].ships = launch_count;
}

void ai_tick(bool retreat_allowed) {
    const int s = (int)(tick % (uint64_t)star_count) + 1;
    if (s == star_count) {
        decay_relations();
        return;
    }
    Turn turn;
    turn.star = s;
    turn.retreat_allowed = retreat_allowed;
    turn.owner = stars[s].owner;
    turn.ships = stars[s].ships;
    if (turn.owner == NEUTRAL) return;
    turn.home = empires[turn.owner].home_star;
    if (stars[turn.home].owner != turn.owner) rechoose_home(turn.owner);
    if (turn.owner == PLAYER && autopilot == 0) return;
    for (signed char &known : turn.reach)
        known = -1;
    if (s == turn.home)
        home_turn(turn);
    else
        outpost_turn(turn);
}
