/*
 * Holds the shape helpers that spline and box drawing share: mapping to device, filling, hit
 * tests, handle picking, box-frame geometry, and setup for rescale and rotation. Local points go
 * through a CPlacement (the shape's pose within a frame) to world, then through the tool to
 * device. A coordinate beyond kDeviceLimit makes the conversion fail instead of overflowing an
 * int. Rubber-band tests normalize the band and treat it as half-open. A BoxFrame keeps x1 as the
 * smaller x and x2 as the larger, with y1 the larger y and y2 the smaller.
 */
#include "drawing/ShapeSupport.h"

#include <algorithm>
#include <cmath>

#include "model/CEditStep.h"
#include "model/CLengthFormat.h"
#include "model/CTool.h"
#include "model/CToolHost.h"
#include "model/CToolMode.h"
#include "model/CatalogueDefaults.h"
#include "model/Geometry.h"
#include "model/Units.h"
#include "platform/gdi/CBrush.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/CRgn.h"

namespace shape {

namespace {

// Device coordinates beyond this are refused: no window or page is near it, and converting a
// larger double to int is undefined.
constexpr double kDeviceLimit = 1.0e8;

// NaN and infinity fail, as well as large finite values.
bool FitsDevice(double value) {
    return std::isfinite(value) && std::fabs(value) < kDeviceLimit;
}

// The band must be normalized. Points on the right or bottom edge are outside.
bool BandHolds(const DeviceRect& band, const CPoint& p) {
    return p.x >= band.left && p.x < band.right && p.y >= band.top && p.y < band.bottom;
}

// The brush of a fill: the object's own brush unless a loaded pattern is chosen.
bool UsesPattern(const CPaint& shape) {
    // Pattern kind 1 with a named file takes the pattern. Every other case uses the brush fields.
    return shape.m_bPatternOn && shape.m_nPatternKind == 1 && !shape.m_strPatternFile.IsEmpty();
}

}  // namespace

// A band with all four sides zero means no rubber band is being dragged.
bool IsBandSet(const DeviceRect& band) {
    return band.left != 0 || band.top != 0 || band.right != 0 || band.bottom != 0;
}

bool ToDevice(const CTool& tool, const CPlacement& placement, CDoublePoint local, CPoint& device) {
    const CDoublePoint world = placement.ToWorld(local);
    // The range check is scaled by a zoom of at least 1. At zoom 4, world x = 3e7 checks as 1.2e8
    // and is refused.
    const double zoom = tool.ZoomFactor();
    // The printer mapping divides by the print scale, which is never below the screen's.
    const double reach = std::max(zoom, 1.0);
    // The check runs before LayoutToDevice, so the int conversion inside never sees an
    // out-of-range value.
    if (!FitsDevice(world.x * reach) || !FitsDevice(world.y * reach))
        return false;
    device = tool.LayoutToDevice(world.x, world.y, 1);
    return true;
}

bool OutlineToDevice(const CTool& tool, const CPlacement& placement, const std::vector<CDoublePoint>& local,
                     std::vector<CPoint>& device) {
    // The result stops at the first point that does not fit, and the remaining device points stay
    // unset.
    device.resize(local.size());
    for (size_t i = 0; i < local.size(); ++i)
        if (!ToDevice(tool, placement, local[i], device[i]))
            return false;
    return true;
}

void WorldBounds(const CPlacement& placement, const std::vector<CDoublePoint>& local, double& minX,
                 double& minY, double& maxX, double& maxY) {
    // An empty list leaves all four outputs as they were. The first point seeds them.
    for (size_t i = 0; i < local.size(); ++i) {
        const CDoublePoint world = placement.ToWorld(local[i]);
        minX = i == 0 ? world.x : std::min(minX, world.x);
        minY = i == 0 ? world.y : std::min(minY, world.y);
        maxX = i == 0 ? world.x : std::max(maxX, world.x);
        maxY = i == 0 ? world.y : std::max(maxY, world.y);
    }
}

COLORREF OutlineColor(CPaint& shape) {
    // Edit state −1 draws in the pen's own colour, and every other state uses kDragColor.
    return shape.GetEditState() == -1 ? shape.m_pen.color : kDragColor;
}

bool ShowsHandles(CPaint& shape) {
    const CTool* tool = shape.m_pTool;
    if (tool == nullptr || !shape.IsSelected() || tool->IsPrinting())
        return false;
    // Handles are hidden while the button is down and moved, and in edit state 4.
    return !(tool->m_bButtonDown && tool->m_bMoved) && shape.GetEditState() != 4;
}

bool FillsOutline(CPaint& shape) {
    return shape.m_bFillOn && shape.GetEditState() == -1;
}

void FillOutline(CPaint& shape, CDC& dc, const std::vector<CPoint>& outline) {
    // Fewer than three points cannot make a polygon region, so nothing is filled.
    if (!FillsOutline(shape) || outline.size() < 3)
        return;
    CRgn region;
    region.CreatePolygonRgn(outline.data(), static_cast<int>(outline.size()), WINDING);
    const COLORREF previousText = dc.GetTextColor();
    const COLORREF previousBack = dc.SetBkColor(shape.m_crFill);
    CBrush brush;
    // For a monochrome pattern bitmap, GDI paints set bits in the text colour and clear bits in
    // the background colour. That is why the text colour is set to the brush colour and the
    // background to the fill colour.
    if (UsesPattern(shape)) {
        brush.CreatePatternBrush(shape.m_pPatternBitmap.get());
        dc.SetTextColor(shape.m_brush.color);
    } else {
        const LOGBRUSH record{static_cast<UINT>(shape.m_brush.style), shape.m_brush.color,
                              static_cast<std::uintptr_t>(shape.m_brush.hatch)};
        brush.CreateBrushIndirect(&record);
        // An opaque mode makes a hatch brush's gaps take the fill colour.
        dc.SetBkMode(OPAQUE);
    }
    dc.FillRgn(&region, &brush);
    // The background mode is left transparent afterwards, not restored to its earlier value.
    dc.SetBkMode(TRANSPARENT);
    dc.SetBkColor(previousBack);
    dc.SetTextColor(previousText);
}

bool BandHits(const DeviceRect& band, const std::vector<CPoint>& outline, bool closed) {
    for (const CPoint& p : outline)
        if (BandHolds(band, p))
            return true;
    // A closed outline tests edges back to its first point. An open one has one edge fewer, and an
    // empty one has none.
    const size_t edges = closed ? outline.size() : outline.size() - std::min<size_t>(outline.size(), 1);
    for (size_t i = 0; i < edges; ++i) {
        const CPoint& a = outline[i];
        // The modulo wraps only the closing edge of a closed outline.
        const CPoint& b = outline[(i + 1) % outline.size()];
        if (SegmentIntersectsRect(a.x, a.y, b.x, b.y, band))
            return true;
    }
    return false;
}

bool BandHitsDevicePoints(const CTool& tool, const CPoint* points, int count, bool closed) {
    DeviceRect band = tool.m_rcRubberBand;
    band.Normalize();
    // A zero or negative count never hits.
    return count > 0 && BandHits(band, std::vector<CPoint>(points, points + count), closed);
}

void KeepScreenSamples(const CTool& tool, const std::vector<CPoint>& samples, std::span<CPoint> kept,
                       int& count) {
    // During printing the kept samples stay as they were last drawn on screen, where hit tests use
    // them.
    if (tool.IsPrinting())
        return;
    // kept must hold at least samples.size() points, because no bound is checked.
    std::copy(samples.begin(), samples.end(), kept.begin());
    count = static_cast<int>(samples.size());
}

CPaint* SampledHitTest(CPaint& shape, std::span<const CPoint> samples, bool closed,
                       const std::function<bool()>& cursorHits) {
    // With a band, only the layer's visibility and the band test decide. The base hit test and
    // cursor callback are skipped.
    if (IsBandSet(shape.m_pTool->m_rcRubberBand))
        return shape.m_pTool->IsLayerVisible(shape.m_nLayer) &&
                       BandHitsDevicePoints(*shape.m_pTool, samples.data(), static_cast<int>(samples.size()),
                                            closed)
                   ? &shape
                   : nullptr;
    // Without a band, the base hit test must pass before the shape-specific cursor test is run.
    if (shape.CPaint::HitTest() == nullptr)
        return nullptr;
    return cursorHits() ? &shape : nullptr;
}

bool BandHitsShape(CPaint& shape, const std::vector<CDoublePoint>& local, bool closed) {
    DeviceRect band = shape.m_pTool->m_rcRubberBand;
    band.Normalize();
    std::vector<CPoint> device;
    const CPlacement placement(shape.m_pose, shape.m_parentPose);
    // An outline point that cannot be mapped to device means no hit.
    return OutlineToDevice(*shape.m_pTool, placement, local, device) && BandHits(band, device, closed);
}

bool CursorOnOutline(CPaint& shape, const std::vector<CDoublePoint>& local, bool closed) {
    const size_t count = local.size();
    // The edges are counted as in BandHits, and each one goes to the shape's own segment test.
    const size_t edges = closed ? count : count - std::min<size_t>(count, 1);
    for (size_t i = 0; i < edges; ++i) {
        const CDoublePoint& a = local[i];
        const CDoublePoint& b = local[(i + 1) % count];
        if (shape.HitTestSegment(&shape.m_parentPose, a.x, a.y, b.x, b.y))
            return true;
    }
    return false;
}

bool HandleHolds(CDoublePoint handle, double t, CDoublePoint local) {
    const double values[] = {handle.x - t, handle.y - t, handle.x + t, handle.y + t, local.x, local.y};
    for (double value : values)
        if (!FitsDevice(value))
            return false;
    // A square of half-side t around the handle is tested after truncation, half-open. For a
    // handle at (10,10) with t = 3, x must be in [7, 13).
    const int x = static_cast<int>(local.x), y = static_cast<int>(local.y);
    return x >= static_cast<int>(handle.x - t) && x < static_cast<int>(handle.x + t) &&
           y >= static_cast<int>(handle.y - t) && y < static_cast<int>(handle.y + t);
}

int HandleAtPoint(CPaint& shape, const CPose& frame, double x, double y, std::span<const int> order) {
    const CDoublePoint local = shape.WorldToLocalInFrame(frame, x, y);
    const double t = shape.m_pTool->GetHandleTolerance();
    // The first handle in the given order that holds the point wins, so the order sets the
    // priority where handles overlap.
    for (int handle : order)
        if (HandleHolds(shape.HandlePoint(handle), t, local))
            return handle;
    return -1;
}

bool WindingHolds(const std::vector<CDoublePoint>& outline, CDoublePoint p) {
    // This uses the nonzero winding rule, the same rule FillOutline's WINDING region uses, so the
    // hit area matches the painted fill.
    int winding = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const CDoublePoint& a = outline[i];
        const CDoublePoint& b = outline[(i + 1) % outline.size()];
        // side is positive when p lies left of the edge from a to b.
        const double side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
        // Crossings are half-open in y, so a vertex shared by two edges is counted once. An empty
        // outline gives 0 and no hit.
        if (a.y <= p.y && b.y > p.y && side > 0.0)
            ++winding;
        else if (a.y > p.y && b.y <= p.y && side < 0.0)
            --winding;
    }
    return winding != 0;
}

