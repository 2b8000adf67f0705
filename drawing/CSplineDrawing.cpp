/*
 * Samples, draws, hit-tests and edits a cubic Bezier spline whose points from kFirstNode on run
 * node, outgoing handle, incoming handle, node, and so on, so a curve of n segments holds
 * kFirstNode + 3n + 1 points. SegmentControls turns each run of four points starting at a node
 * into integer world controls, and length, fill, stroke and hit tests all read segments through
 * it, leaving out any it refuses. A press (TrackCreate, through PressCurveHandle) stores the node
 * position and neighbouring handles in m_fRescaleAX/AY and m_ptSavedA/B. Later drags (DragHandle,
 * DragCurveHandle, KeepOppositeTangent) read those stored values, so the press must come before
 * the drags. During multi-point entry the last node and its two handles follow the cursor, and
 * FinishCreate removes them.
 */
#include <algorithm>
#include <cmath>

#include "drawing/CShapePen.h"
#include "drawing/CSpline.h"
#include "drawing/ShapeSupport.h"
#include "model/BezierEvaluation.h"
#include "model/CTool.h"
#include "model/CToolMode.h"
#include "model/Units.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/LogicalPixelSize.h"
#include "platform/gdi/SystemColors.h"

// The spline in the plan: sampling, drawing, hit tests and the mouse.

namespace {

// World coordinates beyond this are not sampled: their device images would not fit an int.
constexpr double kLayoutLimit = 1.0e8;

// NaN and infinity fail std::isfinite, so a point mapped from an unusable pose is refused as well
// as one that is too large.
bool FitsLayout(const CDoublePoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) < kLayoutLimit &&
           std::fabs(p.y) < kLayoutLimit;
}

enum class CurvePoint { Node, Outgoing, Incoming };

// Callers pass indices at or after kFirstNode. For example, kFirstNode + 4 gives remainder 1,
// which is Outgoing, and kFirstNode + 5 gives 2, which is Incoming.
CurvePoint KindOf(int index) {
    const int kind = (index - CSpline::kFirstNode) % 3;
    return kind == 0 ? CurvePoint::Node : kind == 1 ? CurvePoint::Outgoing : CurvePoint::Incoming;
}

// A chord between two samples, its sides taken in single precision as the samples are.
double ChordLength(float ax, float ay, float bx, float by) {
    return VectorLength(static_cast<double>(bx - ax), static_cast<double>(by - ay));
}

double LengthOf(CDoublePoint v) {
    return VectorLength(v.x, v.y);
}

// The direction of a vector as its arc cosine, below the x axis counted from the other side.
double AngleOf(CDoublePoint v) {
    // Clamping keeps rounding just past ±1 from making acos return NaN. A zero vector divides by
    // zero, so callers check the length first.
    const double theta = std::acos(std::clamp(v.x / LengthOf(v), -1.0, 1.0));
    // The result runs from 0 up to kFullTurn. For example, (0, -1) gives acos(0) = π/2 and returns
    // kFullTurn − π/2.
    return v.y < 0.0 ? kFullTurn - theta : theta;
}

// The target's visible box widened by a pen's width and two pixels, in logical units: what a
// stroke drawn outside it cannot reach.
CRect ReachOfPen(CDC& dc, long penWidth) {
    CRect area;
    dc.GetClipBox(&area);
    const long pixel = std::abs(static_cast<long>(LogicalPixelSize(&dc)));
    // The margin is |width| pixels plus two pixels plus 2 units. A 3-wide pen at 10 logical units
    // per pixel gives 30 + 20 + 2 = 52. The cap at 2^28 keeps InflateRect from overflowing int.
    const int margin = static_cast<int>(std::min(std::abs(penWidth) * pixel + 2 * pixel + 2, 1L << 28));
    area.InflateRect(margin, margin);
    return area;
}

