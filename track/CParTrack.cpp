/*
 * Keeps what a track piece holds beyond CPaint: the gauge and the sizes derived from it, colours,
 * textures, end points, joint flags, elevations and tunnel, together with their copying and their
 * file record. It also holds the drawing, status, snapping, elevation and mirroring helpers that
 * work on these fields. The shape methods are empty or return zero in this class. Reading goes
 * through CPaint's record, then LoadTrackPart, then SerializeShape, then KeepOrMendLength, so a
 * stored length is checked against one measured from the shape just read. Many helpers reach the
 * document through m_pTool and its host and fall back to defaults when either is missing;
 * ShowsSelectionMarkers, ToDevice, PixelsPerLayoutUnit, HandleMeasures and DescribeArc expect a
 * tool.
 */
#include "track/CParTrack.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "model/CEditStep.h"
#include "model/CGroup.h"
#include "model/CLengthFormat.h"
#include "model/CPlacement.h"
#include "model/CTool.h"
#include "model/CatalogueDefaults.h"
#include "model/CToolHost.h"
#include "model/LayoutFile.h"
#include "model/ObjectFactory.h"
#include "model/Units.h"
#include "platform/base/CArchive.h"
#include "platform/base/CStringTable.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/LogicalPixelSize.h"
#include "platform/gdi/SystemColors.h"
#include "platform/r3d/Clump.h"
#include "resources/StringTable.h"
#include "track/TrackAngles.h"
#include "track/TrackFieldRanges.h"
#include "track/TrackPayloads.h"

// Registers the class with CPaint as its base and schema 2; LoadTrackPart picks its own fields by
// the document's file version instead.
IMPLEMENT_SERIAL(CParTrack, CPaint, 2)

namespace {

// These are the file versions from which LoadTrackPart reads each later field: tunnel size and
// texture from 8, the texture flag from 12, rail line width from 15 and tie line width from 16.
constexpr int kTunnelTextureVersion = 8;
constexpr int kTunnelFlagVersion = 12;
constexpr int kRailWidthVersion = 15;
constexpr int kTieWidthVersion = 16;
// Every new piece shares one copy of its tunnel texture's name.
const CString& DefaultTunnelTexture() {
    static const CString name("Ballast Gray.bmp");
    return name;
}
// Side, in device pixels, of the box by which DrawEndLabels sets its letters off the ends; it is
// turned into logical units before use.
constexpr int kLabelBox = 10;
// Two measures of one shape differ by their samples: drawing once measured an arc from whole
// degrees a handle apart, which falls short of every whole degree by less than a hundredth for
// an arc drawn with radii of two handles or more, and a mirrored arc's degrees fall elsewhere
// on the ellipse. A stored length further off than this share came from no measure of the shape.
constexpr double kSamplingShare = 0.01;

// A letter centred on a point, in pixels whatever the mapping: a preview fitting a piece of next
// to no extent maps a few units onto the whole window, and a font sized in those units would
// fill it.
void DrawLetterOnScreen(CDC& dc, CPoint at, const char* letter) {
    // The point goes to device units while the caller's mapping still holds; with MM_TEXT and both
    // origins at zero, a logical unit is then one pixel. Half the text height centres the letter
    // vertically, and the caller's TA_CENTER centres it across. RestoreDC undoes the mode and the
    // origins.
    dc.LPtoDP(&at);
    const int saved = dc.SaveDC();
    dc.SetMapMode(MM_TEXT);
    dc.SetWindowOrg(0, 0);
    dc.SetViewportOrg(0, 0);
    dc.TextOut(at.x, at.y - dc.GetTextExtent(letter, 1).cy / 2, letter, 1);
    dc.RestoreDC(saved);
}

// What the pixels of a layout unit depend on outside printing: the zoom and the DC's mapping.
struct PixelScaleKey {
    // Compared whole by the defaulted equality, so any change in zoom or mapping makes
    // PixelsPerLayoutUnit measure again.
    double zoomNumerator;
    double zoomDenominator;
    CPoint windowOrg;
    CSize windowExt;
    CPoint viewportOrg;
    CSize viewportExt;
    bool operator==(const PixelScaleKey&) const = default;
};

int ValidScaleRow(int row) {
    // A row outside the table, such as the -1 that ApplyScale passes without a host, gives the
    // default row.
    return row >= 0 && row < kScaleCount ? row : kDefaultScaleIndex;
}

CLengthFormat LengthFormatOf(CTool* tool) {
    // Without a tool or host, lengths are formatted in the default unit.
    const int unit =
        tool != nullptr && tool->m_pHost != nullptr ? tool->m_pHost->GetUnitIndex() : kDefaultUnitIndex;
    return CLengthFormat(unit);
}

CString FormatLengthIn(CTool* tool, double length) {
    CString text;
    LengthFormatOf(tool).FormatLength(text, length);
    return text;
}

}  // namespace

// ---- Construction ----

CParTrack::CParTrack() {
    // Plain construction runs Init, which also looks up the category text.
    Init();
}

CParTrack::CParTrack(ToBeCopied tag) : CPaint(tag) {
    // Only InitState runs here, with no category lookup; Clone fills in the rest through CopyFrom.
    InitState();
}

CParTrack::CParTrack(int selected, CTool* tool, double x, double y) : CPaint(selected, tool, x, y) {
    Init();
    // The tool's default track, when there is one, gives the drawing and scale settings.
    if (tool != nullptr && tool->m_pDefaultTrack != nullptr)
        CopyDefaultTrack(*tool->m_pDefaultTrack);
}

CParTrack::CParTrack(CTool* tool) {
    // The tool goes in first because ApplyScale reads the document's default scale through it;
    // fixed colours, textures and display flags follow.
    m_pTool = tool;
    Init();
    ApplyScale();
    m_crRail = RGB(0, 0, 128);
    m_crTie = RGB(112, 58, 63);
    m_bScaleWithDocument = 1;
    m_bShowTies = 1;
    m_nRailMode = 2;
    m_bShowAxis = 0;
    m_strRoadbedTexture = "agragate.bmp";
    m_strTrackTexture = "track1.bmp";
    m_nStyle = 0;
    // The cut distance follows the gauge that ApplyScale set; IsAwayFromEnds keeps cuts this far
    // from each end.
    m_fCutDistance = m_fGauge;
}

CParTrack::~CParTrack() {
    DetachFromTerrain();
}

void CParTrack::Init() {
    InitState();
    m_strCategory = CStringTable::Text(IDS_TRACK_PIECE_CATEGORY);
}

