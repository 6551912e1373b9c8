// A fresh program state for every test, with a 1920x1080 display and, on
// request, a new game from a fixed clock second.
#pragma once

#include <gtest/gtest.h>

#include "game/rules.h"
#include "game/state.h"

class FreshWorld : public testing::Test {
  public:
    static constexpr int64_t CLOCK = 1700000000;

  protected:
    void SetUp() override {
        reset_program_state();
        set_display_metrics(1920, 1080);
    }
    void new_game() { new_game_seeded(CLOCK); }
};