// Whether a Bezier segment may draw inside the area: its curve lies within its control points'
// hull, and each sample is mapped as its control points are.
bool MayReach(const CTool& tool, const int32_t (*controls)[2], const CRect& area) {
    CRect hull;
    // The first mapped control point seeds the rectangle, and each later one widens it.
    for (int j = 0; j < 4; ++j) {
        const CPoint p = tool.LayoutToDevice(controls[j][0], controls[j][1], 1);
        hull = j == 0 ? CRect(p, p)
                      : CRect(std::min(hull.left, p.x), std::min(hull.top, p.y), std::max(hull.right, p.x),
                              std::max(hull.bottom, p.y));
    }
    // The overlap test includes the edges, so a hull that only touches the area still counts as
    // reaching it.
    return hull.right >= area.left && hull.left <= area.right && hull.bottom >= area.top &&
           hull.top <= area.bottom;
}

}  // namespace

// ---- Sampling ----

int CSpline::SampleBezier(std::vector<CPoint>& samples, const int32_t (*controls)[2], uint32_t count,
                          uint16_t degree) {
    // A count that does not fit the degree appends nothing and returns 0.
    if (!BezierCountFitsDegree(count, degree))
        return 0;
    // The start control point goes first because the sampler's points follow it. When several
    // segments are appended to one vector, each segment's start repeats the previous segment's
    // end, and a polygon fill ignores that.
    samples.emplace_back(controls[0][0], controls[0][1]);
    // Samples are truncated toward zero to whole layout units.
    ForEachBezierSample(controls, count, degree, [&samples](int, float x, float y) {
        samples.emplace_back(static_cast<int>(x), static_cast<int>(y));
    });
    return 1;
}

bool CSpline::SegmentControls(const CPose& frame, int firstNode, Segment& controls) const {
    for (int j = 0; j < 4; ++j) {
        // Points are read as placed in the box, then mapped into the frame's world. A refused
        // point makes the whole segment fail, and controls may already be partly overwritten.
        const CDoublePoint local = MapToBox(m_points[firstNode + j]);
        const CDoublePoint world = LocalToWorldInFrame(frame, local.x, local.y);
        if (!FitsLayout(world))
            return false;
        controls[j][0] = static_cast<int32_t>(world.x);
        controls[j][1] = static_cast<int32_t>(world.y);
    }
    return true;
}

double CSpline::MeasureLength(const CPose& frame) const {
    double length = 0.0;
    Segment controls;
    // Each segment needs a node and the three points after it. With PointCount = kFirstNode + 4,
    // only k = kFirstNode runs.
    for (int k = kFirstNode; k + 3 < PointCount(); k += 3) {
        if (!SegmentControls(frame, k, controls))
            continue;
        // The first sample only seeds the previous point. Chords are summed from the second sample
        // on, and refused segments add nothing.
        float previousX = 0.0f, previousY = 0.0f;
        ForEachBezierSample(controls, 4, 3, [&](int i, float x, float y) {
            if (i > 0)
                length += ChordLength(previousX, previousY, x, y);
            previousX = x;
            previousY = y;
        });
    }
    return length;
}

// The length as drawn where the spline lies, which a save keeps and a curve of none leaves:
// a sampling of the whole curve, so only a change of shape or placement asks for it.
void CSpline::MeasureShape() {
    // A curve with fewer than kFirstNode points keeps whatever m_fLength already held.
    if (PointCount() >= kFirstNode)
        m_fLength = MeasureLength(m_parentPose);
}

// ---- Drawing ----