void CParTrack::InitState() {
    // Per-piece state starts over: line widths of one, no joints, points at the origin, zero
    // length, a recheck pending, and the shared tunnel texture with texture use off. The tunnel
    // size stays zero until a scale or a file sets it.
    m_nRailLineWidth = 1;
    m_nTieLineWidth = 1;
    m_ptBeginMarker = {};
    m_ptEndMarker = {};
    m_bShowInReport = 1;
    m_fLength = 0.0;
    m_bBeginConnected = 0;
    m_bEndConnected = 0;
    m_ptBegin = {};
    m_ptEnd = {};
    m_bAttachMark = 0;
    m_bRecheck = 1;
    m_bChanged = 0;
    m_fTunnelWidth = 0.0;
    m_fTunnelHeight = 0.0;
    m_strTunnelTexture = DefaultTunnelTexture();
    m_bTunnelUsesTexture = 0;
}

void CParTrack::CopyDefaultTrack(const CParTrack& defaults) {
    // Takes the default track's drawing, scale and tunnel settings but not its points, length or
    // joints.
    m_nRailLineWidth = defaults.m_nRailLineWidth;
    m_nTieLineWidth = defaults.m_nTieLineWidth;
    m_strScale = defaults.m_strScale;
    m_fGauge = defaults.m_fGauge;
    m_fTieLength = defaults.m_fTieLength;
    m_fTieSpacing = defaults.m_fTieSpacing;
    m_fTrackSeparation = defaults.m_fTrackSeparation;
    m_fRoadbedWidth = defaults.m_fRoadbedWidth;
    m_fRoadbedHeight = defaults.m_fRoadbedHeight;
    m_crRail = defaults.m_crRail;
    m_crTie = defaults.m_crTie;
    m_bScaleWithDocument = defaults.m_bScaleWithDocument;
    m_bShowTies = defaults.m_bShowTies;
    m_bShowAxis = defaults.m_bShowAxis;
    m_nRailMode = defaults.m_nRailMode;
    // Both ends start at the default's roadbed height, not at its elevations.
    m_fBeginElevation = defaults.m_fRoadbedHeight;
    m_fEndElevation = defaults.m_fRoadbedHeight;
    m_strRoadbedTexture = defaults.m_strRoadbedTexture;
    m_strTrackTexture = defaults.m_strTrackTexture;
    m_nStyle = defaults.m_nStyle;
    m_fTunnelWidth = defaults.m_fTunnelWidth;
    m_fTunnelHeight = defaults.m_fTunnelHeight;
    m_strTunnelTexture = defaults.m_strTunnelTexture;
    m_bTunnelUsesTexture = defaults.m_bTunnelUsesTexture;
    // The cut distance follows the gauge just copied, not the default's own cut distance.
    m_fCutDistance = m_fGauge;
}

void CParTrack::ApplyScale() {
    const int documentRow =
        m_pTool != nullptr && m_pTool->m_pHost != nullptr ? m_pTool->m_pHost->GetDefaultScaleIndex() : -1;
    const int scale = ValidScaleRow(documentRow);
    const ScaleRow& row = ScaleTable[scale];
    m_strScale = ScaleName(scale);
    // The scale row's gauge sets every size, and the tunnel then follows from those sizes.
    ApplyGaugeSizes(row.gauge);
    SetDefaultTunnelSize();
}

void CParTrack::ApplyGaugeSizes(double gauge) {
    // Every size follows the gauge: a gauge of 10 gives a separation and roadbed width of 20 and a
    // roadbed height of 2.5.
    m_fGauge = gauge;
    m_fTieLength = kTieLengthFactor * gauge;
    m_fTieSpacing = gauge * kTieSpacingFactor;
    m_fTrackSeparation = 2.0 * gauge;
    m_fRoadbedWidth = 2.0 * gauge;
    m_fRoadbedHeight = gauge * 0.25;
}

void CParTrack::SetDefaultTunnelSize() {
    // With a gauge of 10 and a roadbed height of 2.5, the tunnel is 20 wide and (20 + 2.5) * 2 =
    // 45 high.
    m_fTunnelWidth = 2.0 * m_fGauge;
    m_fTunnelHeight = (2.0 * m_fGauge + m_fRoadbedHeight) * 2.0;
}

void CParTrack::SetScale(const CString& scale) {
    const int to = FindScale(scale);
    // An unknown new scale changes no size; only CPaint gets the name.
    if (to >= 0) {
        const int from = FindScale(m_strScale);
        // If the current scale name is unknown, the gauge held now stands for the old one.
        const double oldGauge = from >= 0 ? ScaleTable[from].gauge : m_fGauge;
        const double newGauge = ScaleTable[to].gauge;
        // Elevations move by the change in roadbed height, a quarter of the gauge, so going from
        // gauge 16 to 8 lowers each end by 2.
        m_fBeginElevation += (newGauge - oldGauge) * 0.25;
        m_fEndElevation += (newGauge - oldGauge) * 0.25;
        ApplyGaugeSizes(newGauge);
    }
    CPaint::SetScale(scale);
}

void CParTrack::CopyFrom(CPaint* other) {
    // Told apart by runtime class: a cast across this class's two bases costs more than the copy.
    auto* source =
        other != nullptr && other->IsKindOf(RUNTIME_CLASS(CParTrack)) ? static_cast<CParTrack*>(other) : nullptr;
    // A track source gives its sizes, colours, textures, end points, elevations, length and cut
    // distance, but not its marker points. A source of any other class leaves these fields as they
    // are.
    if (source != nullptr) {
        m_nRailLineWidth = source->m_nRailLineWidth;
        m_nTieLineWidth = source->m_nTieLineWidth;
        m_fTunnelWidth = source->m_fTunnelWidth;
        m_fTunnelHeight = source->m_fTunnelHeight;
        m_strTunnelTexture = source->m_strTunnelTexture;
        m_fGauge = source->m_fGauge;
        m_fTieLength = source->m_fTieLength;
        m_fTieSpacing = source->m_fTieSpacing;
        m_fRoadbedWidth = source->m_fRoadbedWidth;
        m_fRoadbedHeight = source->m_fRoadbedHeight;
        m_bShowTies = source->m_bShowTies;
        m_bShowAxis = source->m_bShowAxis;
        m_nRailMode = source->m_nRailMode;
        m_crRail = source->m_crRail;
        m_crTie = source->m_crTie;
        m_fTrackSeparation = source->m_fTrackSeparation;
        m_ptBegin = source->m_ptBegin;
        m_ptEnd = source->m_ptEnd;
        m_strRoadbedTexture = source->m_strRoadbedTexture;
        m_strTrackTexture = source->m_strTrackTexture;
        m_nStyle = source->m_nStyle;
        m_fBeginElevation = source->m_fBeginElevation;
        m_fEndElevation = source->m_fEndElevation;
        m_fLength = source->m_fLength;
        m_bTunnelUsesTexture = source->m_bTunnelUsesTexture;
        m_fCutDistance = source->m_fCutDistance;
    }
    // A copy is never connected.
    m_bBeginConnected = 0;
    m_bEndConnected = 0;
    CPaint::CopyFrom(other);
}

