/*
 * The straight track piece is driven entirely by its two local points. RebuildShape derives from
 * them the length, the outline corners, the rail ends, the end markers and the extent. Edits go
 * through edit-step payloads: SetEnds builds the step that ApplyShapeStep consumes, UpdateGeometry
 * moves one end, and ApplyCutStep shortens this piece to the cut and places a clone for the rest.
 * Only the two points are stored, and the outline is rebuilt on load when the array is short of
 * points.
 */
#include "track/CTrack.h"

#include <algorithm>
#include <cmath>

#include "drawing/ShapeSupport.h"
#include "model/CGroup.h"
#include "model/CLengthFormat.h"
#include "model/CTool.h"
#include "model/CToolHost.h"
#include "model/Units.h"
#include "platform/base/CArchive.h"
#include "track/TrackAngles.h"
#include "track/TrackPayloads.h"

IMPLEMENT_SERIAL(CTrack, CParTrack, 3)

namespace {

// Bounds the samples of a centre line for the track bed.
constexpr int kMaxSamples = 100000;

}  // namespace

CTrack::CTrack() = default;

CTrack::CTrack(int selected, CTool* tool, double x, double y) : CParTrack(selected, tool, x, y) {
    m_strType = "Other";
    m_strName = "Straight track";
    m_fLength = 0.0;
    // The nine points start at zero. With a zero length, IsInvalid reports the piece until its
    // ends are set apart.
    for (int i = 0; i < kPointCount; ++i) m_points.Add(0.0, 0.0);
}

void CTrack::SerializeShape(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_ptFirst.x << m_ptFirst.y << m_ptSecond.x << m_ptSecond.y;
        return;
    }
    ar >> m_ptFirst.x >> m_ptFirst.y >> m_ptSecond.x >> m_ptSecond.y;
    // A record whose outline is short of points gets it rebuilt from the centre line.
    if (m_points.GetSize() < kPointCount) {
        // RebuildShape writes indexes 1 to 8, so the array is grown before the call.
        m_points.SetSize(kPointCount);
        RebuildShape();
    }
}

double CTrack::Direction() const {
    return TrackDirection(m_ptSecond.x - m_ptFirst.x, m_ptSecond.y - m_ptFirst.y);
}

// ---- Shape ----

void CTrack::RecomputeLength() {
    m_fLength = KeptLength(VectorLength(m_ptSecond.x - m_ptFirst.x, m_ptSecond.y - m_ptFirst.y));
}

void CTrack::RebuildShape() {
    m_ptBegin = m_ptFirst;
    m_ptEnd = m_ptSecond;
    // The raw distance is used for geometry, apart from the length kept by RecomputeLength.
    const double length = VectorLength(m_ptSecond.x - m_ptFirst.x, m_ptSecond.y - m_ptFirst.y);
    RecomputeLength();
    const double theta = Direction();
    const double c = std::cos(theta), s = std::sin(theta);
    // n is the direction turned a quarter turn anticlockwise, so a negative offset gives the right
    // side. At theta 0 and half 5, point 1 is the first point plus (0, -5).
    const CDoublePoint n{-s, c};
    // The far end is rebuilt from the direction and the length, so it matches the second point up
    // to rounding.
    const CDoublePoint far{m_ptFirst.x + length * c, m_ptFirst.y + length * s};
    auto offset = [&n](const CDoublePoint& p, double by) {
        return CDoublePoint{p.x + by * n.x, p.y + by * n.y};
    };
    if (m_points.GetSize() < kPointCount)
        m_points.SetSize(kPointCount);
    const double half = LargestWidth() / 2.0;
    m_points[1] = offset(m_ptFirst, -half);
    m_points[2] = offset(m_ptFirst, half);
    m_points[3] = offset(far, half);
    m_points[4] = offset(far, -half);
    const double rail = m_fGauge / 2.0;
    m_points[5] = offset(m_ptFirst, -rail);
    m_points[6] = offset(m_ptFirst, rail);
    m_points[7] = offset(far, rail);
    m_points[8] = offset(far, -rail);
    // The marker length is the handle size in pixels taken as a length, whatever the zoom.
    const double handle = m_pTool != nullptr ? m_pTool->m_fHandleSize : 10.0;
    // Capping at the length keeps a marker from passing the other end. A handle of 10 gives 1200,
    // so on a 500-long piece the marker stands at 500.
    const double marker = std::min(length, 120.0 * handle);
    if (m_bBeginConnected)
        m_ptBeginMarker = {m_ptFirst.x + marker * c, m_ptFirst.y + marker * s};
    if (m_bEndConnected)
        m_ptEndMarker = {m_ptSecond.x - marker * c, m_ptSecond.y - marker * s};
    ComputeExtent(&m_parentPose);
}

