// One tick of the world, as the main loop runs it while the game is not paused.
#include "game/rules.h"
#include "game/state.h"

void update_world() {
    grow_ships();
    run_standing_orders();
    move_fleets();
}

void world_pass() {
    tick += 1;
    ai_tick();
    update_world();
}