CPaint* CParTrack::Clone() {
    auto* copy = new CParTrack(ToBeCopied{});
    // The new object starts from InitState alone and takes every other value from CopyFrom; the
    // caller receives a newly allocated object.
    copy->CopyFrom(this);
    return copy;
}

void CParTrack::ReleaseData() {
    // Without a host no trains are stopped.
    if (m_pTool != nullptr && m_pTool->m_pHost != nullptr)
        m_pTool->m_pHost->StopTrainsOn(this);
}

// ---- Records ----

int CParTrack::FileVersion() const {
    // Without a host the record is read as the current version.
    if (m_pTool == nullptr || m_pTool->m_pHost == nullptr)
        return kCurrentFileVersion;
    return m_pTool->m_pHost->GetFileVersion();
}

void CParTrack::Serialize(CArchive& ar) {
    // The CPaint record comes first in both directions.
    CPaint::Serialize(ar);
    if (ar.IsStoring()) {
        StoreTrackPart(ar);
        SerializeShape(ar);
        return;
    }
    // The length is judged only after SerializeShape, because the measure it is compared with
    // comes from the shape just read.
    const bool lengthSound = LoadTrackPart(ar);
    SerializeShape(ar);
    KeepOrMendLength(lengthSound);
}

// Empty at this level: this class's record has no shape part.
void CParTrack::SerializeShape(CArchive&) {}

void CParTrack::RecomputeLength() {
    // This class has no shape, so its measure is zero.
    m_fLength = 0.0;
}

void CParTrack::KeepOrMendLength(bool storedSound) {
    // The stored length is kept only when it was readable and KeepsStoredLength accepts it against
    // the fresh measure. Otherwise the fresh measure stays and the host is told which piece was
    // mended. At this level only an unreadable length, one that is negative or not finite, is
    // replaced, and it becomes zero.
    const double stored = m_fLength;
    RecomputeLength();
    if (storedSound && KeepsStoredLength(stored)) {
        m_fLength = stored;
        return;
    }
    if (m_pTool != nullptr && m_pTool->m_pHost != nullptr)
        m_pTool->m_pHost->NoteMendedOnReading(MendedLengthText());
}

// The default track has no shape to measure: its length is only cleared.
CString CParTrack::MendedLengthText() const {
    // Exact class test: derived pieces report their name and a new measure instead.
    if (GetRuntimeClass() == RUNTIME_CLASS(CParTrack))
        return "Default track: a length no track can have was cleared";
    return "Track \"" + m_strName + "\": length measured again from its shape";
}

bool CParTrack::KeepsStoredLength(double) const {
    // At this level any readable stored length is kept.
    return true;
}

bool CParTrack::WithinSampling(double stored, double allowance) const {
    // The allowed gap grows with the measure: a measure of 200 with an allowance of 0.5 keeps any
    // stored length from 197.5 to 202.5.
    return std::fabs(stored - m_fLength) <= m_fLength * kSamplingShare + allowance;
}

void CParTrack::StoreTrackPart(CArchive& ar) {
    // Every field is written whatever the version, in the order LoadTrackPart reads them back, tie
    // width before rail width.
    ar << m_nTieLineWidth << m_nRailLineWidth;
    ar << m_fGauge << m_fTieLength << m_fTieSpacing << m_fRoadbedWidth << m_fRoadbedHeight;
    // Colours go out as int and are cast back to COLORREF on reading.
    ar << m_bShowTies << m_bShowAxis << m_nRailMode << static_cast<int>(m_crRail)
       << static_cast<int>(m_crTie);
    ar << m_fTrackSeparation << m_bBeginConnected << m_bEndConnected << m_fBeginElevation << m_fEndElevation;
    ar << m_ptBegin.x << m_ptBegin.y << m_ptEnd.x << m_ptEnd.y;
    ar << m_ptBeginMarker.x << m_ptBeginMarker.y << m_ptEndMarker.x << m_ptEndMarker.y;
    ar << m_strRoadbedTexture << m_strTrackTexture << m_nStyle << m_fLength;
    // The tunnel texture is written both before and after the flag, matching a reader that takes
    // the first copy from version 8 and the second from version 12.
    ar << m_fTunnelWidth << m_fTunnelHeight << m_strTunnelTexture << m_bTunnelUsesTexture
       << m_strTunnelTexture;
}

bool CParTrack::LoadTrackPart(CArchive& ar) {
    // Fields newer than the file's version are skipped and keep the value they had before reading.
    const int version = FileVersion();
    if (version >= kTieWidthVersion)
        ar >> m_nTieLineWidth;
    if (version >= kRailWidthVersion)
        ar >> m_nRailLineWidth;
    ar >> m_fGauge >> m_fTieLength >> m_fTieSpacing >> m_fRoadbedWidth >> m_fRoadbedHeight;
    // Raised at once, so a near-zero spacing from a file never reaches drawing.
    m_fTieSpacing = BoundedTieSpacing(m_fTieSpacing);
    int railColor = 0, tieColor = 0;
    ar >> m_bShowTies >> m_bShowAxis >> m_nRailMode >> railColor >> tieColor;
    m_crRail = static_cast<COLORREF>(railColor);
    m_crTie = static_cast<COLORREF>(tieColor);
    ar >> m_fTrackSeparation >> m_bBeginConnected >> m_bEndConnected >> m_fBeginElevation >> m_fEndElevation;
    ar >> m_ptBegin.x >> m_ptBegin.y >> m_ptEnd.x >> m_ptEnd.y;
    ar >> m_ptBeginMarker.x >> m_ptBeginMarker.y >> m_ptEndMarker.x >> m_ptEndMarker.y;
    ar >> m_strRoadbedTexture >> m_strTrackTexture >> m_nStyle >> m_fLength;
    // Ties are counted along the length: no piece is shorter than nothing, or endless.
    const bool lengthSound = m_fLength >= 0.0 && std::isfinite(m_fLength);
    // An unreadable length becomes zero and is reported as false, and KeepOrMendLength then puts
    // the measure in its place.
    if (!lengthSound)
        m_fLength = 0.0;
    // The cut distance is not in the record; it follows the gauge just read.
    m_fCutDistance = m_fGauge;
    if (version < kTunnelTextureVersion) {
        // Files before version 8 hold no tunnel, so it gets the size that the read gauge and
        // roadbed height give.
        SetDefaultTunnelSize();
        return lengthSound;
    }
    ar >> m_fTunnelWidth >> m_fTunnelHeight >> m_strTunnelTexture;
    if (version >= kTunnelFlagVersion)
        ar >> m_bTunnelUsesTexture >> m_strTunnelTexture;
    return lengthSound;
}

// ---- Ends and their geometry ----