int CSpline::Draw(const CPose* parent) {
    // Nothing is drawn unless the base paint allows it and the box points exist.
    if (!CPaint::Draw(parent) || PointCount() < kFirstNode)
        return 0;
    CDC* dc = m_pTool->GetTargetDC();
    if (dc == nullptr)
        return 0;
    const CPose& frame = FrameOf(parent);
    // The control box is left out of printed output.
    if (!m_pTool->IsPrinting())
        DrawControlPolygon(parent);
    {
        // The braces end the shape pen's scope before the handles are drawn with pens of their
        // own.
        CShapePen pen(*this, *dc);
        Segment controls;
        // The outline is sampled only to be filled: an open curve draws from its controls.
        if (shape::FillsOutline(*this)) {
            // The fill takes every segment, even those culled from the stroke below, because a
            // region far outside the view can still cover it. The samples are gathered in layout
            // units and converted to device units in place.
            std::vector<CPoint> fill;
            for (int k = kFirstNode; k + 3 < PointCount(); k += 3)
                if (SegmentControls(frame, k, controls))
                    SampleBezier(fill, controls, 4, 3);
            m_pTool->LayoutToDevicePointArray(fill);
            shape::FillOutline(*this, *dc, fill);
        }
        // Each segment starts anew where it is drawn, so one that cannot reach the target is
        // left: a curve far larger than the view costs what it shows.
        const CRect reach = ReachOfPen(*dc, m_pen.widthX);
        // Only the stroke is culled. Segments are stroked after the fill, so the outline lies on
        // top of it.
        for (int k = kFirstNode; k + 3 < PointCount(); k += 3)
            if (SegmentControls(frame, k, controls) && MayReach(*m_pTool, controls, reach))
                DrawBezier(controls, 4, 3);
    }
    // Tangent lines and handle markers are drawn last so they stay visible over the stroke.
    if (ShowsCurveHandles()) {
        DrawTangents(frame);
        DrawHandleMarkers(frame);
    }
    return 1;
}

int CSpline::DrawBezier(const int32_t (*controls)[2], uint32_t count, uint16_t degree) {
    CDC* dc = m_pTool->GetTargetDC();
    if (dc == nullptr || !BezierCountFitsDegree(count, degree))
        return 0;
    dc->MoveTo(m_pTool->LayoutToDevice(controls[0][0], controls[0][1], 1));
    ForEachBezierSample(controls, count, degree,
                        [&](int, float x, float y) { dc->LineTo(m_pTool->LayoutToDevice(x, y, 1)); });
    return 1;
}

bool CSpline::ShowsCurveHandles() const {
    const CTool* tool = m_pTool;
    // Curve handles are hidden while printing, during multi-point entry, and when the spline is
    // not selected.
    if (!m_bSelected || tool->IsPrinting() || tool->m_nMultiPoint != 0)
        return false;
    // During a press-and-move the handles show only in the set-track-elevations mode.
    const bool dragging = tool->m_bButtonDown && tool->m_bMoved;
    return !dragging || tool->m_toolMode == kToolSetTrackElevations;
}

void CSpline::DrawTangents(const CPose& frame) {
    CDC* dc = m_pTool->GetTargetDC();
    // With an opaque background mode, the gaps in a dotted pen take the background colour, so this
    // colour is set to the window colour.
    const COLORREF previousBack = dc->SetBkColor(GetSysColor(COLOR_WINDOW));
    CPen dotted(PS_DOT, 1, shape::kControlColor);
    CPen* previous = dc->SelectObject(&dotted);
    const CPlacement placement(m_pose, frame);
    const int count = PointCount();
    CPoint node, control;
    for (int k = kFirstNode; k < count; k += 3) {
        if (!shape::ToDevice(*m_pTool, placement, MapToBox(m_points[k]), node))
            continue;
        for (int c : {k - 1, k + 1}) {
            // The first node has no incoming handle, and the node at count − 1 has no outgoing
            // one.
            const bool exists = c == k - 1 ? k > kFirstNode : k < count - 1;
            if (exists && shape::ToDevice(*m_pTool, placement, MapToBox(m_points[c]), control)) {
                dc->MoveTo(node);
                dc->LineTo(control);
            }
        }
    }
    // The pen and background colour are restored in the reverse order of setting them.
    dc->SelectObject(previous);
    dc->SetBkColor(previousBack);
}

