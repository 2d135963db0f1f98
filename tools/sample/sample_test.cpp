#include "sample.h"

#include <gtest/gtest.h>

namespace racelens::sample {
namespace {

TEST(SampleTest, Placeholder) {
    SampleOptions o;
    o.lastDay = 18000;
    const Sample s = GenerateSample(o);
    EXPECT_GT(s.db.races.size(), 0u);
}

}  // namespace
}  // namespace racelens::sample