CDoublePoint CParTrack::GetEndPoint(int index) const {
    // Index 0 gives the begin point; any other index gives the end.
    return index == 0 ? m_ptBegin : m_ptEnd;
}

double CParTrack::GetEndAngle(const CPose*, int) {
    // No end direction at this level: the angle is zero.
    return 0.0;
}

double CParTrack::GetEndAngleUnder(const CPlacement&, const CPose* pose, int index) {
    // The placement is not used here; the angle comes from GetEndAngle.
    return GetEndAngle(pose, index);
}

CDoublePoint CParTrack::EndWorldPoint(const CPose* pose, int index) const {
    const CDoublePoint local = GetEndPoint(index);
    // FrameOf(pose) gives the frame in which the local end is placed.
    return LocalToWorldInFrame(FrameOf(pose), local.x, local.y);
}

// Empty at this level, as are AppendCentreLine, ApplyCutStep and SampleCentreLine below, which all
// return zero.
void CParTrack::SetLength(const CPose*, double) {}

int CParTrack::AppendCentreLine(CPointArray&, int) {
    return 0;
}

int CParTrack::ApplyCutStep(CEditStep*) {
    return 0;
}

int CParTrack::SampleCentreLine(std::vector<CDoublePoint>&, std::vector<double>&, double&) {
    return 0;
}

// Ties are drawn a spacing apart along the piece: a spacing far below any tie's, which only a
// file gives, has a piece draw as many ties as it is allowed, each one over the last. It is
// raised to the shortest length a piece takes; none (0 or less) still draws none.
double CParTrack::BoundedTieSpacing(double stored) {
    return stored > 0.0 ? std::max(stored, track_fields::kSmallestLength) : stored;
}

double CParTrack::KeptLength(double measured) {
    // A reversed measure counts by its size, so -12 keeps 12; an infinite or NaN measure gives 0.
    const double length = std::fabs(measured);
    return std::isfinite(length) ? length : 0.0;
}

int CParTrack::IsAwayFromEnds(double x, double y) const {
    const CDoublePoint point{x, y};
    // Returns 1 only when the point is at least the cut distance from both ends; with a cut
    // distance of 10, a point 9 from the begin gives 0.
    if (PointDistance(point, m_ptBegin) < m_fCutDistance)
        return 0;
    return PointDistance(point, m_ptEnd) >= m_fCutDistance ? 1 : 0;
}

TrackLimits CParTrack::Limits() const {
    // Without a host the limits are empty. While the tool holds pass ends, the limits kept for
    // that pass are used instead of the host's.
    if (m_pTool == nullptr || m_pTool->m_pHost == nullptr)
        return TrackLimits{};
    if (m_pTool->m_track.passEnds != nullptr)
        return m_pTool->m_track.passLimits;
    return m_pTool->m_pHost->GetTrackLimits();
}

double CParTrack::HandleTolerance() const {
    // 10 units when there is no tool.
    return m_pTool != nullptr ? m_pTool->GetHandleTolerance() : 10.0;
}

void CParTrack::CreateTrackPen(CDC& dc, CPen& pen, int width, COLORREF color) {
    // The width is multiplied by the DC's LogicalPixelSize, and the colour goes through DrawColor.
    pen.CreatePen(PS_SOLID, width * LogicalPixelSize(&dc), DrawColor(color));
}

int CParTrack::BeginPlanDrawing(CDC& dc, CPen& railPen) {
    // Returns the previous background mode for the caller to set back; the rail pen is created but
    // not selected.
    const int previousMode = dc.SetBkMode(TRANSPARENT);
    CreateTrackPen(dc, railPen, m_nRailLineWidth, m_crRail);
    return previousMode;
}

void CParTrack::DrawJointMarkers(CDC& dc, CDoublePoint begin, CDoublePoint end, const CPlacement& placement) {
    // Only connected ends get a marker, drawn from the end to its marker point.
    if (m_bBeginConnected)
        DrawConnectedMarker(dc, begin, m_ptBeginMarker, placement);
    if (m_bEndConnected)
        DrawConnectedMarker(dc, end, m_ptEndMarker, placement);
}

bool CParTrack::ShowsSelectionMarkers() {
    // Markers are hidden while dragging, while printing, and in edit state 4.
    const bool dragging = m_pTool->m_bButtonDown && m_pTool->m_bMoved;
    return IsSelected() && !dragging && !m_pTool->IsPrinting() && GetEditState() != 4;
}

bool CParTrack::HoldsHandle(const CDoublePoint& point, int px, int py) const {
    // A half-open box of twice the tolerance, with its bounds truncated to int: a point at x 5.7
    // with a tolerance of 10 holds px from -4 up to 14.
    const double h = HandleTolerance();
    return px >= static_cast<int>(point.x - h) && px < static_cast<int>(point.x + h) &&
           py >= static_cast<int>(point.y - h) && py < static_cast<int>(point.y + h);
}

int CParTrack::SampleAlong(const CPointArray& line, std::vector<CDoublePoint>& points,
                           std::vector<double>& elevations, double& step) const {
    // A line of fewer than two points adds nothing and returns the vectors' present size.
    if (line.GetSize() < 2)
        return static_cast<int>(points.size());
    // run(i) is the length of the segment ending at point i.
    auto run = [&line](int i) { return PointDistance(line[i], line[i - 1]); };
    double length = 0.0;
    for (int i = 1; i < line.GetSize(); ++i) length += run(i);
    constexpr double kMostSteps = 100000.0;
    // A length of 10 with a step of 3 gives 3.33, so 3 steps of 3.33 and 4 points. A step that is
    // zero, negative, not finite or longer than the line gives only the two ends, with step set to
    // the whole length. At most 100000 steps are taken.
    const double wanted = step > 0.0 && std::isfinite(step) ? length / step : 0.0;
    const int count = wanted >= 1.0 ? static_cast<int>(std::min(wanted, kMostSteps)) : 0;
    step = count > 0 ? length / count : length;
    // The roadbed height comes from the tool's default track when there is one, so the samples of
    // every piece sit the same depth below its elevations.
    const double bed = m_pTool != nullptr && m_pTool->m_pDefaultTrack != nullptr
                           ? m_pTool->m_pDefaultTrack->m_fRoadbedHeight
                           : m_fRoadbedHeight;
    // Elevation changes by equal amounts per step: ends at 2 and 4 over a length of 10 with a step
    // of 2.5 rise by 0.5 per point.
    const double rise = length != 0.0 ? (m_fEndElevation - m_fBeginElevation) / length * step : 0.0;
    auto add = [&](const CDoublePoint& local, double elevation) {
        points.push_back(LocalToWorld(local.x, local.y));
        elevations.push_back(elevation);
    };
    // Points are appended, and earlier contents of the vectors are kept and counted in the return.
    add(line[0], m_fBeginElevation - bed);
    int segment = 1;
    double before = 0.0;
    for (int i = 1; i < count; ++i) {
        const double at = i * step;
        while (before + run(segment) < at && segment + 1 < line.GetSize()) before += run(segment++);
        // A zero-length segment gives its start point.
        const double t = run(segment) > 0.0 ? (at - before) / run(segment) : 0.0;
        const CDoublePoint& a = line[segment - 1];
        const CDoublePoint& b = line[segment];
        add({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}, m_fBeginElevation - bed + rise * i);
    }
    // The last point is the line's own end, so the samples always reach it.
    add(line[line.GetSize() - 1], m_fEndElevation - bed);
    return static_cast<int>(points.size());
}

