/*
 * A polygon sketch built vertex by vertex: points from kFirstDrawnPoint on are its vertices, and
 * the points below them are the handles of the box it inherits from CSketch. Under a point-entry
 * tool, each press in TrackCreate adds a vertex plus a rubber-band copy that DragHandle moves with
 * the cursor. FinishCreate drops that copy, refits the box to the vertices and checks the result.
 * After that, a dragged vertex is stored through the reference frame, and edit steps replace a
 * vertex and refit. m_fPerimeter, the open chain's length, is saved with the record and shown in
 * the status line.
 */
#include "drawing/CPolygon.h"

#include <algorithm>
#include <cmath>

#include "drawing/ShapeSupport.h"
#include "model/CEditStep.h"
#include "model/CTool.h"
#include "model/CToolMode.h"
#include "model/Units.h"
#include "platform/base/CArchive.h"
#include "platform/gdi/CDC.h"

IMPLEMENT_SERIAL(CPolygon, CSketch, 3)

namespace {

// A vertical direction is handled apart from atan2, so a zero-length step (dx and dy both 0) gives
// -90 degrees where atan2 would give 0; otherwise atan2's radians, e.g. pi/4 for dx 1 and dy 1,
// pass through shape::Degrees.
double DirectionDegrees(double dx, double dy) {
    const double a = dx == 0.0 ? (dy <= 0.0 ? -kPi / 2.0 : kPi / 2.0) : std::atan2(dy, dx);
    return shape::Degrees(a);
}

}  // namespace

CPolygon::CPolygon() {
    m_strName = "Polygon";
}

CPolygon::CPolygon(int selected, CTool* tool, double x, double y) : CSketch(selected, tool, x, y) {
    m_strName = "Polygon";
}

// The perimeter follows the sketch's own data, and a load reads it in the same order.
void CPolygon::Serialize(CArchive& ar) {
    CSketch::Serialize(ar);
    if (ar.IsStoring())
        ar << m_fPerimeter;
    else
        ar >> m_fPerimeter;
}

// Only another CPolygon supplies a perimeter; from any other shape this one's is kept, and CSketch
// copies the rest.
void CPolygon::CopyFrom(CPaint* other) {
    if (auto* source = dynamic_cast<CPolygon*>(other))
        m_fPerimeter = source->m_fPerimeter;
    CSketch::CopyFrom(other);
}

CPaint* CPolygon::Clone() {
    auto* copy = new CPolygon;
    copy->CopyFrom(this);
    return copy;
}

// Invalid with too few points, a perimeter not above zero (NaN included, as the test is negated)
// or a box shrunk to one point; a flat box with width but no height passes.
int CPolygon::IsInvalid(int unused) {
    if (CPaint::IsInvalid(unused) || PointCount() < kFirstDrawnPoint)
        return 1;
    if (!(m_fPerimeter > 0.0))
        return 1;
    return m_fCornerX1 == m_fCornerX2 && m_fCornerY1 == m_fCornerY2 ? 1 : 0;
}

// Each of these tools enters its outline through this class, one press per vertex.
bool CPolygon::IsPointEntryTool() const {
    const int mode = m_pTool->m_toolMode;
    return mode == kToolPolygon || mode == kToolBenchwork || mode == kToolTerrain;
}

// Indices below kFirstDrawnPoint are box handles, not vertices.
bool CPolygon::IsVertex(int handle) const {
    return handle >= kFirstDrawnPoint && handle < PointCount();
}