void CTrack::GetFrameBounds(const CPose* pose, double& minX, double& minY, double& maxX, double& maxY) {
    // Only the two ends count here, with no width, unlike GetBounds, which uses the outline
    // corners.
    const CDoublePoint a = LocalToWorldInFrame(FrameOf(pose), m_ptFirst.x, m_ptFirst.y);
    const CDoublePoint b = LocalToWorldInFrame(FrameOf(pose), m_ptSecond.x, m_ptSecond.y);
    minX = std::min(a.x, b.x);
    minY = std::min(a.y, b.y);
    maxX = std::max(a.x, b.x);
    maxY = std::max(a.y, b.y);
}

void CTrack::GetBounds(const CPose* pose, double& minX, double& minY, double& maxX, double& maxY) {
    // With too few points the outputs are left as the caller set them.
    if (m_points.GetSize() < 5)
        return;
    const CDoublePoint corners[4] = {m_points[1], m_points[2], m_points[3], m_points[4]};
    WorldBoundsOf(pose, corners, 4, minX, minY, maxX, maxY);
}

bool CTrack::GetFrameOutline(std::vector<CDoublePoint>& points) {
    points = {m_ptFirst, m_ptSecond};
    return true;
}

void CTrack::CopyFrom(CPaint* other) {
    // Told apart by runtime class, as the track base is: a dynamic cast costs more than the copy.
    if (other != nullptr && other->IsKindOf(RUNTIME_CLASS(CTrack))) {
        const auto* source = static_cast<const CTrack*>(other);
        m_ptFirst = source->m_ptFirst;
        m_ptSecond = source->m_ptSecond;
    }
    CParTrack::CopyFrom(other);
}

CPaint* CTrack::Clone() {
    // The tag constructor skips the normal set-up; CopyFrom fills in the points and then
    // everything from the base class.
    auto* copy = new CTrack(ToBeCopied{});
    copy->CopyFrom(this);
    return copy;
}

int CTrack::IsInvalid(int unused) {
    if (CPaint::IsInvalid(unused))
        return 1;
    // Coincident ends or a non-positive length make the piece invalid even when the base check
    // passes.
    return m_ptFirst == m_ptSecond || m_fLength <= 0.0 ? 1 : 0;
}

// ---- Ends ----

double CTrack::GetEndAngle(const CPose* pose, int index) {
    return GetEndAngleUnder(CPlacement(m_pose, FrameOf(pose)), pose, index);
}

double CTrack::GetEndAngleUnder(const CPlacement& placement, const CPose*, int index) {
    const CDoublePoint begin = placement.ToWorld(GetEndPoint(0));
    const CDoublePoint end = placement.ToWorld(GetEndPoint(1));
    // The direction runs from begin to end. Index 1 adds a half turn so the end faces outward: a
    // piece heading at 0 has an end angle of π.
    double angle = TrackDirection(end.x - begin.x, end.y - begin.y);
    if (index != 0)
        angle += kPi;
    return ReduceAngle(angle);
}

void CTrack::SetLength(const CPose*, double length) {
    m_fLength = length;
    const double theta = Direction();
    // The first point and the direction stay fixed and only the second point moves. The direction
    // is read before the move, so a zero length still uses the old heading.
    m_ptSecond = {m_ptFirst.x + length * std::cos(theta), m_ptFirst.y + length * std::sin(theta)};
}

int CTrack::AppendCentreLine(CPointArray& points, int reversed) {
    points.Add(reversed ? m_ptSecond : m_ptFirst);
    points.Add(reversed ? m_ptFirst : m_ptSecond);
    return 2;
}