bool CParTrack::PlaceCutCopy(CParTrack* copy) {
    if (copy == nullptr)
        return false;
    // The copy is placed at the world point of this piece's local origin, in the same group.
    const CDoublePoint origin = LocalToWorld(0.0, 0.0);
    if (m_pTool == nullptr || !m_pTool->PlaceNewObject(copy, origin.x, origin.y, m_pOwnerGroup, 0)) {
        // On failure the copy is deleted here, so a false return leaves nothing for the caller to
        // free.
        delete copy;
        return false;
    }
    return true;
}

void CParTrack::FinishCut(CParTrack* copy) {
    // The copy is deselected, and both pieces rebuild their 3D from their parent poses.
    copy->Deselect();
    if (ReturnsToSelector(m_pTool))
        m_pTool->m_toolMode.Set(kToolSelector);
    copy->Update3D(&copy->m_parentPose);
    Update3D(&m_parentPose);
}

namespace {

// The end angle of an arc, less a whole turn when it reaches one.
double ReducedEndAngle(double startAngle, double sweep) {
    const double end = startAngle + sweep;
    // With a start of five sixths of a turn and a sweep of one third, the end of seven sixths
    // comes back to one sixth.
    return end >= kFullTurn ? end - kFullTurn : end;
}

}  // namespace

void CParTrack::MirrorArcX(double c, CDoublePoint& centre, double& startAngle, double sweep) {
    MirrorArcAlong(c, m_pose.x, &CDoublePoint::x, centre);
    // Mirroring across x sends an angle a to a half turn less a, so an arc from a quarter to a
    // half turn starts at 0 afterwards, keeping its sweep.
    const double start = kPi - ReducedEndAngle(startAngle, sweep);
    // A start below zero gains one turn.
    startAngle = start < 0.0 ? start + kFullTurn : start;
    m_fCornerX1 = -m_fCornerX1;
    m_fCornerX2 = -m_fCornerX2;
}

void CParTrack::MirrorArcY(double c, CDoublePoint& centre, double& startAngle, double sweep) {
    MirrorArcAlong(c, m_pose.y, &CDoublePoint::y, centre);
    // Mirroring across y sends an angle a to a turn less a, so an arc from 0 with a quarter sweep
    // starts at three quarters.
    startAngle = kFullTurn - ReducedEndAngle(startAngle, sweep);
    m_fCornerY1 = -m_fCornerY1;
    m_fCornerY2 = -m_fCornerY2;
}

void CParTrack::MirrorArcAlong(double c, double& origin, double CDoublePoint::*axis, CDoublePoint& centre) {
    // The origin is reflected about c: an origin of 3 with c of 5 becomes 7.
    origin = (c - origin) * 2.0 + origin;
    m_pose.angle = kFullTurn - m_pose.angle;
    // Points 1 to 6 are mirrored, so m_points must hold at least seven; point 0 stays.
    for (int i = 1; i <= 6; ++i) m_points[i].*axis = -(m_points[i].*axis);
    centre.*axis = -(centre.*axis);
    // The ends change places, and each takes its joint along.
    std::swap(m_points[5], m_points[6]);
    std::swap(m_bBeginConnected, m_bEndConnected);
    // The end points are taken again from the swapped points 5 and 6.
    m_ptBegin = m_points[5];
    m_ptEnd = m_points[6];
}

bool CParTrack::CutAngleAtToolPoint(const CDoublePoint& centre, double startAngle, double& delta) const {
    if (m_pTool == nullptr)
        return false;
    // The tool's point is brought into local coordinates; a point within the cut distance of
    // either end gives no cut.
    const CDoublePoint local = WorldToLocal(m_pTool->m_fCurrentX, m_pTool->m_fCurrentY);
    if (!IsAwayFromEnds(local.x, local.y))
        return false;
    delta = PolarAngle(local.x - centre.x, local.y - centre.y) - startAngle;
    // A delta of zero or below gains one turn, so a point exactly at the start angle gives a whole
    // turn rather than zero.
    if (delta <= 0.0)
        delta += kFullTurn;
    return true;
}

void CParTrack::DescribeArc(const CPose* pose, int kind, const CDoublePoint& centre, double startAngle,
                            double sweep) {
    CPieceStatusText& status = m_pTool->m_status;
    status.m_nKind = kind;
    status.m_fRotation = RotationDegrees(pose);
    const CDoublePoint world = LocalToWorldInFrame(FrameOf(pose), centre.x, centre.y);
    // Measure slot 5 holds the centre in world units with y negated, as UpdateSizeInfo shows the
    // ends; the angles go to degrees.
    status.m_strMeasure[5] = "(" + LengthText(world.x) + "," + LengthText(-world.y) + ")";
    status.m_fStartAngle = startAngle * 180.0 / kPi;
    status.m_fArcAngle = sweep * 180.0 / kPi;
}

double CParTrack::RotationDegrees(const CPose* pose) const {
    double angle = m_pose.angle + FrameOf(pose).angle;
    // A single wrap: angles below zero gain one turn.
    if (angle < 0.0)
        angle += kFullTurn;
    return angle * 180.0 / kPi;
}

CString CParTrack::LengthText(double length) const {
    return FormatLengthIn(m_pTool, length);
}

double CParTrack::LargestWidth() const {
    // Gauge 10, tie length 17 and separation 20 give 20.
    return std::max(std::max(m_fGauge, m_fTieLength), m_fTrackSeparation);
}

CPoint CParTrack::ToDevice(const CPlacement& placement, CDoublePoint local) const {
    const CDoublePoint world = placement.ToWorld(local);
    // World coordinates go to device through the tool.
    return m_pTool->LayoutToDevice(world.x, world.y, 1);
}

