/*
 * A box with rounded corners built on CBox: after the box's own points the point list holds eight
 * tangent points, where each side meets a corner arc, alongside m_fRadius and the reference
 * corners it was set for. EffectiveRadius scales the radius as the box is resized,
 * PlacedTangentPoints puts the tangent points from the corners and that radius, and Outline joins
 * them with sampled arcs. Draw keeps the outline's screen samples, which HitTest reuses before the
 * geometric tests in CursorHits. Dragging a tangent point changes the radius, recorded first as an
 * edit step.
 */
#include "drawing/CRoundBox.h"

#include <algorithm>
#include <cmath>

#include "drawing/CShapePen.h"
#include "drawing/ShapePayloads.h"
#include "drawing/ShapeSupport.h"
#include "model/CEditStep.h"
#include "model/CTool.h"
#include "model/CToolMode.h"
#include "model/Units.h"
#include "platform/base/CArchive.h"
#include "platform/gdi/CDC.h"

IMPLEMENT_SERIAL(CRoundBox, CBox, 3)

namespace {

// One degree in radians, pi/180.
constexpr double kDegree = kPi * 0.005555555555555556;
// 45 samples two degrees apart span a corner's 90 degrees.
constexpr int kArcSamples = 45;

// The start angle, in degrees, of the arcs at corners 2, 3, 4 and 1, by orientation code.
constexpr int kArcStart[4][4] = {{180, 270, 0, 90}, {90, 0, 270, 180}, {0, 90, 180, 270}, {270, 180, 90, 0}};

// Inclusive, with the bounds in either order.
bool Between(double value, double a, double b) {
    return (a <= value && value <= b) || (b <= value && value <= a);
}

}  // namespace

CRoundBox::CRoundBox() {
    m_strName = "Rounded box";
}

CRoundBox::CRoundBox(int selected, CTool* tool, double x, double y) : CBox(selected, tool, x, y) {
    m_strName = "Rounded box";
    // Room for the tangent points, placed once the box has a size.
    for (int i = kPointCount; i < kRoundPointCount; ++i) m_points.Add(0.0, 0.0);
}

// ---- Record ----

void CRoundBox::Serialize(CArchive& ar) {
    CBox::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_fRadius << m_fReferenceX1 << m_fReferenceY1 << m_fReferenceX3 << m_fReferenceY3;
        return;
    }
    ar >> m_fRadius >> m_fReferenceX1 >> m_fReferenceY1 >> m_fReferenceX3 >> m_fReferenceY3;
    // A count of 0 leaves HitTest no screen samples from before the load until the next draw.
    m_nSampleCount = 0;
    // Tangent points as read are kept; a record without them gets them from its corners.
    if (m_points.GetSize() < kRoundPointCount) {
        m_points.SetSize(kRoundPointCount);
        MeasureShape();
    }
}

void CRoundBox::CopyFrom(CPaint* other) {
    // Radius and reference corners come only from another CRoundBox; the rest goes through
    // CPaint::CopyFrom.
    if (auto* source = dynamic_cast<CRoundBox*>(other)) {
        m_fRadius = source->m_fRadius;
        m_fReferenceX1 = source->m_fReferenceX1;
        m_fReferenceY1 = source->m_fReferenceY1;
        m_fReferenceX3 = source->m_fReferenceX3;
        m_fReferenceY3 = source->m_fReferenceY3;
    }
    CPaint::CopyFrom(other);
}

CPaint* CRoundBox::Clone() {
    auto* copy = new CRoundBox;
    copy->CopyFrom(this);
    return copy;
}

// ---- Outline ----

double CRoundBox::EffectiveRadius() const {
    // A record without tangent points has no rounding.
    if (m_points.GetSize() < kRoundPointCount)
        return 0.0;
    // The radius is scaled by the box's size over the reference size in each axis, the larger
    // taken and capped at half the width and height: radius 2 set on a 10 by 10 box now 20 by 10
    // gives rx 4 and ry 2, so 4, within min(10, 5). A zero reference size counts as 0 for its
    // axis.
    const double w = std::fabs(m_points[3].x - m_points[1].x);
    const double h = std::fabs(m_points[1].y - m_points[3].y);
    const double w0 = std::fabs(m_fReferenceX3 - m_fReferenceX1);
    const double h0 = std::fabs(m_fReferenceY1 - m_fReferenceY3);
    const double rx = w0 == 0.0 ? 0.0 : m_fRadius * w / w0;
    const double ry = h0 == 0.0 ? 0.0 : m_fRadius * h / h0;
    return std::min({std::max(rx, ry), w / 2.0, h / 2.0});
}