void DrawBoxHandles(CPaint& shape, const CPose& frame) {
    CTool& tool = *shape.m_pTool;
    CDC* dc = tool.GetTargetDC();
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* previous = dc->SelectObject(&black);
    const CPlacement placement(shape.m_pose, frame);
    CPoint device;
    // Corners come from points 1 to 4 as stored, so they must be laid out before this call.
    for (int corner = 1; corner <= 4; ++corner)
        if (ToDevice(tool, placement, shape.m_points[corner], device))
            shape.DrawHandle(device.x, device.y);
    // The anchor and the cross at handle 0 are drawn after the corners.
    shape.ShowAnchorPointAtZoom();
    if (ToDevice(tool, placement, shape.HandlePoint(0), device))
        shape.DrawCrossMarker(device.x, device.y);
    dc->SelectObject(previous);
}

bool NearestPointVector(CPaint& shape, const CPose& frame, const std::vector<CDoublePoint>& local, double x,
                        double y, CDoublePoint& vector) {
    double best = 0.0;
    for (size_t i = 0; i < local.size(); ++i) {
        const CDoublePoint world = shape.LocalToWorldInFrame(frame, local[i].x, local[i].y);
        const double distance = VectorLength(world.x - x, world.y - y);
        // Ties keep the earlier point. The vector runs from (x, y) to the nearest mapped point.
        if (i == 0 || distance < best) {
            best = distance;
            vector = {world.x - x, world.y - y};
        }
    }
    // An empty list returns false and leaves the vector untouched.
    return !local.empty();
}