double CParTrack::PixelsPerLayoutUnit(const CDC& dc) const {
    // Returns 0 when the DC has its fast paths off.
    if (!dc.FastPathsEnabled())
        return 0.0;
    // Every piece of a repaint asks with the same zoom and mapping: the last answer is kept.
    static thread_local std::optional<std::pair<PixelScaleKey, double>> last;
    // The key holds the tool's zoom and the DC's four mapping values.
    const PixelScaleKey key{m_pTool->Mapping().Numerator(),
                            m_pTool->Mapping().Denominator(),
                            dc.GetWindowOrg(),
                            dc.GetWindowExt(),
                            dc.GetViewportOrg(),
                            dc.GetViewportExt()};
    // Printing measures every time and neither reads nor writes the kept answer, so a printer's
    // mapping never reaches screen painting.
    const bool printing = m_pTool->IsPrinting();
    if (!printing && last && last->first == key)
        return last->second;
    // A long probe, so that the rounding to whole device units is lost in it.
    constexpr double kProbe = 1048576.0;
    // Three layout points, the origin and one probe along each axis, go through the tool and then
    // through the DC.
    POINT probe[3] = {m_pTool->LayoutToDevice(0.0, 0.0, 1), m_pTool->LayoutToDevice(kProbe, 0.0, 1),
                      m_pTool->LayoutToDevice(0.0, kProbe, 1)};
    dc.LPtoDP(probe, 3);
    const double across = std::hypot(probe[1].x - probe[0].x, probe[1].y - probe[0].y);
    const double down = std::hypot(probe[2].x - probe[0].x, probe[2].y - probe[0].y);
    // The larger axis is taken: a probe along x landing 2097152 pixels away, with y landing
    // closer, gives 2 pixels per unit.
    const double pixels = std::max(across, down) / kProbe;
    if (!printing)
        last.emplace(key, pixels);
    return pixels;
}

bool CParTrack::IsTrackClass(CPaint* object) {
    // Decided by class name, not by runtime class.
    return IsTrackPieceClass(object->GetClassName());
}

// ---- Drawing shared by the pieces ----

void CParTrack::DrawConnectedMarker(CDC& dc, CDoublePoint end, CDoublePoint marker,
                                    const CPlacement& placement) {
    // A fixed red pen 4 wide, not scaled like the track pens; the previous pen is put back
    // afterwards.
    CPen red(PS_SOLID, 4, RGB(255, 0, 0));
    CPen* previous = dc.SelectObject(&red);
    dc.MoveTo(ToDevice(placement, end));
    dc.LineTo(ToDevice(placement, marker));
    dc.SelectObject(previous);
}

void CParTrack::DrawEndLabels(CPoint begin, CPoint end, int which) {
    CDC* dc = m_pTool != nullptr ? m_pTool->GetTargetDC() : nullptr;
    // Labels are drawn only with a target DC and only for pieces in the root group.
    if (dc == nullptr || !m_pTool->IsRootGroup(m_pOwnerGroup))
        return;
    // An opaque background in the window colour sets the letters off from the track; all three DC
    // settings are restored at the end.
    const int previousMode = dc->SetBkMode(OPAQUE);
    const COLORREF previousColor = dc->SetBkColor(GetSysColor(COLOR_WINDOW));
    const UINT previousAlign = dc->SetTextAlign(TA_CENTER | TA_TOP);
    CSize box(kLabelBox, kLabelBox);
    // The box is turned into logical units so that the letter offset keeps the same size on screen
    // at any zoom.
    dc->DPtoLP(&box);
    const double dx = end.x - begin.x;
    const double dy = end.y - begin.y;
    const double length = VectorLength(dx, dy);
    // Ends on each other give no direction: the letters then stand apart sideways.
    const bool degenerate = length < 1e-9;
    // The offset follows the piece's direction, pushing B away from the end and E away from the
    // begin: begin (0,0), end (100,0) and a box of 10 put B at (-10,0) and E at (110,0).
    const int ox = degenerate ? std::abs(box.cx) : static_cast<int>(std::fabs(dx / length) * box.cx);
    const int oy = degenerate ? 0 : static_cast<int>(std::fabs(dy / length) * box.cy);
    const int sx = degenerate || dx > 0.0 ? -1 : 1;
    const int sy = dy > 0.0 ? -1 : 1;
    // which is 1 for B alone, 2 for E alone and 3 for both.
    if (which == 1 || which == 3)
        DrawLetterOnScreen(*dc, CPoint(begin.x + sx * ox, begin.y + sy * oy), "B");
    if (which == 2 || which == 3)
        DrawLetterOnScreen(*dc, CPoint(end.x - sx * ox, end.y - sy * oy), "E");
    dc->SetTextAlign(previousAlign);
    dc->SetBkColor(previousColor);
    dc->SetBkMode(previousMode);
}

// ---- Elevations ----

void CParTrack::FormatGradeLabel(const CPose* pose, double cx, double cy, double ax, double ay, double bx,
                                 double by, int begin) {
    // Nothing happens without a tool.
    if (m_pTool == nullptr)
        return;
    // The direction is measured from +x, from 0 up to a turn; a zero vector gives 0.
    auto directionOf = [](double dx, double dy) {
        const double length = VectorLength(dx, dy);
        if (length == 0.0)
            return 0.0;
        const double alpha = std::acos(std::clamp(dx / length, -1.0, 1.0));
        return dy < 0.0 ? kFullTurn - alpha : alpha;
    };
    const double alpha = directionOf(ax - bx, ay - by);
    const double d = VectorLength(cx - ax, cy - ay);
    // The dead zone is a third of the pivot mark in layout units, and a zoom ratio of zero or
    // below counts as 1; a drag inside it changes no elevation.
    const double dead =
        m_pTool->m_nPivotMarkSize / 3.0 / (m_pTool->ZoomRatio() > 0.0 ? m_pTool->ZoomRatio() : 1.0);
    // c is projected onto the line through a along the direction from b to a, and h is how far the
    // projection lies from a. For a (0,0), b (0,10) and c (3,-4), the lever is 3, the projection
    // is (0,-4) and h is 4, so the elevation becomes the saved one plus 4.
    if (d > dead) {
        const double beta = directionOf(cx - ax, cy - ay);
        const double lever = d * std::sin(beta - alpha);
        const double px = cx + lever * std::sin(alpha);
        const double py = cy - lever * std::cos(alpha);
        double h = VectorLength(px - ax, py - ay);
        double between = std::fabs(beta - alpha);
        if (between > kPi)
            between = kFullTurn - between;
        // Past this bound c lies behind a as seen from b, and h lowers the end instead.
        if (between > 1.57079632675)
            h = -h;
        if (begin)
            m_fBeginElevation = m_fSavedBeginElevation + h;
        else
            m_fEndElevation = m_fSavedEndElevation + h;
    }
    // Both ends are held at zero or above, whether dragged or not.
    m_fBeginElevation = std::max(m_fBeginElevation, 0.0);
    m_fEndElevation = std::max(m_fEndElevation, 0.0);
    ShowGradeLabel(FrameOf(pose), {ax, ay}, {bx, by}, begin);
    UpdateSizeInfo(&FrameOf(pose));
}