CRoundBox::TangentPoints CRoundBox::PlacedTangentPoints(int orientation) const {
    TangentPoints t;
    for (size_t i = 0; i < t.size(); ++i) t[i] = m_points[kPointCount + static_cast<int>(i)];
    const double x1 = m_points[1].x, y1 = m_points[1].y, x3 = m_points[3].x, y3 = m_points[3].y;
    if (orientation == -1) {
        // Without an orientation only what the points share with the corners is known.
        t[0].x = t[1].x = x1;
        t[2].y = t[3].y = y3;
        t[4].x = t[5].x = x3;
        t[6].y = t[7].y = y1;
        return t;
    }
    const double r = EffectiveRadius();
    // The signs move each point inward whichever way the corners lie. With corners (0,10) and
    // (20,0) and r 2 the points run round the box: (0,8), (0,2), (2,0), (18,0), (20,2), (20,8),
    // (18,10), (2,10).
    const double sx = x3 >= x1 ? 1.0 : -1.0, sy = y3 >= y1 ? 1.0 : -1.0;
    return {CDoublePoint{x1, y1 + sy * r}, CDoublePoint{x1, y3 - sy * r}, CDoublePoint{x1 + sx * r, y3},
            CDoublePoint{x3 - sx * r, y3}, CDoublePoint{x3, y3 - sy * r}, CDoublePoint{x3, y1 + sy * r},
            CDoublePoint{x3 - sx * r, y1}, CDoublePoint{x1 + sx * r, y1}};
}

// Each arc's centre, at corners 1 to 4, from the tangent points beside it.
std::vector<CDoublePoint> CRoundBox::ArcCentres(const TangentPoints& t) {
    // In that example the centres are (2,8), (2,2), (18,2) and (18,8), each r inside both sides.
    return {{t[7].x, t[0].y}, {t[2].x, t[1].y}, {t[3].x, t[4].y}, {t[6].x, t[5].y}};
}

void CRoundBox::AppendArc(std::vector<CDoublePoint>& outline, CDoublePoint centre, double r, int startDegrees,
                          int orientation) {
    // Orientations 1 and 3 run from start + 1 up to start + 89 degrees; the others from start + 90
    // down to start + 2.
    const bool counterClockwise = orientation == 1 || orientation == 3;
    for (int i = 0; i < kArcSamples; ++i) {
        const int degrees = counterClockwise ? startDegrees + 1 + 2 * i : startDegrees + 90 - 2 * i;
        const double phi = degrees * kDegree;
        outline.push_back({centre.x + r * std::cos(phi), centre.y + r * std::sin(phi)});
    }
}

std::vector<CDoublePoint> CRoundBox::Outline(int orientation) const {
    const TangentPoints t = PlacedTangentPoints(orientation);
    const std::vector<CDoublePoint> centres = ArcCentres(t);
    const double r = EffectiveRadius();
    // An orientation outside 1 to 4 leaves straight sides joined at the tangent points.
    const bool arcs = orientation >= 1 && orientation <= 4;
    std::vector<CDoublePoint> outline;
    // Sides in drawing order, each followed by the arc at the corner it runs into.
    const int arcCentre[4] = {1, 2, 3, 0};
    for (size_t side = 0; side < 4; ++side) {
        outline.push_back(t[2 * side]);
        outline.push_back(t[2 * side + 1]);
        if (arcs)
            AppendArc(outline, centres[arcCentre[side]], r, kArcStart[orientation - 1][side], orientation);
    }
    // Closing on the first point: 4 × (2 + 45) + 1 = 189 points with arcs, 9 without.
    outline.push_back(t[0]);
    return outline;
}

// The stored tangent points, which a save writes, follow the corners and radius.
void CRoundBox::MeasureShape() {
    if (m_points.GetSize() < kRoundPointCount)
        return;
    const TangentPoints t = PlacedTangentPoints(GetOrientation());
    for (size_t i = 0; i < t.size(); ++i) m_points[kPointCount + static_cast<int>(i)] = t[i];
}

// ---- Drawing ----

int CRoundBox::Draw(const CPose* parent) {
    // Nothing is drawn unless CPaint::Draw agrees, the tangent points exist and the outline
    // reaches the device.
    if (!CPaint::Draw(parent) || m_points.GetSize() < kRoundPointCount)
        return 0;
    CDC* dc = m_pTool->GetTargetDC();
    const int orientation = GetOrientation();
    std::vector<CPoint> samples;
    if (dc == nullptr || !ScreenOutline(FrameOf(parent), orientation, samples))
        return 0;
    // The screen samples are kept for HitTest.
    shape::KeepScreenSamples(*m_pTool, samples, m_samples, m_nSampleCount);
    {
        // The shape pen's scope ends before the handles are drawn with the black pen.
        CShapePen pen(*this, *dc);
        shape::FillOutline(*this, *dc, samples);
        dc->Polyline(samples.data(), static_cast<int>(samples.size()));
    }
    if (!shape::ShowsHandles(*this))
        return 1;
    DrawCornerHandles(FrameOf(parent));
    const CPlacement placement(m_pose, FrameOf(parent));
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* previous = dc->SelectObject(&black);
    CPoint marker;
    // A marker on each tangent point, the radius handles.
    for (const CDoublePoint& tangent : PlacedTangentPoints(orientation))
        if (shape::ToDevice(*m_pTool, placement, tangent, marker))
            DrawCircleMarker(marker.x, marker.y);
    dc->SelectObject(previous);
    return 1;
}