// step is both input and output. With length 1000 and step 30, count becomes 33, step becomes
// about 30.3, and 34 points are added. A step that is not positive or not finite gives count 0 and
// two points one length apart.
int CTrack::SampleCentreLine(std::vector<CDoublePoint>& points, std::vector<double>& elevations,
                             double& step) {
    const double length = m_fLength;
    const double wanted = step > 0.0 && std::isfinite(step) ? length / step : 0.0;
    const int count =
        wanted >= 1.0 ? static_cast<int>(std::min(wanted, static_cast<double>(kMaxSamples))) : 0;
    step = count > 0 ? length / count : length;
    // The roadbed height of the tool's default track takes precedence over this piece's own.
    const double bed = m_pTool != nullptr && m_pTool->m_pDefaultTrack != nullptr
                           ? m_pTool->m_pDefaultTrack->m_fRoadbedHeight
                           : m_fRoadbedHeight;
    // rise is the climb per step, so sample i is i steps of linear grade above the begin
    // elevation, less the bed.
    const double rise = length != 0.0 ? (m_fEndElevation - m_fBeginElevation) / length * step : 0.0;
    const double theta = Direction();
    // A step longer than the piece still gives both ends, one step apart.
    const int segments = std::max(count, 1);
    for (int i = 0; i <= segments; ++i) {
        const double along = step * i;
        const CDoublePoint local{m_ptFirst.x + along * std::cos(theta),
                                 m_ptFirst.y + along * std::sin(theta)};
        points.push_back(LocalToWorld(local.x, local.y));
        elevations.push_back(m_fBeginElevation - bed + rise * i);
    }
    // push_back appends, so the count includes any points the caller already had in the vector.
    return static_cast<int>(points.size());
}

// ---- Edit steps ----

int CTrack::SetEnds(double bx, double by, double ex, double ey, int record, int groupStart) {
    // The payload holds local coordinates, so the step replays the same shape wherever the pose
    // later moves.
    const CDoublePoint first = WorldToLocal(bx, by);
    const CDoublePoint second = WorldToLocal(ex, ey);
    auto step = std::make_unique<CEditStep>(40, this, groupStart);
    auto payload = std::make_unique<TrackEndsPayload>();
    payload->firstX = first.x;
    payload->firstY = first.y;
    payload->secondX = second.x;
    payload->secondY = second.y;
    step->SetPayload(std::move(payload));
    return RecordOrApply(std::move(step), record != 0);
}

int CTrack::ApplyShapeStep(CEditStep* step) {
    const TrackEndsPayload* ends = step->GetPayload<TrackEndsPayload>();
    if (ends == nullptr)
        return 0;
    // Invalidating before the change and again after the rebuild covers both the old shape and the
    // new one.
    Invalidate();
    m_ptFirst = {ends->firstX, ends->firstY};
    m_ptSecond = {ends->secondX, ends->secondY};
    RebuildShape();
    Invalidate();
    return 1;
}

int CTrack::UpdateGeometry(CEditStep* step) {
    const GeometryPayload* geometry = step->GetPayload<GeometryPayload>();
    if (geometry == nullptr)
        return 0;
    Invalidate();
    const CDoublePoint local = WorldToLocal(geometry->x, geometry->y);
    // Handle 1 moves the first point and handle 2 the second; any other handle only rebuilds the
    // shape.
    if (geometry->handle == 1)
        m_ptFirst = local;
    else if (geometry->handle == 2)
        m_ptSecond = local;
    RebuildShape();
    Invalidate();
    return 1;
}

int CTrack::Rescale(CEditStep* step) {
    const RescalePayload* rescale = shape::RescaleOf(*this, step);
    if (rescale == nullptr)
        return 0;
    // The first point anchors the rescale, and the origin is moved separately to match.
    m_ptSecond = shape::RescaledFrom(*rescale, m_ptFirst);
    shape::MoveOriginForRescale(*this, *rescale);
    RebuildShape();
    return 1;
}

int CTrack::MirrorX(double c) {
    return MirrorAlong(c, &CDoublePoint::x);
}

int CTrack::MirrorY(double c) {
    return MirrorAlong(c, &CDoublePoint::y);
}

int CTrack::MirrorAlong(double c, double CDoublePoint::*axis) {
    MirrorPoseAndPoints(c, axis);
    // MirrorPoseAndPoints has already handled the pose and the point array; here only the two
    // defining points are negated, and the begin and end copies are refreshed to match.
    m_ptFirst.*axis = -(m_ptFirst.*axis);
    m_ptSecond.*axis = -(m_ptSecond.*axis);
    m_ptBegin = m_ptFirst;
    m_ptEnd = m_ptSecond;
    return 1;
}

// ---- Cut ----

void CTrack::CutAtToolPoint() {
    if (m_pTool == nullptr)
        return;
    const double x = m_pTool->m_fCurrentX, y = m_pTool->m_fCurrentY;
    const CDoublePoint local = WorldToLocal(x, y);
    // A tool point too near either end makes no cut.
    if (!IsAwayFromEnds(local.x, local.y))
        return;
    const CDoublePoint second = LocalToWorld(m_ptSecond.x, m_ptSecond.y);
    // The step that puts the second point back where it stands now is recorded first, so undo can
    // restore the full piece before the cut runs at once.
    CutAt(second.x, second.y, 1, 1);
    CutAt(x, y, 0, 0);
}