void CParTrack::ShowGradeLabel(const CPose& frame, CDoublePoint dragged, CDoublePoint direction, int begin) {
    // Begin 2, end 1 and length 50 give 2.00%; a zero length gives 0.
    const double grade = m_fLength != 0.0 ? (m_fBeginElevation - m_fEndElevation) / m_fLength * 100.0 : 0.0;
    const CString height = FormatLengthIn(m_pTool, begin ? m_fBeginElevation : m_fEndElevation);
    m_pTool->m_hint.m_strText.Format("h=%s,grade=%.2f%%", height.c_str(), grade);
    const CDoublePoint anchor = LocalToWorldInFrame(frame, dragged.x, dragged.y);
    const CDoublePoint guide = LocalToWorldInFrame(frame, direction.x, direction.y);
    m_pTool->m_fHintX = anchor.x;
    m_pTool->m_fHintY = anchor.y;
    m_pTool->m_fGuideX = guide.x;
    m_pTool->m_fGuideY = guide.y;
}

int CParTrack::ChangeEndElevation(int end, double elevation, int record, int groupStart) {
    // A nonzero end stands for the begin end, and the payload keeps that meaning for
    // ApplyElevationStep.
    const int beginEnd = end != 0 ? 1 : 0;
    std::unique_ptr<EndElevationPayload> inverse;
    // The inverse holds the present elevation and is taken before the step applies.
    if (record) {
        inverse = std::make_unique<EndElevationPayload>();
        inverse->end = beginEnd;
        inverse->elevation = beginEnd ? m_fBeginElevation : m_fEndElevation;
    }
    CEditStep step(kStepTrackEndElevation, this, groupStart);
    auto payload = std::make_unique<EndElevationPayload>();
    payload->end = beginEnd;
    payload->elevation = elevation;
    step.SetPayload(std::move(payload));
    // The undo step is pushed only when the forward step applied and a tool exists, and it passes
    // to the tool. The method returns 1 whatever happens.
    if (ApplyEditStep(&step) && inverse != nullptr && m_pTool != nullptr) {
        auto undo = std::make_unique<CEditStep>(kStepTrackEndElevation, this, groupStart);
        undo->SetPayload(std::move(inverse));
        m_pTool->PushUndo(undo.release());
    }
    return 1;
}

int CParTrack::ApplyElevationStep(CEditStep* step) {
    const EndElevationPayload* payload = step->GetPayload<EndElevationPayload>();
    // A step without this payload changes nothing and returns 0.
    if (payload == nullptr)
        return 0;
    // A nonzero end sets the begin elevation, matching ChangeEndElevation.
    if (payload->end != 0)
        m_fBeginElevation = payload->elevation;
    else
        m_fEndElevation = payload->elevation;
    Update3D(&m_parentPose);
    return 1;
}

void CParTrack::LowerElevations(const CPose*, double by) {
    // Both ends move by the same amount, with no floor here.
    m_fBeginElevation -= by;
    m_fEndElevation -= by;
}

BOOL CParTrack::GetLowestElevation(double& elevation) const {
    // Always succeeds, giving the lower of the two ends.
    elevation = std::min(m_fBeginElevation, m_fEndElevation);
    return TRUE;
}

void CParTrack::RotateWithPivot(const CPose* pose) {
    // After CPaint's rotation, both ends are lowered by the tool's snap elevation.
    CPaint::RotateWithPivot(pose);
    if (m_pTool != nullptr)
        LowerElevations(pose, m_pTool->m_fSnapElevation);
}

void CParTrack::RotateWithPivotHalfTurn(const CPose* pose) {
    CPaint::RotateWithPivotHalfTurn(pose);
    if (m_pTool != nullptr)
        LowerElevations(pose, m_pTool->m_fSnapElevation);
}

// ---- Ends of an interactive edit ----

int CParTrack::HitTestEndMarker(const CPose* pose) {
    // The begin is tried first, and at most one end is detached per call.
    if (ReattachEnd(pose, 0))
        return 1;
    return ReattachEnd(pose, 1);
}

int CParTrack::ReattachEnd(const CPose* pose, int index) {
    const CDoublePoint end = GetEndPoint(index);
    const CDoublePoint marker = index == 0 ? m_ptBeginMarker : m_ptEndMarker;
    // Only a connected end whose end-to-marker segment is hit is detached. While m_bAttachMark is
    // set, the tool is asked to find in the current group at the end's world point; the joint flag
    // is then cleared and the piece redrawn.
    if (!EndConnected(index) || m_pTool == nullptr || !HitTestSegment(pose, end.x, end.y, marker.x, marker.y))
        return 0;
    m_bAttachMark = 1;
    const CDoublePoint world = EndWorldPoint(pose, index);
    m_pTool->FindInCurrentGroup(world.x, world.y, index);
    // EndConnected gives a reference to the flag itself.
    EndConnected(index) = 0;
    m_bAttachMark = 0;
    Invalidate();
    return 1;
}

int CParTrack::FinishCreate(const CPose* pose, int flag) {
    if (IsInvalid(0))
        return 0;
    const int state = GetEditState();
    // Only edit states 1 and -1 go through CPaint's finishing; any other state redraws and
    // rebuilds the 3D and the bounds here.
    if (state != 1 && state != -1) {
        Invalidate();
        Update3D(pose);
        InvalidateBounds();
        return 1;
    }
    CPaint::FinishCreate(pose, flag);
    return 1;
}

void CParTrack::ApplyStyle(const CPose* pose, CPaint* pattern, int mode) {
    auto* source = dynamic_cast<CParTrack*>(pattern);
    // A track pattern gives its drawing and scale sizes but not its ends, elevations or tunnel. A
    // group gives only its scale, which through SetScale also moves the elevations. DragHandle is
    // called with -1 after CPaint's style.
    if (source != nullptr && IsTrackClass(pattern)) {
        m_nRailLineWidth = source->m_nRailLineWidth;
        m_nTieLineWidth = source->m_nTieLineWidth;
        m_bScaleWithDocument = source->m_bScaleWithDocument;
        m_fGauge = source->m_fGauge;
        m_fTieLength = source->m_fTieLength;
        m_fTieSpacing = source->m_fTieSpacing;
        m_bShowTies = source->m_bShowTies;
        m_bShowAxis = source->m_bShowAxis;
        m_nRailMode = source->m_nRailMode;
        m_crRail = source->m_crRail;
        m_crTie = source->m_crTie;
        m_fTrackSeparation = source->m_fTrackSeparation;
        m_strRoadbedTexture = source->m_strRoadbedTexture;
        m_strTrackTexture = source->m_strTrackTexture;
        m_fRoadbedWidth = source->m_fRoadbedWidth;
        m_fRoadbedHeight = source->m_fRoadbedHeight;
        m_nStyle = source->m_nStyle;
    } else if (pattern != nullptr && pattern->GetClassName() == "CGroup") {
        SetScale(pattern->m_strScale);
    }
    CPaint::ApplyStyle(pose, pattern, mode);
    DragHandle(pose, -1);
}