// ---- Hit tests ----

bool CRoundBox::ScreenOutline(const CPose& frame, int orientation, std::vector<CPoint>& samples) const {
    return shape::OutlineToDevice(*m_pTool, CPlacement(m_pose, frame), Outline(orientation), samples);
}

CPaint* CRoundBox::HitTest() {
    if (m_pTool == nullptr || m_points.GetSize() < kRoundPointCount)
        return nullptr;
    // The band meets the outline where it lies at this zoom, which its last drawing may not show.
    if (shape::IsBandSet(m_pTool->m_rcRubberBand)) {
        std::vector<CPoint> samples;
        // The count is cleared first, so a failed mapping leaves no samples rather than old ones.
        m_nSampleCount = 0;
        if (ScreenOutline(m_parentPose, GetOrientation(), samples))
            shape::KeepScreenSamples(*m_pTool, samples, m_samples, m_nSampleCount);
    }
    // The kept count is clamped, so the span never reads past kMaxSamples or takes a negative
    // length.
    const std::span<const CPoint> samples(m_samples.data(), std::clamp(m_nSampleCount, 0, kMaxSamples));
    return shape::SampledHitTest(*this, samples, true, [this] { return CursorHits(); });
}

bool CRoundBox::CursorHits() {
    const double r = EffectiveRadius();
    const CDoublePoint p = WorldToLocal(m_pTool->m_fCurrentX, m_pTool->m_fCurrentY);
    const TangentPoints t = PlacedTangentPoints(GetOrientation());
    const std::vector<CDoublePoint> centres = ArcCentres(t);
    // Indices into the tangent points: point 5 is the first.
    if (m_bFillOn) {
        // With fill, a cursor within r of an arc centre, or inside either cross of the box (full
        // width less r at each end, or full height less r at each end), hits.
        for (const CDoublePoint& c : centres)
            if (VectorLength(p.x - c.x, p.y - c.y) < r)
                return true;
        if ((Between(p.x, t[0].x, t[4].x) && Between(p.y, t[0].y, t[4].y)) ||
            (Between(p.x, t[2].x, t[6].x) && Between(p.y, t[2].y, t[6].y)))
            return true;
    }
    // Then each straight side between its two tangent points.
    for (size_t side = 0; side < 4; ++side) {
        const CDoublePoint& a = t[2 * side];
        const CDoublePoint& b = t[2 * side + 1];
        if (HitTestSegment(&m_parentPose, a.x, a.y, b.x, b.y))
            return true;
    }
    // The arcs at corners 1 to 4, each between its two tangent points.
    const size_t tangents[4][2] = {{7, 0}, {1, 2}, {3, 4}, {5, 6}};
    // Whole units as ever, without a cast that a huge handle size read from a file overflows.
    const double tolerance = std::trunc(m_pTool->GetHandleTolerance());
    for (int corner = 0; corner < 4; ++corner) {
        const CDoublePoint& a = t[tangents[corner][0]];
        const CDoublePoint& b = t[tangents[corner][1]];
        const CDoublePoint& c = centres[corner];
        // An arc hits where the cursor lies in the square spanned by its tangent points and its
        // distance from the centre is within the tolerance of r: with r 2 and a tolerance of 1.7,
        // truncated to 1, distances between 1 and 3.
        if (Between(p.x, a.x, b.x) && Between(p.y, a.y, b.y) &&
            std::fabs(VectorLength(p.x - c.x, p.y - c.y) - r) < tolerance)
            return true;
    }
    return false;
}

// ---- Mouse ----

void CRoundBox::TrackCreate(const CPose* pose, int handle) {
    if (m_pTool == nullptr || m_points.GetSize() < kRoundPointCount)
        return;
    Invalidate();
    // While the round-box tool draws, only the rotation handle acts on a press; otherwise bounds
    // are recalculated, and -1 starts a resize, 1 to 4 record a corner and tangent points record
    // the radius.
    const bool drawing = m_pTool->m_toolMode == kToolRoundBox;
    if (!drawing)
        RecalcBounds();
    if (handle == 0) {
        PressRotation(pose);
    } else if (handle == -1 && !drawing) {
        PressForResize();
    } else if (handle >= 1 && handle <= 4 && !drawing) {
        RecordCorner(handle);
    } else if (handle >= kPointCount && handle < kRoundPointCount && !drawing) {
        RecordRadius();
    }
    Invalidate();
}

