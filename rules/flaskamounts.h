// The three flasks, their contents and the pour rule, free of any window.
//
// FlaskAmounts and Pour are the reference rule: the six pour handlers
// (actions.h) work on label texts in their own order of operations, and the
// tests hold every handler to Pour on every position. Their capitalised
// names, like FlaskIndex and ShowFlaskAmount, are the names the game's
// design gives them.
#pragma once

#include <array>
#include <string>

enum FlaskIndex : int {
    LargestFlask = 0,
    MiddleFlask = 1,
    SmallestFlask = 2,
};

inline constexpr int kFlaskCount = 3;
inline constexpr std::array<FlaskIndex, kFlaskCount> kAllFlasks{LargestFlask, MiddleFlask,
                                                                SmallestFlask};
inline constexpr std::array<int, kFlaskCount> kCapacity{10, 7, 3};
inline constexpr int kGoalAmount = 5;
inline constexpr int kMoveLimit = 13;

// Whole litres per flask, indexed by FlaskIndex. Every position the game can
// reach holds 10 litres in all, each flask between empty and its capacity.
struct FlaskAmounts {
    std::array<int, kFlaskCount> litres{};

    int operator[](FlaskIndex i) const { return litres[i]; }
    int &operator[](FlaskIndex i) { return litres[i]; }
    bool operator==(const FlaskAmounts &) const = default;
    // Flask by flask, largest first, for ordered containers. Toolchain
    // workaround: not a defaulted <=>, which Emscripten 3.1.6's libc++ 14
    // (Debian 12) cannot give for std::array; with libc++ 16 or later this
    // can become "auto operator<=>(const FlaskAmounts &) const = default".
    bool operator<(const FlaskAmounts &other) const { return litres < other.litres; }

    bool keepsInvariant() const;
    // "a,b,c" — the compact notation the tests use.
    std::string toString() const;
    static FlaskAmounts fromString(const std::string &text);
};

inline constexpr FlaskAmounts kStartAmounts{{10, 0, 0}};

// Moves as much as the source holds and the destination can still take; the
// amount moved may be zero. Precondition: source != destination.
FlaskAmounts Pour(const FlaskAmounts &amounts, FlaskIndex source, FlaskIndex destination);