int CParTrack::ApplyEditStep(CEditStep* step) {
    if (step->m_nKind == kStepCutTrack) {
        // A cut step counts as applied whatever ApplyCutStep returns.
        ApplyCutStep(step);
        return 1;
    }
    if (step->m_nKind == kStepRestoreJointMarkers) {
        // Restores the marker points saved in the step; a step without this payload returns 0.
        const JointMarkersPayload* former = step->GetPayload<JointMarkersPayload>();
        if (former == nullptr)
            return 0;
        m_ptBeginMarker = former->begin;
        m_ptEndMarker = former->end;
        Invalidate();
        return 1;
    }
    return CPaint::ApplyEditStep(step);
}

// ---- Status texts and snapping ----

void CParTrack::UpdateSizeInfo(const CPose* pose) {
    // CPaint's text comes first. Slots 0 and 1 hold the ends, 2 the length, and 10 and 11 the
    // elevations, with y negated when shown.
    CPaint::UpdateSizeInfo(pose);
    if (m_pTool == nullptr)
        return;
    auto pointText = [this, pose](int index) {
        const CDoublePoint world = EndWorldPoint(pose, index);
        return "(" + FormatLengthIn(m_pTool, world.x) + "," + FormatLengthIn(m_pTool, -world.y) + ")";
    };
    CPieceStatusText& status = m_pTool->m_status;
    status.m_strMeasure[0] = pointText(0);
    status.m_strMeasure[1] = pointText(1);
    status.m_strMeasure[2] = FormatLengthIn(m_pTool, m_fLength);
    status.m_strMeasure[10] = FormatLengthIn(m_pTool, m_fBeginElevation);
    status.m_strMeasure[11] = FormatLengthIn(m_pTool, m_fEndElevation);
    status.m_fGrade = m_fLength != 0.0 ? (m_fBeginElevation - m_fEndElevation) / m_fLength * 100.0 : 0.0;
}

// An end's elevation drag keeps the grade label its piece wrote in front of the measures.
void CParTrack::AppendStatusText(CString& text) {
    if (m_pTool == nullptr)
        return;
    const CString measures = HandleMeasures();
    // In drag-handle mode, non-empty text gets "; " and the measures appended; otherwise the
    // measures replace it.
    text = m_pTool->m_toolMode == kToolDragHandle && !text.IsEmpty() ? text + "; " + measures : measures;
}

CString CParTrack::HandleMeasures() {
    CString angle;
    // The rotation last stored in the tool's status, to two decimals, follows the length.
    angle.Format("; %.2f\xB0", m_pTool->m_status.m_fRotation);
    return LengthText(m_fLength) + angle;
}

void CParTrack::NearestEndPoint(double& x, double& y, const CPose* pose) {
    const CDoublePoint begin = EndWorldPoint(pose, 0);
    const CDoublePoint end = EndWorldPoint(pose, 1);
    // SnapOffset is taken for each end and the shorter offset wins; a tie goes to the end.
    const CDoublePoint toBegin = SnapOffset(begin.x, begin.y);
    const CDoublePoint toEnd = SnapOffset(end.x, end.y);
    const bool beginNearer = VectorLength(toBegin.x, toBegin.y) < VectorLength(toEnd.x, toEnd.y);
    x = beginNearer ? toBegin.x : toEnd.x;
    y = beginNearer ? toBegin.y : toEnd.y;
}

void CParTrack::GetSnapPoint(double& vectorX, double& vectorY, const CPose* pose, double x, double y) {
    const CDoublePoint begin = EndWorldPoint(pose, 0);
    const CDoublePoint end = EndWorldPoint(pose, 1);
    // The vector runs from (x, y) to the nearer end; a tie goes to the begin.
    const bool endNearer = VectorLength(end.x - x, end.y - y) < VectorLength(begin.x - x, begin.y - y);
    vectorX = (endNearer ? end.x : begin.x) - x;
    vectorY = (endNearer ? end.y : begin.y) - y;
}

void CParTrack::WorldBoundsOf(const CPose* pose, const CDoublePoint* points, int count, double& minX,
                              double& minY, double& maxX, double& maxY) const {
    // One turn placed for all the points: a curve's bounds place many.
    const CPlacement placement(m_pose, FrameOf(pose));
    // The first point sets all four bounds, so their values before the call do not count; with a
    // count of 0 they stay as passed.
    for (int i = 0; i < count; ++i) {
        const CDoublePoint world = placement.ToWorld(points[i]);
        minX = i == 0 ? world.x : std::min(minX, world.x);
        minY = i == 0 ? world.y : std::min(minY, world.y);
        maxX = i == 0 ? world.x : std::max(maxX, world.x);
        maxY = i == 0 ? world.y : std::max(maxY, world.y);
    }
}

void CParTrack::WorldBoundsOfBox(const CPose* pose, CDoublePoint a, CDoublePoint b, double& minX,
                                 double& minY, double& maxX, double& maxY) const {
    // All four corners go through the placement, since a turned piece can put any corner at an
    // extreme.
    const CDoublePoint corners[4] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
    WorldBoundsOf(pose, corners, 4, minX, minY, maxX, maxY);
}

int CParTrack::RecordOrApply(std::unique_ptr<CEditStep> step, bool record) {
    // Forwards to the free RecordOrApply.
    return ::RecordOrApply(*this, std::move(step), record);
}

double CParTrack::PointDistance(const CDoublePoint& a, const CDoublePoint& b) {
    return VectorLength(a.x - b.x, a.y - b.y);
}

void CParTrack::MirrorPoseAndPoints(double c, double CDoublePoint::*axis) {
    // The pose's coordinate on the axis becomes 2c less itself, the angle becomes a turn less
    // itself, and every point after the first has that coordinate negated. Unlike MirrorArcAlong,
    // the ends are not swapped.
    double& placed = axis == &CDoublePoint::x ? m_pose.x : m_pose.y;
    placed = 2.0 * c - placed;
    m_pose.angle = kFullTurn - m_pose.angle;
    for (int i = 1; i < m_points.GetSize(); ++i) m_points[i].*axis = -(m_points[i].*axis);
}

void CParTrack::ExecuteRescale(double factor, CDoublePoint a, CDoublePoint b) {
    // Without a tool nothing happens; otherwise the payload carries the factor, the saved pose and
    // both points, and the tool executes the step.
    if (m_pTool == nullptr)
        return;
    CEditStep step(kStepRescale, this, 0);
    auto payload = std::make_unique<RescalePayload>();
    payload->factor = factor;
    payload->saved = GetSavedPose();
    payload->ax = a.x;
    payload->ay = a.y;
    payload->bx = b.x;
    payload->by = b.y;
    step.SetPayload(std::move(payload));
    m_pTool->Execute(&step);
}
