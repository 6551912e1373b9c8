// Ship counts, tallies and relations are int32 in the save file, and a loaded
// file may hold any int32 there. Sums and products of them are formed in 64
// bits and pinned to the int32 range when stored, so extreme values saturate
// instead of overflowing; within range the results are the plain ones.
#pragma once

#include <cstdint>

constexpr int32_t clamp_to_int32(int64_t value) {
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return (int32_t)value;
}

constexpr int32_t add_clamped(int32_t a, int64_t b) {
    return clamp_to_int32((int64_t)a + b);
}
