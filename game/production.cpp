// The first two passes of the world update: ship growth and standing orders.
#include "game/clamp.h"
#include "game/rules.h"
#include "game/state.h"

void grow_ships() {
    for (int i = 0; i < star_count; i++) {
        // One draw per star, owned or not, keeps the random sequence in step.
        const uint32_t r = rng_next();
        Star &star = stars[i];
        const int threshold = star.owner != NEUTRAL ? star.production : star.production / 4;
        if ((int)(r % 200u) <= threshold) star.ships = add_clamped(star.ships, 1);
    }
}

// Ships given to another empire buy its goodwill and soften grievance both ways.
static void record_gift(int empire, int amount) {
    const int g = amount / 4;
    Empire &receiver = empires[empire];
    Empire &player = empires[PLAYER];
    receiver.goodwill[PLAYER] = add_clamped(receiver.goodwill[PLAYER], g);
    receiver.grievance[PLAYER] = add_clamped(receiver.grievance[PLAYER], -(int64_t)g);
    player.goodwill[empire] = add_clamped(player.goodwill[empire], g);
    player.grievance[empire] = add_clamped(player.grievance[empire], -(int64_t)g);
}

void run_standing_orders(bool retreat_allowed) {
    for (int i = 0; i < star_count; i++) {
        StandingOrder &order = standing_orders[i];
        const int target = order.target_star;
        if (stars[i].owner != PLAYER || stars[target].owner != order.target_owner) {
            order.if_over = 0;
            continue;
        }
        if (order.if_over == 0) continue;
        const int ships = stars[i].ships;
        if (ships <= order.if_over) continue;

        const int amount = clamp_to_int32((int64_t)order.send + ((int64_t)ships - order.if_over));
        launch_fleet(i, target, amount, order.target_owner, retreat_allowed);
        stars[i].ships = clamp_to_int32((int64_t)ships - amount);
        order.if_over = add_clamped(order.if_over, order.bump);
        if (order.target_owner != PLAYER) record_gift(order.target_owner, amount);
    }
}
