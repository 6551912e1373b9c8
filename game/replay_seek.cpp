// Checkpoints of a replay being played, to seek backward without playing
// again from its start. A second copy of the replay, played apart from the
// world watched (the layer), lays them a slice at a time and samples the
// match's story on the way.
#include <algorithm>
#include <cstdlib>

#include "game/history.h"
#include "game/replay.h"
#include "game/replay_format.h"
#include "game/rules.h"

struct Checkpoint {
    World world;
    PassInputs inputs;
    ReplayMark mark;
};

// The layer's world and place in the replay, and the story it sampled: what
// the world watched would be had it been played as far.
struct Layer {
    World world;
    PassInputs inputs;
    ReplayMark mark;
    History story;
};

static Checkpoint *kept[REPLAY_CHECKPOINTS]; // allocated once, on the first replay played
static Layer *layer;                         // the same
static int kept_count;
static uint64_t first_tick, end_tick, spacing = REPLAY_CHECKPOINT_TICKS;
static bool layer_begun, layer_done;

void forget_checkpoints(const ReplayInfo &replay) {
    kept_count = 0;
    spacing = REPLAY_CHECKPOINT_TICKS;
    first_tick = replay.start_tick;
    end_tick = replay.end_tick;
    layer_begun = layer_done = false;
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

static bool have_layer() {
    return layer || (layer = (Layer *)std::calloc(1, sizeof(Layer)));
}

static uint64_t layer_tick() {
    return layer_begun ? layer->world.tick : first_tick;
}

// The layer in the world's place and the world in the layer's, swapped in
// place so that neither is copied aside; a second call swaps them back. The
// layer's first turn begins it at the replay's start.
static void swap_layer() {
    auto *watched = (unsigned char *)&world, *laid = (unsigned char *)&layer->world;
    std::swap_ranges(watched, watched + sizeof(World), laid);
    const PassInputs inputs = pass_inputs();
    set_pass_inputs(layer->inputs);
    layer->inputs = inputs;
    const ReplayMark mark = replay_mark();
    if (layer_begun) {
        replay_seek_mark(layer->mark);
    } else {
        replay_rewind();
        history_start(layer->story);
        layer_begun = true;
    }
    layer->mark = mark;
}

// The layer played on to the tick or the replay's end, a checkpoint kept
// where one is due and the story sampled on the way, each sample the world
// as a seek to its tick shows it.
static void lay_to(uint64_t until) {
    if (layer_done || !have_layer()) return;
    swap_layer();
    while (tick < until && tick < end_tick) {
        keep_checkpoint();
        replay_step();
        if (history_sample_due(layer->story)) history_add_sample(layer->story);
    }
    if (tick >= end_tick) {
        layer_done = true;
        history_add_sample(layer->story); // the end, however soon after the last sample
    }
    swap_layer();
}

bool replay_lay_checkpoints(uint64_t ticks) {
    lay_to(layer_tick() + ticks);
    return !layer_done;
}

const History *replay_story() {
    return layer_begun ? &layer->story : nullptr;
}

static void put_back(const World &from, const PassInputs &inputs, const ReplayMark &mark) {
    world = from;
    set_pass_inputs(inputs);
    replay_seek_mark(mark);
}

// From the latest of the world, the layer and the checkpoints at or before
// the tick; the layer lays on to the tick and the world takes its place.
void replay_seek(uint64_t to) {
    if (have_layer() && layer_tick() <= to && (to < tick || layer_tick() >= tick)) {
        lay_to(to);
        put_back(layer->world, layer->inputs, layer->mark);
        return;
    }
    int best = -1;
    for (int i = 0; i < kept_count; i++)
        if (kept[i]->world.tick <= to) best = i;
    if (best >= 0 && (kept[best]->world.tick > tick || to < tick))
        put_back(kept[best]->world, kept[best]->inputs, kept[best]->mark);
    else if (to < tick)
        replay_rewind();
    replay_play_to(to);
}