void CSpline::DrawHandleMarkers(const CPose& frame) {
    CDC* dc = m_pTool->GetTargetDC();
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* previous = dc->SelectObject(&black);
    const CPlacement placement(m_pose, frame);
    CPoint device;
    const int count = PointCount();
    for (int k = kFirstNode; k < count; k += 3) {
        // Nodes get hollow handles and control handles get circle markers, so the two kinds look
        // different.
        if (shape::ToDevice(*m_pTool, placement, MapToBox(m_points[k]), device))
            DrawHollowHandle(device.x, device.y);
        for (int c : {k - 1, k + 1}) {
            const bool exists = c == k - 1 ? k > kFirstNode : k < count - 1;
            if (exists && shape::ToDevice(*m_pTool, placement, MapToBox(m_points[c]), device))
                DrawCircleMarker(device.x, device.y);
        }
    }
    dc->SelectObject(previous);
    // DrawBoxHandles reads points 1 to 4, which LayOutCorners places first.
    LayOutCorners();
    shape::DrawBoxHandles(*this, frame);
}

void CSpline::DrawControlPolygon(const CPose* parent) {
    const int mode = m_pTool->m_toolMode;
    const bool excluded = mode == kToolZoomIn || mode == kToolZoomOut || mode == kToolSetTrackElevations;
    const bool dragging = m_pTool->m_bButtonDown && m_pTool->m_bMoved;
    // The dotted box appears only for a selected spline with at least one curve point, while it is
    // being dragged or entered point by point, and not in the zoom or elevation modes.
    if (!IsSelected() || excluded || !(dragging || m_pTool->m_nMultiPoint != 0) || PointCount() <= kFirstNode)
        return;
    shape::DrawControlBox(*this, FrameOf(parent), shape::BoundingFrame(MappedPoints()));
}

// ---- Hit tests ----

CPaint* CSpline::HitTest() {
    if (m_pTool == nullptr || CPaint::HitTest() == nullptr)
        return nullptr;
    std::vector<CPoint> fill;
    Segment controls;
    // Outline samples are collected as segments are passed. The first chord that hits returns at
    // once, so the fill is only needed when no stroke hits.
    for (int k = kFirstNode; k + 3 < PointCount(); k += 3) {
        if (!SegmentControls(m_parentPose, k, controls))
            continue;
        if (m_bFillOn)
            SampleBezier(fill, controls, 4, 3);
        if (HitTestBezier(&m_parentPose, controls, 4, 3))
            return this;
    }
    // A rubber band selects by the stroke alone. The interior test also needs a fill and at least
    // three samples.
    if (!m_bFillOn || fill.size() < 3 || shape::IsBandSet(m_pTool->m_rcRubberBand))
        return nullptr;
    std::vector<CDoublePoint> outline;
    outline.reserve(fill.size());
    for (const CPoint& p : fill) outline.push_back({static_cast<double>(p.x), static_cast<double>(p.y)});
    // The cursor is truncated like the samples, so both are compared in whole layout units.
    const CDoublePoint cursor{std::trunc(m_pTool->m_fCurrentX), std::trunc(m_pTool->m_fCurrentY)};
    return shape::WindingHolds(outline, cursor) ? this : nullptr;
}

int CSpline::HitTestBezier(const CPose* pose, const int32_t (*controls)[2], uint32_t count, uint16_t degree) {
    if (!BezierCountFitsDegree(count, degree))
        return 0;
    // The first chord starts at the segment's start control point, matching the first sample
    // SampleBezier records.
    CPoint previous(controls[0][0], controls[0][1]);
    bool hit = false;
    ForEachBezierSample(controls, count, degree, [&](int, float x, float y) {
        const CPoint sample(static_cast<int>(x), static_cast<int>(y));
        // After a hit, the short-circuit skips further chord tests, but the sampler still runs to
        // the end.
        hit = hit || ChordHits(pose, previous, sample);
        previous = sample;
    });
    return hit ? 1 : 0;
}