bool SmallestSnapCorrection(CPaint& shape, const CPose& frame, const std::vector<CDoublePoint>& local,
                            CDoublePoint& correction) {
    double best = 0.0;
    for (size_t i = 0; i < local.size(); ++i) {
        const CDoublePoint world = shape.LocalToWorldInFrame(frame, local[i].x, local[i].y);
        const CDoublePoint offset = shape.SnapOffset(world.x, world.y);
        const double length = VectorLength(offset.x, offset.y);
        // Ties keep the earlier point's offset.
        if (i == 0 || length < best) {
            best = length;
            correction = offset;
        }
    }
    return !local.empty();
}

void EndEdit(CPaint& shape, const CPose* pose, int handle) {
    // Edit state 1 is finished by the base FinishCreate alone.
    if (shape.GetEditState() == 1) {
        shape.CPaint::FinishCreate(pose, handle);
        return;
    }
    shape.Invalidate();
    CTool* tool = shape.m_pTool;
    // When Caps Lock is toggled on, finishing an edit returns the tool to the selector.
    if (tool != nullptr && (tool->m_keyState[kCapsLockKey] & 1) != 0)
        tool->m_toolMode.Set(kToolSelector);
    shape.InvalidateBounds();
}

CString LengthText(CTool* tool, double length) {
    // With no tool or host, the default unit index is used.
    const int unit =
        tool != nullptr && tool->m_pHost != nullptr ? tool->m_pHost->GetUnitIndex() : kDefaultUnitIndex;
    CString text;
    CLengthFormat(unit).FormatLength(text, length);
    return text;
}

