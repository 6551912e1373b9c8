// Checkpoints of a replay being played, to seek backward without playing
// again from its start.
#include <cstdlib>

#include "game/replay.h"
#include "game/replay_format.h"
#include "game/rules.h"

struct Checkpoint {
    World world;
    PassInputs inputs;
    ReplayMark mark;
};

static Checkpoint *kept[REPLAY_CHECKPOINTS]; // allocated once, on the first replay played
static int kept_count;
static uint64_t first_tick, spacing = REPLAY_CHECKPOINT_TICKS;

void forget_checkpoints(uint64_t start_tick) {
    kept_count = 0;
    spacing = REPLAY_CHECKPOINT_TICKS;
    first_tick = start_tick;
}

size_t checkpoint_bytes() {
    return (size_t)kept_count * sizeof(Checkpoint);
}

static void thin_out() {
    for (int i = 0; 2 * i < kept_count; i++)
        std::swap(kept[i], kept[2 * i]);
    kept_count = (kept_count + 1) / 2;
    spacing *= 2;
}

// Before the commands at the world's tick, when one is due.
static void keep_checkpoint() {
    if ((tick - first_tick) % spacing != 0) return;
    if (kept_count > 0 && kept[kept_count - 1]->world.tick >= tick) return;
    if (kept_count == REPLAY_CHECKPOINTS) {
        thin_out();
        if ((tick - first_tick) % spacing != 0) return;
    }
    Checkpoint *&c = kept[kept_count];
    if (!c && !(c = (Checkpoint *)std::malloc(sizeof(Checkpoint)))) return;
    c->world = world;
    c->inputs = pass_inputs();
    c->mark = replay_mark();
    kept_count++;
}

// From the nearest checkpoint at or before the tick when that is nearer than
// the world is, or the world lies beyond the tick.
void replay_seek(uint64_t to) {
    int best = -1;
    for (int i = 0; i < kept_count; i++)
        if (kept[i]->world.tick <= to) best = i;
    if (best >= 0 && (kept[best]->world.tick > tick || to < tick)) {
        world = kept[best]->world;
        set_pass_inputs(kept[best]->inputs);
        replay_seek_mark(kept[best]->mark);
    } else if (to < tick) {
        replay_rewind();
    }
    while (tick < to) {
        keep_checkpoint();
        if (!replay_step()) return;
    }
}