bool CSpline::ChordHits(const CPose* pose, const CPoint& a, const CPoint& b) {
    if (!shape::IsBandSet(m_pTool->m_rcRubberBand))
        return HitTestSegment(pose, a.x, a.y, b.x, b.y) != 0;
    // The band is normalized so that left ≤ right and top ≤ bottom before its corners are mapped
    // to layout units.
    DeviceRect band = m_pTool->m_rcRubberBand;
    band.Normalize();
    const CDoublePoint from = m_pTool->DeviceToLayout(band.left, band.top);
    const CDoublePoint to = m_pTool->DeviceToLayout(band.right, band.bottom);
    // A band corner whose layout image will not fit an int means no hit.
    if (!FitsLayout(from) || !FitsLayout(to))
        return false;
    const DeviceRect layout{static_cast<int>(from.x), static_cast<int>(from.y), static_cast<int>(to.x),
                            static_cast<int>(to.y)};
    // The right and bottom edges are excluded, as in shape::BandHolds.
    auto holds = [&layout](const CPoint& p) {
        return p.x >= layout.left && p.x < layout.right && p.y >= layout.top && p.y < layout.bottom;
    };
    return holds(a) || holds(b) || SegmentIntersectsRect(a.x, a.y, b.x, b.y, layout);
}

int CSpline::HitTestSegment(const CPose*, double ax, double ay, double bx, double by) {
    // A zero-length chord never hits.
    if (m_pTool == nullptr || (ax == bx && ay == by))
        return 0;
    const double qx = m_pTool->m_fCurrentX, qy = m_pTool->m_fCurrentY;
    double distance = 0.0;
    // Vertical and horizontal chords use the plain coordinate difference. This avoids the division
    // by zero in the general formula.
    if (ax == bx) {
        distance = std::fabs(qx - ax);
    } else if (ay == by) {
        distance = std::fabs(qy - ay);
    } else {
        // The line through a and b is (x − ax)·v + (y − ay)·u = 0, and dividing by √(u² + v²)
        // gives the perpendicular distance. For a = (0,0), b = (4,4) and q = (0,2): u = −0.25, v =
        // 0.25, |−0.5| / 0.354 ≈ 1.414, which is √2.
        const double u = 1.0 / (ay - by), v = 1.0 / (bx - ax);
        distance = std::fabs((qx - ax) * v + (qy - ay) * u) / std::sqrt(u * u + v * v);
    }
    // The tolerance comes from the tool, so its size follows whatever GetHandleTolerance returns.
    if (distance > m_pTool->GetHandleTolerance())
        return 0;
    const double chord = VectorLength(bx - ax, by - ay);
    // The cursor must lie within one chord length of both ends. This keeps points on the line
    // beyond either end from counting.
    return VectorLength(qx - ax, qy - ay) <= chord && VectorLength(qx - bx, qy - by) <= chord ? 1 : 0;
}

int CSpline::HitTestHandle(const CPose* pose, double x, double y) {
    if (m_pTool == nullptr || !IsSelected() || PointCount() < kFirstNode)
        return -1;
    const CDoublePoint local = WorldToLocalInFrame(FrameOf(pose), x, y);
    const double t = m_pTool->GetHandleTolerance();
    // Box corners 1 to 4 are tried before the centre handle 0.
    constexpr int kBoxOrder[] = {1, 2, 3, 4, 0};
    auto boxHandle = [&]() { return shape::HandleAtPoint(*this, FrameOf(pose), x, y, kBoxOrder); };
    // A box with zero width or height gives its own handles first. Otherwise the degenerate box
    // could not be resized past the curve points on it.
    if (m_fCornerX1 == m_fCornerX2 || m_fCornerY1 == m_fCornerY2) {
        const int box = boxHandle();
        if (box >= 0)
            return box;
    }
    // Control handles are tried before nodes. EnterPoint places a new node and both its handles on
    // one spot, and only this order lets the handles be grabbed there. The c < count check drops
    // the missing handle after the last node.
    const int count = PointCount();
    for (int k = kFirstNode; k + 1 < count; k += 3)
        for (int c : {k + 1, k + 2})
            if (c < count && shape::HandleHolds(MapToBox(m_points[c]), t, local))
                return c;
    for (int k = kFirstNode; k < count; k += 3)
        if (shape::HandleHolds(MapToBox(m_points[k]), t, local))
            return k;
    // If no curve point is near, the box handles are tried last, or tried again.
    return boxHandle();
}

