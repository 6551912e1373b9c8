// "game.sav": the blocks below, one after another, raw and little-endian. This
// table is the file's only description: the offsets, the size, the saving and
// loading, the simulator's dump and every test's reading of a save follow from it.
#pragma once

#include <iterator>
#include <string_view>

#include "game/state.h"

struct SaveBlock {
    const char *name;
    void *data;
    long size; // bytes in the file; a 64-bit scalar keeps its low half
    bool word; // one 32-bit word rather than a table of records
};

inline constexpr SaveBlock SAVE_BLOCKS[] = {
    {"stars", stars, sizeof stars, false},
    {"fleets", fleets, sizeof fleets, false},
    {"empires", empires, sizeof empires, false},
    {"standing_orders", standing_orders, sizeof standing_orders, false},
    {"launch_count", &launch_count, 4, true},
    {"fleet_high", &fleet_high, 4, true},
    {"travel_range", &travel_range, 4, true},
    {"instant_box", &instant_box, 4, true},
    {"instant_bar", &instant_bar, 4, true},
    {"game_speed", &game_speed, 4, true},
    {"tick", &tick, 4, true},
    {"reserved_value", &reserved_value, 4, true},
};

constexpr const SaveBlock *save_block(std::string_view name) {
    for (const SaveBlock &block : SAVE_BLOCKS)
        if (block.name == name) return &block;
    return nullptr;
}

// The block's offset in the file, or -1 when no block has that name.
constexpr long save_offset(std::string_view name) {
    long offset = 0;
    for (const SaveBlock &block : SAVE_BLOCKS) {
        if (block.name == name) return offset;
        offset += block.size;
    }
    return -1;
}

constexpr long save_size() {
    long size = 0;
    for (const SaveBlock &block : SAVE_BLOCKS)
        size += block.size;
    return size;
}

inline constexpr int SAVE_FILE_SIZE = (int)save_size();

// Saves already on players' disks have exactly this shape.
static_assert(std::size(SAVE_BLOCKS) == 12);
static_assert(save_offset("fleets") == 8000);
static_assert(save_offset("empires") == 328000);
static_assert(save_offset("standing_orders") == 329560);
static_assert(save_offset("launch_count") == 333560);
static_assert(save_offset("fleet_high") == 333564);
static_assert(save_offset("game_speed") == 333580);
static_assert(save_offset("tick") == 333584);
static_assert(save_offset("reserved_value") == 333588);
static_assert(SAVE_FILE_SIZE == 333592);