void CRoundBox::RecordRadius() {
    // Holds the radius and reference corners as they stand before the drag, so applying the step
    // sets them back.
    auto payload = std::make_unique<CornerRadiusPayload>();
    payload->radius = m_fRadius;
    payload->referenceX1 = m_fReferenceX1;
    payload->referenceY1 = m_fReferenceY1;
    payload->referenceX3 = m_fReferenceX3;
    payload->referenceY3 = m_fReferenceY3;
    auto step = std::make_unique<CEditStep>(kStepShape, this, 1);
    step->SetPayload(std::move(payload));
    RecordOrApply(*this, std::move(step), true);
}

int CRoundBox::ApplyShapeStep(CEditStep* step) {
    const CornerRadiusPayload* radius = step->GetPayload<CornerRadiusPayload>();
    // A step with another payload changes nothing and answers 0.
    if (radius == nullptr)
        return 0;
    Invalidate();
    m_fRadius = radius->radius;
    m_fReferenceX1 = radius->referenceX1;
    m_fReferenceY1 = radius->referenceY1;
    m_fReferenceX3 = radius->referenceX3;
    m_fReferenceY3 = radius->referenceY3;
    Invalidate();
    return 1;
}

void CRoundBox::DragHandle(const CPose* pose, int handle) {
    if (m_pTool == nullptr || m_points.GetSize() < kRoundPointCount)
        return;
    Invalidate();
    const CDoublePoint local = WorldToLocalInFrame(FrameOf(pose), m_pTool->m_fCurrentX, m_pTool->m_fCurrentY);
    // Corners go to DragCorner and tangent points to DragRadius, with the cursor taken in the
    // pose's local frame.
    if (handle >= 1 && handle <= 4)
        DragCorner(pose, handle);
    else if (handle >= kPointCount && handle < kRoundPointCount)
        DragRadius(handle, local);
    // While the tool draws a new box, the radius is a quarter of the shorter side and the
    // reference is the box itself: 20 by 8 gives 2.
    if (m_pTool->m_toolMode == kToolRoundBox) {
        m_fRadius =
            std::min(std::fabs(m_points[3].y - m_points[1].y), std::fabs(m_points[3].x - m_points[1].x)) *
            0.25;
        SetReferenceToBox();
    }
    // The tangent points and bounds follow whichever value changed.
    MeasureShape();
    GetBounds(pose, m_fMinX, m_fMinY, m_fMaxX, m_fMaxY);
    Invalidate();
}

// With the reference equal to the box, EffectiveRadius returns m_fRadius, within its cap, until
// the box is resized.
void CRoundBox::SetReferenceToBox() {
    m_fReferenceX1 = m_points[1].x;
    m_fReferenceY1 = m_points[1].y;
    m_fReferenceX3 = m_points[3].x;
    m_fReferenceY3 = m_points[3].y;
}

void CRoundBox::DragRadius(int handle, CDoublePoint local) {
    const double x1 = m_points[1].x, y1 = m_points[1].y, x3 = m_points[3].x, y3 = m_points[3].y;
    const int q = GetOrientation();
    double radius = m_fRadius;
    // The radius is the cursor's distance in from the side its handle lies on, signed by
    // orientation: handles 5 and 10 measure from y1, 6 and 9 from y3, 7 and 12 from x1, 8 and 11
    // from x3.
    if (handle == 8 || handle == 11)
        radius = q == 1 || q == 2 ? x3 - local.x : local.x - x3;
    else if (handle == 7 || handle == 12)
        radius = q == 1 || q == 2 ? local.x - x1 : x1 - local.x;
    else if (handle == 6 || handle == 9)
        radius = q == 1 || q == 4 ? local.y - y3 : y3 - local.y;
    else if (handle == 5 || handle == 10)
        radius = q == 1 || q == 4 ? y1 - local.y : local.y - y1;
    // Clamped between 0 and half the shorter side: on a 20 by 10 box a drag giving 7 becomes 5,
    // and one past the side becomes 0.
    const double largest = std::min(std::fabs(x3 - x1) / 2.0, std::fabs(y1 - y3) / 2.0);
    m_fRadius = std::clamp(radius, 0.0, largest);
    // The reference is reset so the new radius applies at this size.
    SetReferenceToBox();
}

// ---- Status ----

void CRoundBox::UpdateSizeInfo(const CPose* pose) {
    CBox::UpdateSizeInfo(pose);
    if (m_pTool == nullptr)
        return;
    // Slot 6 shows the radius as set, not as scaled by EffectiveRadius.
    m_pTool->m_status.m_strMeasure[6] = shape::LengthText(m_pTool, m_fRadius);
    m_pTool->m_status.m_nKind = 11;
}
