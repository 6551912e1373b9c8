// The desktop's pace, played against a clock counted in the timer's beats:
// whatever a pass costs, the loop never makes more passes than beats, makes a
// pass of every beat when the machine allows, and makes up a short stall but
// not a long one.
#include <gtest/gtest.h>

#include <cstdint>

#include "desktop/desktop.h"

namespace {

struct Machine {
    double beats_per_pass; // what a pass costs
    int stalled_pass;      // this pass costs STALL more; -1 = none
    double stall;
};

// The passes the desktop program's loop begins within BEATS beats: a pass,
// then the wait for the beat of the next one.
int64_t passes_within(const Machine &machine, int64_t beats) {
    double clock = 0; // in beats
    int64_t due = 0;  // the beat the next pass waits for
    int64_t passes = 0;
    while (clock < (double)beats) {
        clock += machine.beats_per_pass + (passes == machine.stalled_pass ? machine.stall : 0);
        passes += 1;
        due = beat_of_next_pass(due, (int64_t)clock);
        if (clock < (double)due) clock = (double)due;
    }
    return passes;
}

TEST(SteadyPace, APassOfEveryBeatAsFarAsTheMachineAllows) {
    const int64_t BEATS = 600; // ten seconds
    struct Case {
        const char *what;
        Machine machine;
        int64_t passes;
    } cases[] = {
        {"flips that never wait", {0.0, -1, 0}, BEATS},
        {"passes of nearly a beat", {0.95, -1, 0}, BEATS},
        {"a stall of 20 beats, made up", {0.1, 100, 20}, BEATS},
        {"a pass of 100 beats: 30 of the 99 it overran made up", {0.1, 100, 100}, BEATS - 69},
        {"a machine that gives half the passes", {2.0, -1, 0}, BEATS / 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(passes_within(c.machine, BEATS), c.passes) << c.what;
}

} // namespace
