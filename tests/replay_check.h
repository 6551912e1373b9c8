// Whether a replay, played from its start by the simulator's own calls, ends
// byte for byte on the save written beside it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "game/replay.h"
#include "game/rules.h"
#include "tests/save_files.h"

// The save block holding a byte, to name where a replay went astray.
inline const char *save_block_at(long offset) {
    for (const SaveBlock &block : SAVE_BLOCKS) {
        if (offset < block.size) return block.name;
        offset -= block.size;
    }
    return "past the end";
}

inline testing::AssertionResult replay_ends_on_save(const std::filesystem::path &replay,
                                                    const std::filesystem::path &save) {
    ReplayInfo info;
    char why[512];
    if (!open_replay(replay.c_str(), &info, why, (int)sizeof why))
        return testing::AssertionFailure() << replay << " refused: " << why;
    replay_rewind();
    while (replay_step()) {
    }
    Bytes played(SAVE_FILE_SIZE);
    write_save_image(played.data());
    const Bytes saved = read_file(save);
    if (saved.size() != played.size())
        return testing::AssertionFailure() << save << " holds " << saved.size() << " bytes";
    for (size_t i = 0; i < played.size(); i++)
        if (played[i] != saved[i])
            return testing::AssertionFailure()
                   << "the replay's " << info.commands << " commands end at tick " << tick
                   << " on another world: first in " << save_block_at((long)i) << " at byte " << i;
    return testing::AssertionSuccess() << info.commands << " commands";
}