CString PointText(CTool* tool, CDoublePoint world) {
    // y is negated for display.
    return "(" + LengthText(tool, world.x) + "," + LengthText(tool, -world.y) + ")";
}

double UnitSize(CTool* tool) {
    const int unit =
        tool != nullptr && tool->m_pHost != nullptr ? tool->m_pHost->GetUnitIndex() : kDefaultUnitIndex;
    return SizeOfUnit(unit);
}

double Degrees(double angle) {
    // One full turn is added, so inputs are expected above −kFullTurn.
    if (angle < 0.0)
        angle += kFullTurn;
    return angle / kPi * 180.0;
}

void PlaceBoxCorner(CPointArray& points, int handle, CDoublePoint local) {
    points[handle] = local;
    // Handles 1 and 2 share x, as do 3 and 4. Handles 1 and 4 share y, as do 2 and 3. Moving 1
    // sets point 2's x and point 4's y. Any handle other than 1, 2 or 3 is treated as 4.
    const int sharesX = handle == 1 ? 2 : handle == 2 ? 1 : handle == 3 ? 4 : 3;
    const int sharesY = handle == 1 ? 4 : handle == 2 ? 3 : handle == 3 ? 2 : 1;
    points[sharesX].x = local.x;
    points[sharesY].y = local.y;
}

CDoublePoint MapBetweenBoxes(CDoublePoint p, const BoxFrame& from, const BoxFrame& to) {
    const double w = from.x2 - from.x1;
    const double h = from.y1 - from.y2;
    // This is a linear map across the boxes. From x 0–10 to x 100–200, 5 maps to 150. A zero-width
    // source maps every x to to.x1.
    const double x = w == 0.0 ? to.x1 : to.x1 + (p.x - from.x1) * (to.x2 - to.x1) / w;
    // Heights are measured from y2 upward. A zero-height source maps every y to to.y2.
    const double y = h == 0.0 ? to.y2 : to.y2 + (p.y - from.y2) * (to.y1 - to.y2) / h;
    return {x, y};
}

BoxFrame BoundingFrame(const std::vector<CDoublePoint>& points) {
    BoxFrame frame;
    // An empty list returns the default BoxFrame.
    for (size_t i = 0; i < points.size(); ++i) {
        const CDoublePoint& p = points[i];
        frame.x1 = i == 0 ? p.x : std::min(frame.x1, p.x);
        frame.y1 = i == 0 ? p.y : std::max(frame.y1, p.y);
        frame.x2 = i == 0 ? p.x : std::max(frame.x2, p.x);
        frame.y2 = i == 0 ? p.y : std::min(frame.y2, p.y);
    }
    return frame;
}