// ---- Mouse ----

void CSpline::TrackCreate(const CPose* pose, int handle) {
    if (m_pTool == nullptr || PointCount() < kFirstNode + 1)
        return;
    Invalidate();
    RecalcBounds();
    const bool entering = m_pTool->m_toolMode == kToolSpline;
    // Handle −1 outside spline entry is a whole-shape move. It stores the rescale corners and
    // saves the pose.
    if (handle == -1 && !entering) {
        shape::KeepRescalePoints(*this, {m_fCornerX2, m_fCornerY2}, {m_fCornerX1, m_fCornerY1});
        SavePose();
    } else if (handle == 0) {
        shape::BeginRotationBetween(*this, FrameOf(pose), {m_fCornerX1, m_fCornerY1},
                                    {m_fCornerX2, m_fCornerY2});
    } else if (entering) {
        EnterPoint(pose);
    } else if (handle >= 1) {
        // The undo point holds the whole curve, so undo puts every point back exactly.
        RecordShape();
    }
    // For handles on the curve, the positions at press time are stored for the drag to work from.
    if (!entering && handle >= kFirstNode && handle < PointCount())
        PressCurveHandle(handle);
    MeasureShape();
    Invalidate();
}

void CSpline::EnterPoint(const CPose* pose) {
    // With Shift held, the point is the angle-constrained one DragHandle last stored in m_ptEntry,
    // not the raw cursor.
    const bool shift = (m_pTool->m_nMouseFlags & CTool::kShiftFlag) != 0;
    const CDoublePoint p =
        shift ? m_ptEntry : WorldToLocalInFrame(FrameOf(pose), m_pTool->m_fCurrentX, m_pTool->m_fCurrentY);
    // The first click moves the lone starting node to the click instead of leaving it where the
    // shape was created.
    if (PointCount() <= kFirstNode + 1)
        m_points[kFirstNode] = p;
    // The new outgoing handle, incoming handle and node all start at the click. The new node
    // becomes the point that follows the cursor.
    for (int i = 0; i < 3; ++i) m_points.Add(p.x, p.y);
    m_pTool->m_nDraggedHandle = PointCount() - 1;
    // The corners only widen. y1 holds the larger y and y2 the smaller, matching the box frame.
    m_fCornerX1 = std::min(m_fCornerX1, p.x);
    m_fCornerY1 = std::max(m_fCornerY1, p.y);
    m_fCornerX2 = std::max(m_fCornerX2, p.x);
    m_fCornerY2 = std::min(m_fCornerY2, p.y);
    // Straightening needs at least two segments, because it reads the node at n − 7.
    if (PointCount() > kFirstNode + 4)
        StraightenLastSegment();
    SetReferenceFrame(LocalFrame());
    GetBounds(pose, m_fMinX, m_fMinY, m_fMaxX, m_fMaxY);
}

void CSpline::StraightenLastSegment() {
    const int n = PointCount();
    // Here n − 7 and n − 4 are the last two fixed nodes, and n − 6 and n − 5 are the handles
    // between them.
    const CDoublePoint first = m_points[n - 7];
    const CDoublePoint second = m_points[n - 4];
    const double d = VectorLength(first.x - second.x, first.y - second.y);
    // dx and dy point from second toward first. The handles are placed along this direction.
    const double dx = first.x - second.x, dy = first.y - second.y;
    const double a = dx == 0.0 ? (dy > 0.0 ? kPi / 2.0 : -kPi / 2.0) : std::atan2(dy, dx);
    const double c = std::cos(a), s = std::sin(a);
    // Each handle sits a third of the way toward the other node, which makes the segment straight.
    // With first = (0,0) and second = (3,0): c = −1, so the handles go to (1,0) and (2,0).
    m_points[n - 6] = {first.x - c * d / 3.0, first.y - s * d / 3.0};
    m_points[n - 5] = {second.x + c * d / 3.0, second.y + s * d / 3.0};
    // When a node precedes first, first's incoming handle is put on the line of the new segment,
    // beyond first. It sits a third of the earlier segment's length away, so the curve passes
    // smoothly through first.
    if (n > kFirstNode + 7) {
        const CDoublePoint before = m_points[n - 10];
        const double d0 = VectorLength(before.x - first.x, before.y - first.y);
        m_points[n - 8] = {first.x + c * d0 / 3.0, first.y + s * d0 / 3.0};
    }
}

