#include "random.h"

#include <algorithm>
#include <stdexcept>

namespace racelens::sample {

namespace {

// The high and low halves of the 128-bit product of a and b.
void Multiply(uint64_t a, uint64_t b, uint64_t& high, uint64_t& low) {
    const uint64_t aLow = a & 0xFFFFFFFF, aHigh = a >> 32;
    const uint64_t bLow = b & 0xFFFFFFFF, bHigh = b >> 32;
    const uint64_t ll = aLow * bLow, lh = aLow * bHigh, hl = aHigh * bLow, hh = aHigh * bHigh;
    const uint64_t middle = (ll >> 32) + (lh & 0xFFFFFFFF) + (hl & 0xFFFFFFFF);
    low = (middle << 32) | (ll & 0xFFFFFFFF);
    high = hh + (lh >> 32) + (hl >> 32) + (middle >> 32);
}

}  // namespace

uint64_t Random::Below(uint64_t n) {
    // Multiply and shift, rejecting the few draws that would favour some
    // values: every value equally likely, seldom a division.
    uint64_t high, low;
    Multiply(Next(), n, high, low);
    if (low < n) {
        const uint64_t threshold = (0 - n) % n;
        while (low < threshold)
            Multiply(Next(), n, high, low);
    }
    return high;
}

int Random::Between(int lo, int hi) {
    return lo + static_cast<int>(Below(static_cast<uint64_t>(hi - lo) + 1));
}

double Random::Bell(double mean, double spread) {
    // Four uniforms from the four 16-bit parts of one draw, their sum
    // scaled to a spread of one: a bell within 3.5 spreads of the mean.
    const uint64_t v = Next();
    const uint64_t sum = (v & 0xFFFF) + (v >> 16 & 0xFFFF) + (v >> 32 & 0xFFFF) + (v >> 48);
    const double unit = (double(sum) / 65536.0 - 2.0) * 1.7320508075688772;
    return mean + unit * spread;
}

size_t Random::Weighted(const uint32_t* weights, size_t count) {
    uint64_t total = 0;
    for (size_t i = 0; i < count; ++i)
        total += weights[i];
    if (total == 0) throw std::invalid_argument("no weight to choose from");
    uint64_t pick = Below(total);
    for (size_t i = 0; i < count; ++i) {
        if (pick < weights[i]) return i;
        pick -= weights[i];
    }
    return count - 1;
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
