#pragma once
// Seedable random source: xoshiro256** seeded through splitmix64. The same seed
// gives the same draws on every platform.
#include <array>
#include <cstdint>
#include <string>

namespace lollan {

class Random {
public:
    explicit Random(std::uint64_t seed);
    // Seeded from the operating system's entropy; for the running game.
    static Random fromEntropy();

    std::uint64_t nextU64();
    // Uniform integer in [minInclusive, maxInclusive]; returns minInclusive when
    // the range is empty.
    int uniformInt(int minInclusive, int maxInclusive);
    // Uniform float in [0, 1).
    float nextFloat();
    // Uniform double in [0, 1).
    double nextDouble();

    // A random (version 4) 128-bit identifier as lower-case text,
    // "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
    std::string guid();

private:
    std::array<std::uint64_t, 4> s_{};
};

}  // namespace lollan