std::vector<CDoublePoint> FrameCorners(const BoxFrame& box) {
    // The corners go around the box in order, starting at (x1, y1).
    return {{box.x1, box.y1}, {box.x2, box.y1}, {box.x2, box.y2}, {box.x1, box.y2}};
}

void DrawControlBox(CPaint& shape, const CPose& frame, const BoxFrame& box) {
    std::vector<CPoint> corners;
    if (!OutlineToDevice(*shape.m_pTool, CPlacement(shape.m_pose, frame), FrameCorners(box), corners))
        return;
    CDC* dc = shape.m_pTool->GetTargetDC();
    CPen dotted(PS_DOT, 1, kControlColor);
    CPen* previous = dc->SelectObject(&dotted);
    const int previousMode = dc->SetBkMode(TRANSPARENT);
    // Starting at the last corner closes the loop with four LineTo calls. The box is not drawn
    // when any corner cannot be mapped.
    dc->MoveTo(corners.back());
    for (const CPoint& corner : corners) dc->LineTo(corner);
    dc->SetBkMode(previousMode);
    dc->SelectObject(previous);
}

void RefitFrames(BoxFrame& local, BoxFrame& reference, const BoxFrame& bounds) {
    const double w = local.x2 - local.x1, h = local.y1 - local.y2;
    const double rw = reference.x2 - reference.x1, rh = reference.y1 - reference.y2;
    // The scale is the local size over the reference size. A zero reference size gives 0, which
    // leaves those edges unmoved.
    const double sx = rw == 0.0 ? 0.0 : w / rw, sy = rh == 0.0 ? 0.0 : h / rh;
    // Each local edge moves by the reference edge's shift scaled to local size. With sx = 2 and
    // bounds.x1 one unit left of the reference, local.x1 moves two units left.
    local.x1 += (bounds.x1 - reference.x1) * sx;
    local.y2 += (bounds.y2 - reference.y2) * sy;
    local.x2 += (bounds.x2 - reference.x2) * sx;
    local.y1 += (bounds.y1 - reference.y1) * sy;
    // The bounds become the new reference, so the next refit measures from them.
    reference = bounds;
}

void KeepRescalePoints(CPaint& shape, CDoublePoint moved, CDoublePoint anchor) {
    shape.m_fRescaleAX = moved.x;
    shape.m_fRescaleAY = moved.y;
    // The anchor is mapped to world through the pose alone, with a default parent pose. The moved
    // point stays local.
    const CDoublePoint reference = shape.m_pose.LocalToWorld(CPose(), anchor.x, anchor.y);
    shape.m_fRescaleBX = reference.x;
    shape.m_fRescaleBY = reference.y;
}

const RescalePayload* RescaleOf(const CPaint& shape, CEditStep* step) {
    const RescalePayload* rescale = step->GetPayload<RescalePayload>();
    // This is null unless the step carries a rescale payload and the shape scales with the
    // document.
    return rescale != nullptr && shape.m_bScaleWithDocument ? rescale : nullptr;
}

CDoublePoint RescaledFrom(const RescalePayload& rescale, CDoublePoint anchor) {
    const double f = rescale.factor;
    // The point moves away from the anchor by the factor. With anchor (0,0), a = (2,3) and f = 2,
    // the result is (4,6).
    return {anchor.x + (rescale.ax - anchor.x) * f, anchor.y + (rescale.ay - anchor.y) * f};
}

void MoveOriginForRescale(CPaint& shape, const RescalePayload& rescale) {
    const double f = rescale.factor;
    // The origin is the saved pose plus (f − 1) times the stored b point. At f = 1 it returns
    // exactly to the saved pose.
    shape.m_pose.x = rescale.saved.x + (f - 1.0) * rescale.bx;
    shape.m_pose.y = rescale.saved.y + (f - 1.0) * rescale.by;
}

void BeginRotationAbout(CPaint& shape, const CPose& frame, CDoublePoint pivot) {
    // The pose is saved first so the rotation starts from the pose before the press.
    shape.SavePose();
    const CDoublePoint world = shape.LocalToWorldInFrame(frame, pivot.x, pivot.y);
    shape.m_pTool->BeginRotation(world.x, world.y);
}

void BeginRotationBetween(CPaint& shape, const CPose& frame, CDoublePoint a, CDoublePoint b) {
    BeginRotationAbout(shape, frame, {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0});
}

}  // namespace shape
