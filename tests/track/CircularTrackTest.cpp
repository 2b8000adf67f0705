/*
 * Checks circular track segments built through TrackPlan from a centre, radius, start angle and
 * sweep. It covers their end points, length and padded bounding corners, the centre line sampled
 * at the view's handle size, cutting, mirroring, rescaling, and rebuilding after a change. It also
 * covers the drags that create or reshape a curve, with undo where the tool records it. Angles are
 * radians measured counterclockwise from +x. m_points[5] and m_points[6] hold the begin and end
 * points. The last test covers the free angle helpers in TrackAngles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

#include "model/Units.h"
#include "tests/track/TrackPlan.h"
#include "track/TrackAngles.h"

TEST(CircularTrack, EndsLengthAndBoxes) {
    TrackPlan plan;
    // The arguments are centre x, centre y, radius, start angle and sweep. This gives an arc from
    // (2000, 0) counterclockwise to (0, 2000).
    CCircTrack* quarter = plan.Curve(0.0, 0.0, 2000.0, 0.0, kPi * 0.5);
    EXPECT_DOUBLE_EQ(quarter->m_points[5].x, 2000.0);
    EXPECT_NEAR(quarter->m_points[6].x, 0.0, 1e-6);
    EXPECT_DOUBLE_EQ(quarter->m_points[6].y, 2000.0);
    EXPECT_EQ(quarter->GetEndPoint(1), quarter->m_points[6]);
    // Radius times sweep: 2000 × kPi/2.
    EXPECT_DOUBLE_EQ(quarter->m_fLength, 3141.5926535);
    // The corners are the arc's extent, 0 to 2000 on both axes, padded by 165. Corner 1 is the
    // upper left, since Y1 holds the larger y.
    EXPECT_NEAR(quarter->m_fCornerX1, -165.0, 1e-6);
    EXPECT_DOUBLE_EQ(quarter->m_fCornerY1, 2165.0);
    EXPECT_DOUBLE_EQ(quarter->m_fCornerX2, 2165.0);
    EXPECT_DOUBLE_EQ(quarter->m_fCornerY2, -165.0);
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    // The frame bounds give the arc's own extent, without the padding.
    quarter->GetFrameBounds(nullptr, minX, minY, maxX, maxY);
    EXPECT_NEAR(minX, 0.0, 1e-6);
    EXPECT_DOUBLE_EQ(maxY, 2000.0);

    // From π/4, a sweep of π reaches 5π/4 and passes the top (π/2) and left (π) axis points, so
    // the box must reach beyond both ends.
    CCircTrack* half = plan.Curve(0.0, 0.0, 2000.0, kPi * 0.25, kPi);
    EXPECT_DOUBLE_EQ(half->m_fCornerY1, 2165.0);   // the top axis point
    EXPECT_DOUBLE_EQ(half->m_fCornerX1, -2165.0);  // the left axis point

    // A full turn from 1 radian passes all four axis points, so the box is the padded whole
    // circle.
    CCircTrack* full = plan.Curve(0.0, 0.0, 2000.0, 1.0, kFullTurn);
    EXPECT_DOUBLE_EQ(full->m_fCornerX1, -2165.0);
    EXPECT_DOUBLE_EQ(full->m_fCornerX2, 2165.0);
    EXPECT_DOUBLE_EQ(full->m_fCornerY1, 2165.0);
    EXPECT_DOUBLE_EQ(full->m_fCornerY2, -2165.0);

    CCircTrack* eighth = plan.Curve(0.0, 0.0, 2000.0, 0.0, kPi * 0.25);
    // Both end angles point from the end into the track. At the begin (angle 0) this is the travel
    // tangent π/2. At the end (π/4) it is the reverse of the travel tangent 3π/4, which is 7π/4.
    EXPECT_DOUBLE_EQ(eighth->GetEndAngle(nullptr, 0), kPi * 0.5);
    EXPECT_DOUBLE_EQ(eighth->GetEndAngle(nullptr, 1), kPi * 1.75);
    EXPECT_EQ(eighth->IsInvalid(0), 0);
}

TEST(CircularTrack, CentreLineIsBounded) {
    TrackPlan plan;
    plan.tool.SetViewScale(1.0, 10.0);  // a handle of 10 pixels is 100.0 long
    CCircTrack* curve = plan.Curve(0.0, 0.0, 2000.0, 0.0, kPi * 0.5);
    CPointArray line;
    const int count = curve->AppendCentreLine(line, 0);
    EXPECT_EQ(count, line.GetSize());
    // The arc is about 31.4 handle sizes of 100 long. That gives 32 points one handle apart from
    // the begin, then the end: 33.
    EXPECT_EQ(count, 33);  // chords of one handle size, then the end
    EXPECT_EQ(line[0], curve->m_points[5]);
    EXPECT_EQ(line[count - 1], curve->m_points[6]);
    CPointArray reversed;
    // Direction 1 walks the line from the end.
    curve->AppendCentreLine(reversed, 1);
    EXPECT_EQ(reversed[0], curve->m_points[6]);
    // A handle wider than the circle leaves only the ends.
    CCircTrack* tiny = plan.Curve(0.0, 0.0, 40.0, 0.0, kPi);
    CPointArray ends;
    EXPECT_EQ(tiny->AppendCentreLine(ends, 0), 2);
    // A handle of no size does not loop: the count stays bounded.
    plan.tool.m_fHandleSize = 0.0;
    CPointArray bounded;
    // The bound allows kMaxSteps chord points plus the end point.
    EXPECT_LE(curve->AppendCentreLine(bounded, 0), CCircTrack::kMaxSteps + 1);
}

TEST(CircularTrack, CutSplitsTheArcAndElevations) {
    TrackPlan plan;
    CCircTrack* curve = plan.Curve(0.0, 0.0, 2000.0, 0.0, kPi);
    curve->m_fBeginElevation = 0.0;
    curve->m_fEndElevation = 100.0;
    const double quarter = kPi * 0.25;
    // The tool point lies on the arc at π/4, a quarter of the π sweep, so the elevations 0 to 100
    // split at 25.
    plan.tool.m_fCurrentX = 2000.0 * std::cos(quarter);
    plan.tool.m_fCurrentY = 2000.0 * std::sin(quarter);
    curve->CutAtToolPoint();
    ASSERT_EQ(plan.host.m_pRoot->m_members.size(), 2u);
    // The new piece is looked for at the front of the root's members.
    auto* second = dynamic_cast<CCircTrack*>(plan.host.m_pRoot->m_members.front());
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(curve->m_fSweep, quarter, 1e-9);
    EXPECT_NEAR(curve->m_fEndElevation, 25.0, 1e-6);
    EXPECT_NEAR(second->m_fBeginElevation, 25.0, 1e-6);
    EXPECT_NEAR(second->m_fStartAngle, quarter, 1e-9);
    EXPECT_NEAR(second->m_fSweep, kPi * 0.75, 1e-9);
    // One undo removes the second piece and gives the first its whole sweep back.
    plan.tool.Undo();
    EXPECT_EQ(plan.host.m_pRoot->m_members.size(), 1u);
    EXPECT_NEAR(curve->m_fSweep, kPi, 1e-9);
}

TEST(CircularTrack, MirrorsTwiceGiveItBackAndRescaleScalesAboutTheFrame) {
    TrackPlan plan;
    CCircTrack* curve = plan.Curve(300.0, 400.0, 2000.0, 0.5, 1.2);
    for (int axis = 0; axis < 2; ++axis) {
        const double start = curve->m_fStartAngle;
        // A single mirror about the line at 10 must move the start angle. The second mirror must
        // restore start, sweep and centre within rounding.
        axis == 0 ? curve->MirrorX(10.0) : curve->MirrorY(10.0);
        curve->RebuildShape();
        EXPECT_GT(std::fabs(curve->m_fStartAngle - start), 0.1);
        axis == 0 ? curve->MirrorX(10.0) : curve->MirrorY(10.0);
        curve->RebuildShape();
        EXPECT_NEAR(curve->m_fStartAngle, start, 1e-9);
        EXPECT_NEAR(curve->m_fSweep, 1.2, 1e-12);
        EXPECT_NEAR(curve->m_ptCentre.x, 300.0, 1e-9);
        EXPECT_NEAR(curve->m_ptCentre.y, 400.0, 1e-9);
    }
    curve->TrackCreate(nullptr, -1);
    curve->RescaleWithUndo(nullptr, 2.0, 0);
    EXPECT_DOUBLE_EQ(curve->m_fRadius, 4000.0);
    // Scaling by 2 doubles the radius to 4000. The centre, taken to world coordinates, goes from
    // (300, 400) to (600, 800).
    const CDoublePoint centre = curve->LocalToWorld(curve->m_ptCentre.x, curve->m_ptCentre.y);
    EXPECT_NEAR(centre.x, 600.0, 1e-9);
    EXPECT_NEAR(centre.y, 800.0, 1e-9);
}

TEST(CircularTrack, RebuildAfterAChangeGivesWhatAFreshRebuildGives) {
    // The points a rebuild places, compared by their bits: a start of -0 about a centre at y -0
    // puts the begin end at y -0, one of 0 at y 0.
    const auto pointsOf = [](const CCircTrack& curve) {
        // Radius and length ride along as one more point, so a single memcmp covers them too.
        return std::vector<CDoublePoint>{curve.m_points[0],   curve.m_points[5],
                                         curve.m_points[6],   curve.m_ptBegin,
                                         curve.m_ptEnd,       curve.m_ptBeginMarker,
                                         curve.m_ptEndMarker, {curve.m_fRadius, curve.m_fLength}};
    };
    const auto sameBits = [](const std::vector<CDoublePoint>& a, const std::vector<CDoublePoint>& b) {
        // memcmp compares bits, so -0 and 0 differ here where == would call them equal.
        return std::memcmp(a.data(), b.data(), a.size() * sizeof(CDoublePoint)) == 0;
    };
    using Change = std::function<void(TrackPlan&, CCircTrack&)>;
    const std::vector<std::pair<const char*, Change>> changes = {
        {"centre", [](TrackPlan&, CCircTrack& c) { c.m_ptCentre.x += 1.0; }},
        {"radius", [](TrackPlan&, CCircTrack& c) { c.m_fRadius = 1500.0; }},
        {"missing radius", [](TrackPlan&, CCircTrack& c) { c.m_fRadius = 0.0; }},
        {"start", [](TrackPlan&, CCircTrack& c) { c.m_fStartAngle = 0.25; }},
        {"start of -0", [](TrackPlan&, CCircTrack& c) { c.m_fStartAngle = -0.0; }},
        {"sweep", [](TrackPlan&, CCircTrack& c) { c.m_fSweep = 2.0; }},
        {"width", [](TrackPlan&, CCircTrack& c) { c.m_fTieLength = 900.0; }},
        {"zoom", [](TrackPlan& p, CCircTrack&) { p.tool.SetViewScale(1.0, 20.0); }},
        // The handle's circle stays where it was.
        {"handle size",
         [](TrackPlan& p, CCircTrack&) {
             p.tool.m_fHandleSize = 20.0;
             p.tool.SetViewScale(2.0, 10.0);
         }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        TrackPlan plan;
        plan.tool.SetViewScale(1.0, 10.0);
        CCircTrack* curve = plan.Curve(0.0, 0.0, 2000.0, 0.0, 1.0);
        // A centre y of -0 lets the sign of the start angle show in the bits of the begin end, as
        // the comment above explains.
        curve->m_ptCentre.y = -0.0;
        curve->RebuildShape();
        const std::vector<CDoublePoint> before = pointsOf(*curve);
        change(plan, *curve);
        curve->RebuildShape();
        // Another curve, rebuilt first from other values, is given the changed ones.
        CCircTrack* fresh = plan.Curve(50.0, 50.0, 777.0, 3.0, 0.5);
        fresh->m_ptCentre = curve->m_ptCentre;
        // A radius of exactly 1.0 is handed on as 0. In the "missing radius" case, the fresh curve
        // is then given the 0 it was set to, not the value it has after its rebuild.
        fresh->m_fRadius = curve->m_fRadius == 1.0 ? 0.0 : curve->m_fRadius;
        fresh->m_fStartAngle = curve->m_fStartAngle;
        fresh->m_fSweep = curve->m_fSweep;
        fresh->m_fTieLength = curve->m_fTieLength;
        fresh->RebuildShape();
        // Every change must alter at least one rebuilt bit.
        EXPECT_FALSE(sameBits(pointsOf(*curve), before));
        // The result must also equal a curve rebuilt once from scratch, so no value left over from
        // the first rebuild may survive.
        EXPECT_TRUE(sameBits(pointsOf(*curve), pointsOf(*fresh)));
    }
}

TEST(CircularTrack, CreationDragBendsThroughTheCursor) {
    TrackPlan plan;
    plan.tool.SetViewScale(1.0, 10.0);
    // A curve with no shape yet sits at the press point. It is selected with the curve tool set,
    // as a creation drag expects.
    auto* curve = AddToLayout(plan.host, new CCircTrack(0, &plan.tool, 0.0, 0.0));
    plan.host.m_selection.push_back(curve);
    plan.tool.m_toolMode.Set(kToolCurveTrack);
    plan.tool.m_fPressX = 0.0;
    plan.tool.m_fPressY = 0.0;
    // Handle 6 is the end, m_points[6], dragged while the curve is created.
    curve->TrackCreate(nullptr, 6);
    // The first move fixes the tangent along +x at the press point.
    plan.tool.m_fCurrentX = 1000.0;
    plan.tool.m_fCurrentY = 0.0;
    curve->DragHandle(nullptr, 6);
    EXPECT_EQ(curve->m_bTangentPending, 0);
    EXPECT_DOUBLE_EQ(curve->m_fCreationTangent, 0.0);
    // A cursor up and to the right gives a left bend whose circle passes through it.
    plan.tool.m_fCurrentX = 2000.0;
    plan.tool.m_fCurrentY = 2000.0;
    curve->DragHandle(nullptr, 6);
    // For a circle tangent to +x at the origin and passing through (2000, 2000), r = (x² + y²) /
    // 2y = 8e6 / 4000 = 2000. The centre is (0, 2000), and the sweep to the cursor is π/2.
    EXPECT_NEAR(curve->m_fRadius, 2000.0, 1e-6);
    EXPECT_NEAR(curve->m_ptCentre.y, 2000.0, 1e-6);
    EXPECT_NEAR(curve->m_fSweep, kPi * 0.5, 1e-9);
    EXPECT_EQ(curve->IsInvalid(0), 0);
    // Crossing the tangent line bends it right; the old begin becomes the end.
    plan.tool.m_fCurrentY = -2000.0;
    curve->DragHandle(nullptr, 6);
    EXPECT_NEAR(curve->m_ptCentre.y, -2000.0, 1e-6);
    // The arc is now kept counterclockwise about the mirrored centre (0, -2000), so the press
    // point at the origin has become the end.
    EXPECT_NEAR(curve->m_points[6].x, 0.0, 1e-6);
    EXPECT_NEAR(curve->m_points[6].y, 0.0, 1e-6);
    // Near the tangent line nothing changes.
    const double sweep = curve->m_fSweep;
    plan.tool.m_fCurrentX = 3000.0;
    plan.tool.m_fCurrentY = 1.0;
    // y = 1 at x = 3000 would need a radius of about 4.5 million. The drag takes it as near the
    // tangent line and leaves the sweep unchanged.
    curve->DragHandle(nullptr, 6);
    EXPECT_DOUBLE_EQ(curve->m_fSweep, sweep);
}

TEST(CircularTrack, EndDragKeepsTheOtherEndAndUndoes) {
    TrackPlan plan;
    plan.tool.SetViewScale(1.0, 10.0);
    // Centre (0, 2000), start 3π/2 and sweep π/2 give an arc from the origin to (2000, 2000).
    CCircTrack* curve = plan.Curve(0.0, 2000.0, 2000.0, kPi * 1.5, kPi * 0.5);
    plan.host.m_selection.push_back(curve);
    const int steps = plan.tool.GetUndoCount();
    curve->TrackCreate(nullptr, 6);
    // TrackCreate on an existing curve records exactly one undo step before the drag.
    EXPECT_EQ(plan.tool.GetUndoCount(), steps + 1);
    plan.tool.m_fCurrentX = 0.0;
    plan.tool.m_fCurrentY = 4000.0;
    curve->DragHandle(nullptr, 6);
    // Dragging the end to (0, 4000), the top of the circle, keeps the begin at the origin and the
    // radius, so the sweep grows to π.
    EXPECT_NEAR(curve->m_fSweep, kPi, 1e-9);
    EXPECT_NEAR(curve->m_points[5].x, 0.0, 1e-6);
    EXPECT_NEAR(curve->m_points[5].y, 0.0, 1e-6);
    plan.tool.Undo();
    EXPECT_NEAR(curve->m_fSweep, kPi * 0.5, 1e-9);
}

TEST(TrackAngles, ArcMembershipAndSeams) {
    // 359° and 2° are 3° apart across the seam at 0.
    EXPECT_TRUE(SameDirection(359.0 * kPi / 180.0, 2.0 * kPi / 180.0, CParTrack::kDirectionTolerance));
    EXPECT_FALSE(SameDirection(0.0, kPi, CParTrack::kDirectionTolerance));
    EXPECT_EQ(AngleInArc(0.1, 0.0, 1.0), 1);
    EXPECT_EQ(AngleInArc(-0.1, 0.0, 1.0), 0);
    // -0.1 is taken as about 6.18, which lies inside 6.0 to 6.5.
    EXPECT_EQ(AngleInArc(-0.1, 6.0, 6.5), 1);
    // PolarAngle folds into 0 to 2π, so straight down gives 3π/2, not -π/2.
    EXPECT_DOUBLE_EQ(PolarAngle(0.0, -1.0), kPi * 1.5);
    // TrackDirection is not folded the same way: it gives -π/2 for (0, 0).
    EXPECT_DOUBLE_EQ(TrackDirection(0.0, 0.0), -kPi * 0.5);
}
