// The rules signature: a fixed set of games, some seeded and left to play, some
// crafted to reach the rare states (battles on the retreat and flight ratios,
// empire tallies around 1, gifts of every size, relations of both signs), with
// the save image of each hashed in turn. A change that keeps the rules keeps
// the signature; one that moves any rule's result moves it.
#pragma once

#include <cstdint>

struct RulesSignature {
    uint64_t hash;    // FNV-1a over every save image, in order
    int saves;        // save images hashed
    uint64_t ticks;   // world passes played
    uint64_t battles; // arrivals at another owner's star
};

RulesSignature rules_signature();
