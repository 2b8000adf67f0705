#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

#include "model/CPointSet.h"

// Points on a small grid of coordinates, so that many come again, answer as an ordered set of
// the same points does, through growth far past the room asked for; -0 is the point +0 is.
TEST(CPointSet, AnswersAsAnOrderedSetThroughGrowthWithSignedZeroesAlike) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-40, 40);
    CPointSet points(4);
    std::set<std::pair<double, double>> expected;
    for (int i = 0; i < 5000; ++i) {
        const CDoublePoint point{coordinate(random) * 0.5, coordinate(random) * 0.25};
        EXPECT_EQ(points.Contains(point), expected.count({point.x, point.y}) != 0);
        EXPECT_EQ(points.Insert(point), expected.insert({point.x, point.y}).second);
    }
    points.Insert({0.0, 0.0});
    EXPECT_TRUE(points.Contains({-0.0, 0.0}));
    EXPECT_FALSE(points.Insert({0.0, -0.0}));
    EXPECT_FALSE(points.Contains({0.1, 0.0}));
}