int CTrack::CutAt(double x, double y, int record, int groupStart) {
    if (record)
        return ChangeGeometry(x, y, 2, 0, 1, groupStart);
    CEditStep step(kStepCutTrack, this, 1);
    auto payload = std::make_unique<CutTrackPayload>();
    WriteCutData(*payload, x, y);
    step.SetPayload(std::move(payload));
    return ApplyEditStep(&step);
}

int CTrack::ApplyCutStep(CEditStep* step) {
    const CutTrackPayload* cut = step->GetPayload<CutTrackPayload>();
    if (cut == nullptr)
        return 0;
    // Both ends lose their connections, since the shortened piece and the new one have changed
    // ends.
    m_bBeginConnected = 0;
    m_bEndConnected = 0;
    const CDoublePoint c = WorldToLocal(ReadCutData(*cut, 0), ReadCutData(*cut, 1));
    const double dx = m_ptSecond.x - m_ptFirst.x, dy = m_ptSecond.y - m_ptFirst.y;
    const double span = VectorLength(dx, dy);
    if (span == 0.0)
        return 0;
    const double toCut = VectorLength(c.x - m_ptFirst.x, c.y - m_ptFirst.y);
    // The cut point is projected onto the centre line. With first (0,0), second (100,0) and cut
    // (30,4), toCut is about 30.27 and along is 30, so q is (30,0).
    const double along =
        toCut * std::cos(TrackDirection(c.x - m_ptFirst.x, c.y - m_ptFirst.y) - TrackDirection(dx, dy));
    const CDoublePoint q{m_ptFirst.x + along / span * dx, m_ptFirst.y + along / span * dy};
    const double rise = m_fLength != 0.0 ? (m_fEndElevation - m_fBeginElevation) / m_fLength : 0.0;
    // The elevation is interpolated linearly: begin 0, end 10 and length 100 give 3 at q.
    const double zq = m_fBeginElevation + VectorLength(q.x - m_ptFirst.x, q.y - m_ptFirst.y) * rise;
    const CDoublePoint cutWorld = LocalToWorld(q.x, q.y);
    const CDoublePoint secondWorld = LocalToWorld(m_ptSecond.x, m_ptSecond.y);
    const CDoublePoint firstWorld = LocalToWorld(m_ptFirst.x, m_ptFirst.y);
    SetEnds(firstWorld.x, firstWorld.y, cutWorld.x, cutWorld.y, 0, 0);
    // The clone is taken after the shortening but before the end elevation changes, so the copy
    // keeps the original end elevation for its far end.
    auto* copy = dynamic_cast<CTrack*>(Clone());
    m_fEndElevation = zq;
    if (copy == nullptr)
        return 0;
    if (m_pTool == nullptr || !m_pTool->PlaceNewObject(copy, cutWorld.x, cutWorld.y, m_pOwnerGroup, 0)) {
        delete copy;
        return 0;
    }
    // The copy runs from the cut to where the old second end stood, and starts at the cut's
    // elevation.
    copy->SetEnds(cutWorld.x, cutWorld.y, secondWorld.x, secondWorld.y, 0, 0);
    copy->m_fBeginElevation = zq;
    copy->Deselect();
    if (ReturnsToSelector(m_pTool))
        m_pTool->m_toolMode.Set(kToolSelector);
    copy->Update3D(&copy->m_parentPose);
    Update3D(&m_parentPose);
    return 1;
}

// ---- Status ----

void CTrack::UpdateSizeInfo(const CPose* pose) {
    CParTrack::UpdateSizeInfo(pose);
    if (m_pTool == nullptr)
        return;
    const int unit = m_pTool->m_pHost != nullptr ? m_pTool->m_pHost->GetUnitIndex() : kDefaultUnitIndex;
    const double size = SizeOfUnit(unit);
    const CDoublePoint begin = EndWorldPoint(pose, 0);
    const CDoublePoint end = EndWorldPoint(pose, 1);
    // Coordinates are rounded to thousandths of the display unit before the angle is taken, so the
    // rotation shown agrees with the coordinates shown.
    const double dx =
        CLengthFormat::RoundToThousandths(end.x / size) - CLengthFormat::RoundToThousandths(begin.x / size);
    const double dy =
        CLengthFormat::RoundToThousandths(end.y / size) - CLengthFormat::RoundToThousandths(begin.y / size);
    double angle = TrackDirection(dx, dy);
    if (angle < 0.0)
        angle += kFullTurn;
    m_pTool->m_status.m_fRotation = angle * 180.0 / kPi;
    m_pTool->m_status.m_nKind = 17;
}
