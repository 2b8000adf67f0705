/*
 * Checks the pose arithmetic of the model: composing a pose onto a parent with Transform,
 * converting points and angles between a pose's local frame and the world through a parent pose,
 * and wrapping angles into the range from 0 up to kFullTurn. A CPlacement built from two poses is
 * compared bit for bit with the plain rotation formula. The free helpers RotatePoint and
 * VectorLength are checked last.
 */
#include "model/CPose.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "model/CPlacement.h"
#include "model/Units.h"

TEST(CPose, ComposesOntoParent) {
    const CPose own(12.5, -3.0, 0.7);
    CPose composed;
    composed.Copy(own);
    // A default pose acts as the identity, so the values come through exactly, not merely within a
    // tolerance.
    composed.Transform(CPose());
    EXPECT_EQ(composed.x, 12.5);
    EXPECT_EQ(composed.y, -3.0);
    EXPECT_EQ(composed.angle, 0.7);

    CPose quarter(10.0, 0.0, kPi / 2);
    // The quarter-turn parent carries (10, 0) to (0, 10), and the two quarter turns add to exactly
    // kPi.
    quarter.Transform(CPose(0.0, 0.0, kPi / 2));
    EXPECT_NEAR(quarter.x, 0.0, 1e-9);
    EXPECT_NEAR(quarter.y, 10.0, 1e-9);
    EXPECT_EQ(quarter.angle, kPi);

    // Composition does not normalise the angle.
    CPose turned(0.0, 0.0, 5.0);
    // The own origin is (0, 0), so the composed position is the parent's (1, 2) whatever the turn;
    // the angles add to 10, which is past a full turn and is kept as it is.
    turned.Transform(CPose(1.0, 2.0, 5.0));
    EXPECT_EQ(turned.angle, 10.0);
    EXPECT_EQ(turned.x, 1.0);
    EXPECT_EQ(turned.y, 2.0);
}

TEST(CPose, NormalisesWorldAndLocalAnglesWithTheProgramsPi) {
    const CPose own(0.0, 0.0, kPi);
    const CPose parent(0.0, 0.0, kPi / 2);
    EXPECT_EQ(own.LocalToWorldAngle(parent, kPi / 2), 0.0);  // sums to exactly 2 pi
    // The exact match shows that -0.1 wraps by adding a full turn built from 3.1415926535, not
    // from a more precise pi.
    EXPECT_EQ(CPose().LocalToWorldAngle(CPose(), -0.1), 2 * 3.1415926535 - 0.1);
    EXPECT_NEAR(CPose().LocalToWorldAngle(CPose(), 3 * kFullTurn + 1.0), 1.0, 1e-12);
    // World angle 0 less the own half turn and the parent's quarter turn gives -3/2 pi, which
    // wraps to pi/2.
    EXPECT_NEAR(own.WorldToLocalAngle(parent, 0.0), kPi / 2, 1e-12);
    EXPECT_EQ(CPose(0, 0, 1.0).WorldToLocalAngle(CPose(0, 0, 0.5), 1.5), 0.0);

    EXPECT_EQ(NormalizeAngle(kFullTurn), 0.0);
    const double hugeTurn = NormalizeAngle(1e300);
    EXPECT_GE(hugeTurn, 0.0);
    EXPECT_LT(hugeTurn, kFullTurn);
    EXPECT_GE(NormalizeAngle(-1e300), 0.0);
    // Infinity and NaN both come back as 0, so a bad angle does not spread through later sums.
    EXPECT_EQ(NormalizeAngle(std::numeric_limits<double>::infinity()), 0.0);
    EXPECT_EQ(NormalizeAngle(std::numeric_limits<double>::quiet_NaN()), 0.0);
}

TEST(CPose, WorldToLocalInvertsLocalToWorld) {
    // Origins far from zero and angles beyond a full turn check that the round trip stays within
    // 1e-6.
    const double origins[] = {-25000.0, -3.5, 0.0, 17.25, 90000.0};
    const double angles[] = {-7.0, -kPi / 2, 0.0, 0.3, kPi, 4.0, 13.0};
    for (double ox : origins) {
        for (double angle : angles) {
            const CPose own(ox, -ox * 0.5 + 3.0, angle);
            const CPose parent(ox * 0.25 - 100.0, ox, angle * -1.5 + 0.2);
            const CDoublePoint world = own.LocalToWorld(parent, 123.0, -456.0);
            const CDoublePoint local = own.WorldToLocal(parent, world.x, world.y);
            EXPECT_NEAR(local.x, 123.0, 1e-6) << ox << " " << angle;
            EXPECT_NEAR(local.y, -456.0, 1e-6) << ox << " " << angle;
        }
    }
}

TEST(CPose, ConvertsThroughTheComposedPlacement) {
    // Own origin (10, 0) at a quarter turn in a parent at (100, 100), also a quarter turn:
    // the frame lies at (100, 110) facing a half turn, so local (1, 0) is world (99, 110).
    const CPose own(10.0, 0.0, kPi / 2);
    const CPose parent(100.0, 100.0, kPi / 2);
    const CDoublePoint world = own.LocalToWorld(parent, 1.0, 0.0);
    EXPECT_NEAR(world.x, 99.0, 1e-9);
    EXPECT_NEAR(world.y, 110.0, 1e-9);
    // The frame lies at (100, 110) facing a half turn, so world (100, 112) is 2 units along the
    // frame's negative y axis, which is local (0, -2).
    const CDoublePoint local = own.WorldToLocal(parent, 100.0, 112.0);
    EXPECT_NEAR(local.x, 0.0, 1e-9);
    EXPECT_NEAR(local.y, -2.0, 1e-9);
}

TEST(CPlacement, AnUnturnedPlacementPlacesPointsBitForBitAsTheTurnedFormula) {
    const auto bits = [](double value) { return std::bit_cast<std::uint64_t>(value); };
    const double coordinates[] = {-0.0, 0.0, -7.25, 3.0e5};
    for (double turn : {0.0, -0.0}) {
        // Every coordinate and turn is a zero of either sign. Because the test compares bits, a
        // -0.0 where the formula gives +0.0 counts as a difference.
        const CPlacement placement(CPose(-0.0, -0.0, turn), CPose(-0.0, -0.0, turn));
        const double c = std::cos(placement.World().angle), s = std::sin(placement.World().angle);
        for (double x : coordinates)
            for (double y : coordinates) {
                const CDoublePoint world = placement.ToWorld(x, y);
                EXPECT_EQ(bits(world.x), bits(x * c - y * s + placement.World().x))
                    << turn << " " << x << " " << y;
                EXPECT_EQ(bits(world.y), bits(x * s + y * c + placement.World().y))
                    << turn << " " << x << " " << y;
            }
    }
}

TEST(Geometry, RotatesAboutACentreAndMeasuresVectors) {
    // (20, 10) lies 10 right of the centre (10, 10); a quarter turn carries it to 10 above, at
    // (10, 20).
    const CDoublePoint p = RotatePoint(10.0, 10.0, kPi / 2, 20.0, 10.0);
    EXPECT_NEAR(p.x, 10.0, 1e-9);
    EXPECT_NEAR(p.y, 20.0, 1e-9);
    // With zero angle the point comes back exactly, whatever the centre.
    EXPECT_EQ(RotatePoint(3.0, 4.0, 0.0, -1.0, 2.0), (CDoublePoint{-1.0, 2.0}));
    EXPECT_EQ(VectorLength(3.0, -4.0), 5.0);
    EXPECT_EQ(VectorLength(0.0, 0.0), 0.0);
}
