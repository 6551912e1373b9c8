// JKISS32: xorshift + add-with-carry + Weyl sequence, all unsigned 32-bit.
#include "game/rules.h"
#include "game/state.h"

// Steps three small generators in the shared rng and returns their wrapped sum, so equal state
// gives equal numbers; seeding replaces only the carry.
uint32_t rng_next() {
    rng.x += 1411392427u;
    rng.y ^= rng.y << 5;
    rng.y ^= rng.y >> 7;
    rng.y ^= rng.y << 22;
    const uint32_t t = rng.z + rng.w + rng.c;
    rng.z = rng.w;
    rng.c = t >> 31;
    rng.w = t & 2147483647u;
    return rng.x + rng.y + rng.w;
}

void rng_seed(int64_t seconds) {
    rng.c = (uint32_t)(uint64_t)seconds;
}
