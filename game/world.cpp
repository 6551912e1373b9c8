// One tick of the world, as the main loop runs it while the game is not paused.
#include "game/rules.h"
#include "game/state.h"

static void update_world(bool retreat_allowed) {
    grow_ships();
    run_standing_orders(retreat_allowed);
    move_fleets(retreat_allowed);
}

void world_pass(bool retreat_allowed) {
    tick += 1;
    ai_tick(retreat_allowed);
    update_world(retreat_allowed);
}
