// The generator's source of chance. The engine is the standard 64-bit
// Mersenne Twister, whose output the language fixes; every distribution is
// written out here, because the standard library's distributions differ
// between implementations and the same seed must give the same database on
// every platform. Only +, -, *, / and comparisons touch floating point.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <vector>

namespace racelens::sample {

class Random {
  public:
    explicit Random(uint64_t seed) : engine_(seed) {}

    uint64_t Next() { return engine_(); }
    // Uniform in 0 .. n-1; n must be above 0.
    uint64_t Below(uint64_t n);
    // Below for an index into a container of n elements.
    size_t Index(size_t n) { return static_cast<size_t>(Below(n)); }
    // Uniform in lo .. hi, both included.
    int Between(int lo, int hi);
    // True with probability num / den.
    bool Chance(uint64_t num, uint64_t den) { return Below(den) < num; }
    // Roughly normal with the given spread (standard deviation).
    double Bell(double mean, double spread);
    // Index chosen with the given integer weights (at least one above 0).
    size_t Weighted(const uint32_t* weights, size_t count);
    size_t Weighted(const std::vector<uint32_t>& weights) {
        return Weighted(weights.data(), weights.size());
    }
    size_t Weighted(std::initializer_list<uint32_t> weights) {
        return Weighted(weights.begin(), weights.size());
    }
    // An independent generator for one part of the work.
    Random Fork() { return Random(Next()); }

  private:
    std::mt19937_64 engine_;
};

// Cumulative weights for repeated draws from one table.
class WeightedTable {
  public:
    WeightedTable() = default;
    explicit WeightedTable(const std::vector<uint32_t>& weights);
    bool empty() const { return total_ == 0; }
    size_t Draw(Random& random) const;

  private:
    std::vector<uint64_t> cumulative_;
    uint64_t total_ = 0;
};

}  // namespace racelens::sample
