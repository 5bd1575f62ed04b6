#pragma once

#include <cstdint>
#include <iterator>
#include <utility>

namespace vex {

/// The game's source of chance (SplitMix64). The standard distributions differ between libraries; this one
/// gives the same draws from the same seed everywhere, so that a run can be replayed.
class Random {
public:
    explicit Random(std::uint64_t seed) : state(seed) {}

    /// A whole number from `low` to `high`, both included.
    int between(int low, int high) {
        if (high < low) std::swap(low, high);
        const auto span = static_cast<std::uint64_t>(std::int64_t{high} - low) + 1;
        return static_cast<int>(low + static_cast<std::int64_t>(next() % span));
    }

    /// A real number from `low` up to `high`.
    double real(double low = 0, double high = 1) { return low + (high - low) * (next() >> 11) * 0x1.0p-53; }

    /// One element of a list that is not empty.
    template <class List>
    auto& pick(List& list) {
        return list[between(0, static_cast<int>(std::size(list)) - 1)];
    }

private:
    std::uint64_t next() {
        std::uint64_t z = state += 0x9e3779b97f4a7c15;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
        z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
        return z ^ (z >> 31);
    }

    std::uint64_t state;
};

}  // namespace vex