void CSpline::PressCurveHandle(int handle) {
    const int count = PointCount();
    // What is stored depends on the kind of point pressed. DragCurveHandle and KeepOppositeTangent
    // read it back.
    switch (KindOf(handle)) {
        case CurvePoint::Node:
            // For a node, its position and both neighbouring handles are stored, so each drag
            // event moves them from where they started instead of adding up.
            m_fRescaleAX = m_points[handle].x;
            m_fRescaleAY = m_points[handle].y;
            if (handle > kFirstNode)
                m_ptSavedA = m_points[handle - 1];
            if (handle < count - 1)
                m_ptSavedB = m_points[handle + 1];
            break;
        // For an incoming handle, the opposite handle is the next node's outgoing handle at handle
        // + 2. There is none when that node is the last point.
        case CurvePoint::Incoming:
            if (handle < count - 2)
                m_fRescaleAX = m_points[handle + 2].x, m_fRescaleAY = m_points[handle + 2].y;
            break;
        // For an outgoing handle, the opposite handle is the previous node's incoming handle at
        // handle − 2. There is none at the first node.
        case CurvePoint::Outgoing:
            if (handle > kFirstNode + 1)
                m_fRescaleAX = m_points[handle - 2].x, m_fRescaleAY = m_points[handle - 2].y;
            break;
    }
}

void CSpline::DragHandle(const CPose* pose, int handle) {
    if (m_pTool == nullptr || PointCount() < kFirstNode + 1 || handle < 1 || handle >= PointCount())
        return;
    Invalidate();
    const CPose& frame = FrameOf(pose);
    CDoublePoint local = WorldToLocalInFrame(frame, m_pTool->m_fCurrentX, m_pTool->m_fCurrentY);
    // Handles 1 to 4 resize the box, and the corner fields are copied back from points 1 and 3.
    if (handle <= 4) {
        MoveBoxCorner(handle, local.x, local.y, nullptr);
        m_fCornerX1 = m_points[1].x;
        m_fCornerY1 = m_points[1].y;
        m_fCornerX2 = m_points[3].x;
        m_fCornerY2 = m_points[3].y;
        GetBounds(pose, m_fMinX, m_fMinY, m_fMaxX, m_fMaxY);
    } else if (m_pTool->m_nMultiPoint != 0) {
        // Shift constrains the rubber-band point's angle from the point before it.
        if ((m_pTool->m_nMouseFlags & CTool::kShiftFlag) != 0)
            ConstrainAngle(local.x, local.y, m_points[handle - 1].x, m_points[handle - 1].y);
        // The point is stored so that a Shift-click in EnterPoint adds the constrained position.
        m_ptEntry = local;
        m_points[handle] = local;
        std::vector<CDoublePoint> curve;
        for (int i = kFirstNode; i < PointCount(); ++i) curve.push_back(m_points[i]);
        // During entry the frame is refit to the curve points and becomes the reference, so the
        // points are not rescaled.
        SetLocalFrame(shape::BoundingFrame(curve));
        SetReferenceFrame(LocalFrame());
        GetBounds(pose, m_fMinX, m_fMinY, m_fMaxX, m_fMaxY);
    } else {
        DragCurveHandle(frame, handle, local);
    }
    MeasureShape();
    Invalidate();
}

