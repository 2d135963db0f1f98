#include "random.h"

#include <algorithm>
#include <stdexcept>

namespace racelens::sample {

uint64_t Random::Below(uint64_t n) {
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    uint64_t v;
    do {
        v = Next();
    } while (v >= limit);
    return v % n;
}

int Random::Between(int lo, int hi) {
    return lo + static_cast<int>(Below(static_cast<uint64_t>(hi - lo) + 1));
}

double Random::Bell(double mean, double spread) {
    double sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += Real();
    return mean + (sum - 6.0) * spread;
}

size_t Random::Weighted(const std::vector<uint32_t>& weights) {
    uint64_t total = 0;
    for (uint32_t w : weights)
        total += w;
    if (total == 0) throw std::invalid_argument("no weight to choose from");
    uint64_t pick = Below(total);
    for (size_t i = 0; i < weights.size(); ++i) {
        if (pick < weights[i]) return i;
        pick -= weights[i];
    }
    return weights.size() - 1;
}

size_t Random::Weighted(std::initializer_list<uint32_t> weights) {
    return Weighted(std::vector<uint32_t>(weights));
}

WeightedTable::WeightedTable(const std::vector<uint32_t>& weights) {
    cumulative_.reserve(weights.size());
    for (uint32_t w : weights) {
        total_ += w;
        cumulative_.push_back(total_);
    }
}

size_t WeightedTable::Draw(Random& random) const {
    const uint64_t pick = random.Below(total_);
    return static_cast<size_t>(std::upper_bound(cumulative_.begin(), cumulative_.end(), pick) -
                               cumulative_.begin());
}

}  // namespace racelens::sample