// Sums the open chain's segments without closing it: (0,0), (3,0), (3,4) gives 3 + 4 = 7; fewer
// than two points give 0.
double CPolygon::ChainLength(const std::vector<CDoublePoint>& points) {
    double length = 0.0;
    for (size_t i = 1; i < points.size(); ++i)
        length += VectorLength(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    return length;
}

// ---- Normalisation ----

void CPolygon::Normalize(const CPose& frame) {
    if (PointCount() <= kFirstDrawnPoint)
        return;
    std::vector<CDoublePoint> stored;
    for (int i = kFirstDrawnPoint; i < PointCount(); ++i) stored.push_back(m_points[i]);
    // Both frames are refitted to the stored vertices' bounding box before the box corners are
    // laid out from it.
    shape::BoxFrame local = LocalFrame(), reference = ReferenceFrame();
    shape::RefitFrames(local, reference, shape::BoundingFrame(stored));
    SetFrames(local, reference);
    LayOutCornersFromBox(frame);
}

// ---- Drawing ----

// The perimeter of the outline as it stands: while vertices are entered, the chain entered so
// far with the rubber band.
void CPolygon::MeasureShape() {
    // With fewer than two vertices the last perimeter is kept.
    if (IsDrawable())
        m_fPerimeter = ChainLength(MappedPoints());
}

bool CPolygon::IsDrawable() const {
    // Two vertices at least: the first click and the rubber band.
    return PointCount() >= kFirstDrawnPoint + 2;
}

void CPolygon::DrawMarkers(const CPose& frame) {
    // No vertex markers while a multipoint entry is under way.
    if (m_pTool->m_nMultiPoint != 0)
        return;
    CDC* dc = m_pTool->GetTargetDC();
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* previous = dc->SelectObject(&black);
    const CPlacement placement(m_pose, frame);
    CPoint device;
    for (const CDoublePoint& vertex : MappedPoints())
        if (shape::ToDevice(*m_pTool, placement, vertex, device))
            DrawCircleMarker(device.x, device.y);
    dc->SelectObject(previous);
    DrawBoxHandles(frame);
}

void CPolygon::DrawControlPolygon(const CPose* parent) {
    const int mode = m_pTool->m_toolMode;
    const bool excluded = mode == kToolSetTrackElevations || mode == kToolZoomIn || mode == kToolZoomOut ||
                          mode == kToolDragHandle;
    const bool dragging = m_pTool->m_bButtonDown && m_pTool->m_bMoved;
    // The control box shows only on a selected polygon that is being dragged or entered, and never
    // under the tools listed above.
    if (!IsSelected() || excluded || !(dragging || m_pTool->m_nMultiPoint != 0))
        return;
    shape::DrawControlBox(*this, FrameOf(parent), shape::BoundingFrame(MappedPoints()));
}

// ---- Handles ----

int CPolygon::HitTestHandle(const CPose* pose, double x, double y) {
    if (m_pTool == nullptr || !IsSelected() || PointCount() < kFirstDrawnPoint)
        return -1;
    // With a box flat in x or y the box handles are tried before the vertices; otherwise vertices
    // come first and box handles last.
    if (m_fCornerX1 == m_fCornerX2 || m_fCornerY1 == m_fCornerY2) {
        const int box = HitTestBoxHandle(pose, x, y);
        if (box >= 0)
            return box;
    }
    const CDoublePoint local = WorldToLocalInFrame(FrameOf(pose), x, y);
    const double t = m_pTool->GetHandleTolerance();
    // The first vertex that, mapped into the box, lies within the handle tolerance of the cursor
    // wins; its point index is the handle.
    for (int i = kFirstDrawnPoint; i < PointCount(); ++i)
        if (shape::HandleHolds(MapToBox(m_points[i]), t, local))
            return i;
    return HitTestBoxHandle(pose, x, y);
}

void CPolygon::TrackCreate(const CPose* pose, int handle) {
    if (m_pTool == nullptr || PointCount() < kFirstDrawnPoint)
        return;
    RecalcBounds();
    Invalidate();
    // Under a point-entry tool every press adds a vertex whatever handle was hit; otherwise -1
    // starts a resize, 0 a rotation, and any other point index is recorded before its drag.
    if (IsPointEntryTool()) {
        AddVertex(pose);
        MeasureShape();
    } else if (handle == -1) {
        PressForResize();
    } else if (handle == 0) {
        PressRotation(pose);
    } else if (handle >= 1 && handle < PointCount()) {
        RecordHandlePoint(handle, m_points[handle]);
    }
    Invalidate();
}

void CPolygon::AddVertex(const CPose* pose) {
    const CDoublePoint q = WorldToLocalInFrame(FrameOf(pose), m_pTool->m_fCurrentX, m_pTool->m_fCurrentY);
    // The first press stores the clicked point and collapses the box onto it.
    if (PointCount() <= kFirstDrawnPoint) {
        m_points.Add(q.x, q.y);
        m_fCornerX1 = m_fCornerX2 = q.x;
        m_fCornerY1 = m_fCornerY2 = q.y;
    }
    // Every press then copies the last point as the rubber-band vertex, which becomes the dragged
    // handle and follows the cursor until the next press.
    const CDoublePoint last = m_points[PointCount() - 1];
    m_points.Add(last.x, last.y);
    m_pTool->m_nDraggedHandle = PointCount() - 1;
    // The box grows to take the press in, corner 1 keeping the least x and greatest y: presses at
    // (2,5) and (6,1) give corners (2,5) and (6,1). The reference frame is then set equal to it.
    m_fCornerX1 = std::min(m_fCornerX1, q.x);
    m_fCornerY1 = std::max(m_fCornerY1, q.y);
    m_fCornerX2 = std::max(m_fCornerX2, q.x);
    m_fCornerY2 = std::min(m_fCornerY2, q.y);
    m_fReferenceX1 = m_fCornerX1;
    m_fReferenceY1 = m_fCornerY1;
    m_fReferenceX2 = m_fCornerX2;
    m_fReferenceY2 = m_fCornerY2;
    GetBounds(pose, m_fMinX, m_fMinY, m_fMaxX, m_fMaxY);
}

void CPolygon::DragHandle(const CPose* pose, int handle) {
    if (m_pTool == nullptr || PointCount() < kFirstDrawnPoint)
        return;
    // Box handles go to CSketch; past them only vertices are dragged, as the rubber band during
    // entry or as a finished vertex after it.
    if (handle >= 0 && handle < kFirstDrawnPoint) {
        CSketch::DragHandle(pose, handle);
        MeasureShape();
        return;
    }
    if (!IsVertex(handle))
        return;
    if (m_pTool->m_nMultiPoint != 0)
        DragRubberBandVertex(FrameOf(pose), handle);
    else
        DragFinishedVertex(FrameOf(pose), handle);
}

void CPolygon::DragRubberBandVertex(const CPose& frame, int handle) {
    Invalidate();
    CDoublePoint q = WorldToLocalInFrame(frame, m_pTool->m_fCurrentX, m_pTool->m_fCurrentY);
    // Shift constrains the segment from the previous vertex; the first vertex has none.
    if ((m_pTool->m_nMouseFlags & CTool::kShiftFlag) != 0 && handle > kFirstDrawnPoint)
        ConstrainAngle(q.x, q.y, m_points[handle - 1].x, m_points[handle - 1].y);
    m_points[handle] = q;
    // The box follows the vertices entered so far.
    FitBoxWhileDrawing(frame, handle);
    MeasureShape();
    Invalidate();
}

void CPolygon::FitBoxWhileDrawing(const CPose& frame, int lastVertex) {
    std::vector<CDoublePoint> vertices;
    for (int i = kFirstDrawnPoint; i <= lastVertex; ++i) vertices.push_back(m_points[i]);
    const shape::BoxFrame box = shape::BoundingFrame(vertices);
    // Both frames equal the bounding box, so vertices map onto themselves while drawing; vertices
    // after lastVertex are left out.
    SetFrames(box, box);
    LayOutCornersFromBox(frame);
}

void CPolygon::DragFinishedVertex(const CPose& frame, int handle) {
    Invalidate();
    const CDoublePoint q = WorldToLocalInFrame(frame, m_pTool->m_fCurrentX, m_pTool->m_fCurrentY);
    // A finished vertex is stored in reference coordinates, so the cursor is mapped back to land
    // under it once drawn; the frames stay as they were and only the world bounds follow.
    m_points[handle] = MapToReference(q);
    const std::vector<CDoublePoint> mapped = MappedPoints();
    shape::WorldBounds(CPlacement(m_pose, frame), shape::FrameCorners(shape::BoundingFrame(mapped)), m_fMinX,
                       m_fMinY, m_fMaxX, m_fMaxY);
    MeasureShape();
    Invalidate();
}

int CPolygon::FinishCreate(const CPose* pose, int handle) {
    shape::EndEdit(*this, pose, handle);
    // The rubber-band vertex was never clicked, however the entry ends: a double click clicked
    // the vertex before it, the right button, Escape or another tool none at all.
    const bool rubberBand =
        m_pTool != nullptr && m_pTool->m_nMultiPoint != 0 && PointCount() > kFirstDrawnPoint + 1;
    // Only an entry with at least two vertices loses its last, so a lone first vertex is kept:
    // three clicks and a rubber band leave three vertices.
    if (rubberBand)
        m_points.SetSize(PointCount() - 1);
    if (m_pTool != nullptr && m_pTool->m_nMultiPoint != 0)
        m_pTool->m_nDraggedHandle = -1;
    Normalize(FrameOf(pose));
    MeasureShape();
    Invalidate();
    Update3D(pose);
    // 1 when the finished outline is valid, 0 otherwise.
    return IsInvalid(0) ? 0 : 1;
}

// ---- Edit steps ----

int CPolygon::UpdateGeometry(CEditStep* step) {
    const GeometryPayload* geometry = step->GetPayload<GeometryPayload>();
    if (geometry == nullptr || PointCount() < kFirstDrawnPoint)
        return 0;
    // Box handles go to CSketch; a vertex is replaced by the step's point as stored and the box
    // refitted in the parent pose. A step without geometry, or too few points, changes nothing and
    // answers 0.
    if (!IsVertex(geometry->handle))
        return CSketch::UpdateGeometry(step);
    Invalidate();
    m_points[geometry->handle] = {geometry->x, geometry->y};
    Normalize(m_parentPose);
    Invalidate();
    return 1;
}

// ---- Snapping and status ----

void CPolygon::GetSnapPoint(double& vectorX, double& vectorY, const CPose* pose, double x, double y) {
    CDoublePoint vector;
    // Falls back to the generic snap when shape::NearestPointVector finds no vector from the
    // vertices.
    if (!shape::NearestPointVector(*this, FrameOf(pose), MappedPoints(), x, y, vector))
        return CPaint::GetSnapPoint(vectorX, vectorY, pose, x, y);
    vectorX = vector.x;
    vectorY = vector.y;
}

void CPolygon::NearestEndPoint(double& x, double& y, const CPose* pose) {
    CDoublePoint correction;
    // Falls back to the generic end point when no correction is found from the vertices.
    if (!shape::SmallestSnapCorrection(*this, FrameOf(pose), MappedPoints(), correction))
        return CPaint::NearestEndPoint(x, y, pose);
    x = correction.x;
    y = correction.y;
}

void CPolygon::UpdateSizeInfo(const CPose* pose) {
    CPaint::UpdateSizeInfo(pose);
    const std::vector<CDoublePoint> vertices = MappedPoints();
    if (m_pTool == nullptr || vertices.empty())
        return;
    const CPose& frame = FrameOf(pose);
    CPieceStatusText& status = m_pTool->m_status;
    status.m_strName = m_strName;
    // Slot 2 holds the perimeter, slots 0 and 1 the first and last vertices in world coordinates.
    status.m_strMeasure[2] = shape::LengthText(m_pTool, m_fPerimeter);
    const CDoublePoint& first = vertices.front();
    const CDoublePoint& last = vertices.back();
    status.m_strMeasure[0] = shape::PointText(m_pTool, LocalToWorldInFrame(frame, first.x, first.y));
    status.m_strMeasure[1] = shape::PointText(m_pTool, LocalToWorldInFrame(frame, last.x, last.y));
    // The polygon's own angle plus its frame's.
    status.m_fRotation = shape::Degrees(m_pose.angle + frame.angle);
    status.m_nKind = 10;
}

void CPolygon::AppendStatusText(CString& text) {
    if (m_pTool == nullptr)
        return;
    const int h = m_pTool->m_nDraggedHandle;
    CString angle;
    // No dragged handle clears the text.
    if (h == -1) {
        text.Empty();
        return;
    }
    // A box handle, or fewer than two vertices, shows the perimeter and rotation.
    if (!IsVertex(h) || PointCount() < kFirstDrawnPoint + 2) {
        angle.Format("; %.2f", m_pTool->m_status.m_fRotation);
        text = m_pTool->m_status.m_strMeasure[2] + angle;
        return;
    }
    // Otherwise the segment ending at the dragged vertex, or for the first vertex the one leaving
    // it: from (0,0) to (3,4) the length shown is 5, with the direction from the first point to
    // the second.
    const int to = h == kFirstDrawnPoint ? kFirstDrawnPoint + 1 : h;
    const CDoublePoint a = MapToBox(m_points[to - 1]);
    const CDoublePoint b = MapToBox(m_points[to]);
    const CDoublePoint wa = LocalToWorld(a.x, a.y), wb = LocalToWorld(b.x, b.y);
    angle.Format("; %.2f", DirectionDegrees(wb.x - wa.x, wb.y - wa.y));
    text = shape::LengthText(m_pTool, VectorLength(wb.x - wa.x, wb.y - wa.y)) + angle;
}