void CSpline::DragCurveHandle(const CPose& frame, int handle, CDoublePoint local) {
    // The cursor is mapped back into the stored points' space, undoing the box mapping that
    // drawing applies.
    m_points[handle] = MapToReference(local);
    const CDoublePoint saved{m_fRescaleAX, m_fRescaleAY};
    // A node moves both its handles by the node's offset from its press position, applied to the
    // handles' stored positions.
    if (KindOf(handle) == CurvePoint::Node) {
        const CDoublePoint delta{m_points[handle].x - saved.x, m_points[handle].y - saved.y};
        if (handle > kFirstNode)
            m_points[handle - 1] = {m_ptSavedA.x + delta.x, m_ptSavedA.y + delta.y};
        if (handle < PointCount() - 1)
            m_points[handle + 1] = {m_ptSavedB.x + delta.x, m_ptSavedB.y + delta.y};
    } else {
        // Dragging a handle turns the opposite handle so the two stay on one line through their
        // node.
        KeepOppositeTangent(handle);
    }
    // Bounds come from the mapped points' bounding box placed in the frame, so they cover every
    // control point and not just the curve.
    shape::WorldBounds(CPlacement(m_pose, frame), shape::FrameCorners(shape::BoundingFrame(MappedPoints())),
                       m_fMinX, m_fMinY, m_fMaxX, m_fMaxY);
}

void CSpline::KeepOppositeTangent(int handle) {
    const bool incoming = KindOf(handle) == CurvePoint::Incoming;
    // There is nothing to keep when the node has no handle on the other side.
    if (incoming ? handle >= PointCount() - 2 : handle <= kFirstNode + 1)
        return;
    const CDoublePoint node = m_points[incoming ? handle + 1 : handle - 1];
    const CDoublePoint saved{m_fRescaleAX, m_fRescaleAY};
    // Only e's length is used, so its sign does not matter.
    const CDoublePoint d{m_points[handle].x - node.x, m_points[handle].y - node.y};
    const CDoublePoint e = incoming ? CDoublePoint{saved.x - node.x, saved.y - node.y}
                                    : CDoublePoint{node.x - saved.x, node.y - saved.y};
    if (LengthOf(d) == 0.0 || LengthOf(e) == 0.0)
        return;
    // The opposite handle ends up at node − |e|·unit(d), on the far side of the node at its length
    // from the press. For a node at (0,0), a dragged handle at (2,0) and a stored length of 3, it
    // goes to (−3,0).
    const double theta = AngleOf(d);
    const double reach = LengthOf(e) + LengthOf(d);
    // Zero lengths were returned above, so AngleOf never divides by zero here.
    m_points[incoming ? handle + 2 : handle - 2] = {m_points[handle].x - reach * std::cos(theta),
                                                    m_points[handle].y - reach * std::sin(theta)};
}

int CSpline::FinishCreate(const CPose* pose, int handle) {
    // In edit state 1 this hands over to the base FinishCreate. Otherwise it invalidates and may
    // return the tool to the selector.
    shape::EndEdit(*this, pose, handle);
    // After multi-point entry, the dragged handle is reset to −1 so no later drag moves it.
    if (m_pTool != nullptr && m_pTool->m_nMultiPoint != 0) {
        // The rubber-band node and its two handles were never clicked, even after one click.
        if (PointCount() > kFirstNode + 1)
            m_points.SetSize(PointCount() - 3);
        m_pTool->m_nDraggedHandle = -1;
    }
    // Refit runs before the corners are laid out, so the corners follow the refitted points.
    Refit();
    // A mirror reads the corners from the points before any paint has laid them out.
    if (PointCount() >= kFirstNode)
        LayOutCorners();
    MeasureShape();
    GetBounds(pose, m_fMinX, m_fMinY, m_fMaxX, m_fMaxY);
    Invalidate();
    // The result is 0 when the finished shape counts as invalid.
    return IsInvalid(0) ? 0 : 1;
}
