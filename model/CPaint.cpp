/*
 * CPaint is the base drawn object of the layout. It holds the drawing attributes, the pose, the
 * world extent, the catalogue texts and the handle points, and it keeps two device rectangles: the
 * selection bounds and the paint bounds. Paint bounds are refreshed on each Invalidate, then
 * reported to CMemberIndex and pushed up into the owning groups. Selection lives in the host's
 * selection list, which IsSelected reads through the host's selection index when there is one.
 * Edits arrive as CEditStep objects through ApplyEditStep, and many virtuals here do nothing or
 * answer zero, so derived shapes fill in only what they need.
 */
#include "model/CPaint.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

#include "model/CEditStep.h"
#include "model/CGroup.h"
#include "model/CMemberIndex.h"
#include "model/CSelectionIndex.h"
#include "model/CSelectionOrder.h"
#include "model/CTool.h"
#include "model/CToolHost.h"
#include "model/CatalogueDefaults.h"
#include "model/Geometry.h"
#include "model/PatternFile.h"
#include "model/Units.h"
#include "platform/r3d/Clump.h"

IMPLEMENT_SERIAL(CPaint, CObject, 1)

namespace {

// A selection leaves the shape as it was, and a former state put back brings the measures it
// was kept with.
bool ChangesShape(int kind) {
    return kind == kStepRescale || kind == kStepChangeGeometry ||
           (kind >= kStepShapeFirst && kind <= kStepShapeLast);
}

// Plain linear comparison of the name with each candidate; an empty candidate list answers false.
bool IsOneOf(const CString& name, std::initializer_list<const char*> names) {
    for (const char* candidate : names)
        if (name == candidate)
            return true;
    return false;
}

}  // namespace

// Delegates to the copy-target constructor for the zeroed attributes, then adds what a fresh
// object needs but a copy target would have overwritten at once by CopyFrom: the catalogue texts
// and the default scale name.
CPaint::CPaint() : CPaint(ToBeCopied{}) {
    InitCatalogueTexts();
    m_strScale = ScaleName(kDefaultScaleIndex);
}

// Leaves the catalogue texts and scale unset, because CopyFrom assigns them; the object starts
// with no tool, unselected, hatched cross brush, zero pen and fill off.
CPaint::CPaint(ToBeCopied) {
    Init();
    m_pTool = nullptr;
    m_bSelected = 0;
    m_brush = BrushRecord{kBrushHatched, 0, kHatchCross};
    m_pen = PenRecord{0, 0, 0, 0};
    m_bFillOn = 0;
    m_bPatternOn = 0;
    m_crFill = 0;
}

// A null tool leaves the default attributes from Init. The host's default scale index is used only
// when it lies in [0, kScaleCount); any other value keeps kDefaultScaleIndex.
CPaint::CPaint(int selected, CTool* tool, double x, double y) {
    Init();
    InitCatalogueTexts();
    m_bSelected = selected;
    m_pTool = tool;
    PlaceOrigin(x, y);
    m_strScale = ScaleName(kDefaultScaleIndex);
    if (tool == nullptr)
        return;
    m_pen = tool->m_penDefault;
    m_brush = tool->m_brushDefault;
    m_bFillOn = tool->m_bFillOnDefault;
    m_bPatternOn = tool->m_bPatternOnDefault;
    m_crFill = tool->m_crFillDefault;
    if (tool->m_pHost == nullptr)
        return;
    const int scale = tool->m_pHost->GetDefaultScaleIndex();
    if (scale >= 0 && scale < kScaleCount)
        m_strScale = ScaleName(scale);
}

// Edit state starts at -1, quantity at 1 and scaling with the document on; both bounds rectangles
// start empty, so nothing is invalidated or filed until bounds are worked out.
void CPaint::Init() {
    m_rcBounds.SetEmpty();
    m_rcPaintBounds.SetEmpty();
    m_nDrawState = 0;
    m_nFrameStyle = 0;
    m_nFrameWidth = 1;
    m_crFrame = 0;
    m_bChanged = 0;
    m_pPatternBitmap.reset();
    m_nLayer = 0;
    m_bLocked = 0;
    m_nPatternKind = 0;
    m_hModel = nullptr;
    m_bConformed = 0;
    SetEditState(-1);
    m_nArrowStyle = 1;
    m_nArrowLength = 1;
    m_nArrowWidth = 1;
    m_fPrice = 0.0;
    m_bShowInReport = 0;
    m_fQuantity = 1.0;
    m_bScaleWithDocument = 1;
    m_strPatternFile.Empty();
}

void CPaint::InitCatalogueTexts() {
    m_strCategory = DefaultCategory();
    m_strManufacturer = DefaultManufacturer();
    m_strType = DefaultType();
    m_strPartNo = DefaultPartNumber();
}

// Points are released before the tool is told, and only a tool that is set hears of the object's
// end.
CPaint::~CPaint() {
    ReleasePointBlock();
    if (m_pTool != nullptr)
        m_pTool->ForgetObject(this);
}

void CPaint::ReleasePointBlock() {
    m_points.RemoveAll();
}

void CPaint::PlaceOrigin(double x, double y) {
    m_pose.x = x;
    m_pose.y = y;
}

void CPaint::AssertValid() const {}

void CPaint::Dump(CDumpContext&) const {}

// The undo step removes the object, so undoing a creation takes it back out of the layout; without
// a tool nothing is recorded.
void CPaint::SaveUndoCopy(int) {
    // The new object stays in the layout: undo takes it out again.
    if (m_pTool == nullptr)
        return;
    m_pTool->PushUndo(new CEditStep(kStepRemoveObject, this, 0));
}

CPaint* CPaint::Find3DMember() {
    return nullptr;
}

void CPaint::RecreateResources(int recreate) {
    if (recreate)
        ReloadPattern();
    else
        m_pPatternBitmap.reset();
}

// The bitmap is reset before the load so that a failed load cannot leave the previous pattern in
// place.
void CPaint::ReloadPattern() {
    m_pPatternBitmap.reset();
    // An object whose pattern cannot be read is drawn without one, not with a blank one.
    if (!LoadPatternFile(m_strPatternFile, m_pPatternBitmap, 0))
        m_pPatternBitmap.reset();
}

// A new placement in the layout measures anew what depends on where the object lies.
void CPaint::SetParentPose(const CPose* pose) {
    // A null pose stands for the default pose. MeasureShape runs only when the placement really
    // differs, so setting the same parent pose again costs nothing.
    const CPose parent = pose != nullptr ? *pose : CPose();
    const bool moved = !parent.SameAs(m_parentPose);
    m_parentPose = parent;
    if (moved)
        MeasureShape();
}

void CPaint::SetOwnerGroup(CGroup* group) {
    m_pOwnerGroup = group;
}

int CPaint::ApplyShapeStep(CEditStep*) {
    return 0;
}

int CPaint::HitTestEnd(const CPose*, double, double, int) {
    return -1;
}

// Splits drawing into two passes by selection; the pass that skips the object answers 0.
int CPaint::DrawIfSelected(const CPose* parent) {
    return IsSelected() ? Draw(parent) : 0;
}

int CPaint::DrawIfUnselected(const CPose* parent) {
    return IsSelected() ? 0 : Draw(parent);
}

// Base objects answer true, taking their drawing to stay inside their paint bounds and to follow
// the selection.
bool CPaint::DrawsByBoundsAndSelection() const {
    return true;
}

void CPaint::ResetDrawState() {
    m_nDrawState = 0;
}

// The margin leaves room for handles: with a handle size of 3.6, truncated to 3, a selected object
// gets 21 device units around its extent and an unselected one 3.
void CPaint::RecalcBounds() {
    if (m_pTool == nullptr)
        return;
    const int handle = static_cast<int>(m_pTool->m_fHandleSize);
    const int margin = IsSelected() ? 7 * handle : handle;
    m_rcBounds = ExtentToDevice();
    m_rcBounds.Inflate(margin);
    m_boundsArea = ExtentArea(margin);
}

// The stored area is invalidated first, while it still holds the old place; only then are both
// rectangles emptied.
void CPaint::InvalidateBounds() {
    if (m_pTool == nullptr)
        return;
    m_pTool->InvalidateArea(m_boundsArea);
    m_rcBounds.SetEmpty();
    m_boundsArea.SetEmpty();
}

// Here the handle size is multiplied before truncating: 3.6 gives a selected margin of 25 and an
// unselected one of 3. The order matters: fixed-size parts must be united into the paint bounds
// before the index is told and before the owners are widened, so both see the final rectangle.
void CPaint::RecalcDeviceBounds() {
    if (m_pTool == nullptr)
        return;
    const double handle = m_pTool->m_fHandleSize;
    const int margin = IsSelected() ? static_cast<int>(handle * 7.0) : static_cast<int>(handle);
    m_rcPaintBounds = ExtentToDevice();
    m_rcPaintBounds.Inflate(margin);
    m_paintArea = ExtentArea(margin);
    HangFixedSizeParts();
    m_pTool->NoteMargin(m_paintArea.Margin());
    CMemberIndex::NoteBoundsChanged(this);
    WidenOwnersPaintBounds();
}

// The groups holding the object are filed by paint bounds that must hold its own. Each holds its
// members' already, so the walk up ends at the first that holds them.
void CPaint::WidenOwnersPaintBounds() const {
    // The walk stops below the outermost group, whose own owner is null, so that group is never
    // widened here. An owner already holding the rectangle ends the walk, because its owners hold
    // its bounds too.
    for (CGroup* owner = m_pOwnerGroup; owner != nullptr && owner->m_pOwnerGroup != nullptr;
         owner = owner->m_pOwnerGroup) {
        if (owner->m_rcPaintBounds.Holds(m_rcPaintBounds))
            return;
        owner->m_rcPaintBounds.Unite(m_rcPaintBounds);
        // Each widened group is reported so the index holding it reads its new bounds.
        CMemberIndex::NoteBoundsChanged(owner);
    }
}

// The reach is the farthest box edge from the anchor point: a point at (100, 50) with box {90, 45,
// 130, 52} gives max(10, 5, 30, 2) = 30, so the world area hangs 30 device units from the anchor.
void CPaint::HangFixedSizePart(const CDoublePoint& world, const CPoint& device, const DeviceRect& box) {
    m_rcPaintBounds.Unite(box);
    const int reach =
        std::max({device.x - box.left, device.y - box.top, box.right - device.x, box.bottom - device.y});
    m_paintArea.HangFrom(world.x, world.y, reach);
}

// The mapping must be set on the tool, since it is read without a null check.
DeviceRect CPaint::ExtentToDevice() const {
    // Asked for several times over for each object a command changes: the mapping is read once.
    const CViewMapping mapping = m_pTool->Mapping();
    // The maxima go into the first corner and the minima into the second; Normalize then orders
    // each pair, so a mapping that flips an axis still yields a proper rectangle.
    DeviceRect rect{mapping.ToDevice(m_fMaxX), mapping.ToDevice(m_fMaxY), mapping.ToDevice(m_fMinX),
                    mapping.ToDevice(m_fMinY)};
    rect.Normalize();
    return rect;
}

CLayoutArea CPaint::ExtentArea(int margin) const {
    return CLayoutArea(m_fMinX, m_fMinY, m_fMaxX, m_fMaxY, margin);
}

// kNone in both outputs tells the caller this object offers no snap point.
void CPaint::GetSnapPoint(double& vectorX, double& vectorY, const CPose*, double, double) {
    vectorX = kNone;
    vectorY = kNone;
}

void CPaint::AppendStatusText(CString&) {}

void CPaint::NearestEndPoint(double& x, double& y, const CPose*) {
    x = kNone;
    y = kNone;
}

CString CPaint::GetCategory() {
    return m_strCategory;
}

CString CPaint::GetManufacturer() {
    return m_strManufacturer;
}

CString CPaint::GetScale() {
    return m_strScale;
}

CString CPaint::GetType() {
    return m_strType;
}

CString CPaint::GetName() {
    return m_strName;
}

CString CPaint::GetPartNo() {
    return m_strPartNo;
}

double CPaint::GetReportPrice(int) {
    return m_bShowInReport ? m_fPrice : 0.0;
}

double CPaint::GetQuantity() {
    return m_fQuantity;
}

// Line breaks in the note become two spaces, so the note reads as a single line.
CString CPaint::GetNoteText() {
    CString text = m_strNote;
    text.Replace("\r\n", "  ");
    return text;
}

// The shape depends on the scale name, so each change of scale rebuilds it.
void CPaint::SetScale(const CString& scale) {
    m_strScale = scale;
    RebuildShape();
}

// Returns the former tool so the caller can put it back.
CTool* CPaint::SetTool(CTool* tool) {
    CTool* previous = m_pTool;
    m_pTool = tool;
    return previous;
}

void CPaint::SetEditState(int state) {
    m_nEditState = state;
}

int CPaint::GetEditState() {
    return m_nEditState;
}

void CPaint::ComputeExtent(const CPose* pose) {
    GetBounds(pose, m_fMinX, m_fMinY, m_fMaxX, m_fMaxY);
}

void CPaint::ComputeExtentUnmarked(const CPose* pose) {
    ComputeExtent(pose);
}

void CPaint::OnZoomChanged(int) {}

void CPaint::EnterEdit() {}

// m_bSelected is not consulted: the host's selection list decides. With a selection index the
// lookup goes through it; otherwise the list is walked. No tool or no host means unselected.
int CPaint::IsSelected() {
    if (m_pTool == nullptr || m_pTool->m_pHost == nullptr)
        return 0;
    if (CSelectionIndex* index = m_pTool->m_pHost->GetSelectionIndex())
        return index->Holds(m_pTool->m_pHost->GetSelection(), this) ? 1 : 0;
    for (CPaint* object : m_pTool->m_pHost->GetSelection())
        if (object == this)
            return 1;
    return 0;
}

// The deselect step is pushed only when recording is asked for, the select step really took effect
// and a tool is set, so a refused selection leaves no undo entry.
void CPaint::SelectWithUndo(int record, int groupStart) {
    if (IsSelected())
        return;
    CEditStep step(kStepSelect, this, 1);
    if (ApplyEditStep(&step) && record && m_pTool != nullptr)
        m_pTool->PushUndo(new CEditStep(kStepDeselect, this, groupStart));
}

CString CPaint::GetClassName() {
    return CString(GetRuntimeClass()->m_lpszClassName);
}

// A nonzero mode skips changed objects and mode 0 skips selected ones; only the rest are probed.
int CPaint::ProbeConnection(const CPose* pose, int mode) {
    if (mode ? m_bChanged != 0 : IsSelected() != 0)
        return 0;
    return MatchProbe(pose, mode);
}

int CPaint::MatchProbe(const CPose*, int) {
    return 0;
}

int CPaint::FindConnection(const CPose*) {
    return 0;
}

void CPaint::UpdateConnections(const CPose*, int) {}

int CPaint::ReleaseEndAt(double, double, int) {
    return 0;
}

int CPaint::MatchEndAt(const CPose*, double, double, double, double, int&) {
    return 0;
}

int CPaint::JoinEndAt(const CPose*, double, double, double, int, double) {
    return 0;
}

int CPaint::SnapEndAt(const CPose*, double, double, double&, int&, int) {
    return 0;
}

void CPaint::SetChanged(int changed) {
    if (changed == 0)
        m_bChanged = 0;
}

int CPaint::TestConnection(const CPose*, void*, int) {
    return 0;
}

void CPaint::LowerElevations(const CPose*, double) {}

BOOL CPaint::GetLowestElevation(double&) const {
    return FALSE;
}

int CPaint::ChangeEndElevation(int, double, int, int) {
    return 0;
}

int CPaint::ApplyElevationStep(CEditStep*) {
    return 0;
}

int CPaint::DissolveInto(CGroup*) {
    return 0;
}

void CPaint::RecalcFrame() {}

void CPaint::RecalcFrames() {}

void CPaint::GetFrameBounds(const CPose* pose, double& minX, double& minY, double& maxX, double& maxY) {
    GetBounds(pose, minX, minY, maxX, maxY);
}

// The object's own pose is swapped for the identity during the call, so the outline comes out in
// the object's own frame; it is put back before returning.
bool CPaint::GetFrameOutline(std::vector<CDoublePoint>& points) {
    const CPose own = m_pose;
    m_pose = CPose();
    const CPose identity;
    // NaN marks an output that GetFrameBounds left unwritten. When all four stay NaN, as with the
    // empty base GetBounds, the outline is empty, yet the answer is still true.
    constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();
    double minX = kUnset, minY = kUnset, maxX = kUnset, maxY = kUnset;
    GetFrameBounds(&identity, minX, minY, maxX, maxY);
    m_pose = own;
    points.clear();
    if (!(std::isnan(minX) && std::isnan(minY) && std::isnan(maxX) && std::isnan(maxY)))
        points = {{minX, minY}, {maxX, minY}, {maxX, maxY}, {minX, maxY}};
    return true;
}

bool CPaint::GetOffsetFrameOutlines(std::vector<COffsetOutline>&) {
    return false;
}

void CPaint::GetBounds(const CPose*, double&, double&, double&, double&) {}

void CPaint::MoveOriginTo(const double*) {}

// Answers false only when the object was not selected; a deselect that is applied but not recorded
// still answers true.
bool CPaint::DeselectWithUndo(int record, int groupStart) {
    if (!IsSelected())
        return false;
    // The position must be read before the step runs, because afterwards the object is no longer
    // in the selection.
    const int position = SelectionPosition();
    CEditStep step(kStepDeselect, this, 1);
    if (!ApplyEditStep(&step) || !record || m_pTool == nullptr)
        return true;
    // The undo step carries the former position, so undoing puts the object back at the same place
    // in the selection through SelectAt.
    auto reselect = std::make_unique<CEditStep>(kStepSelect, this, groupStart);
    auto payload = std::make_unique<SelectionPayload>();
    payload->position = position;
    reselect->SetPayload(std::move(payload));
    m_pTool->PushUndo(reselect.release());
    return true;
}

// A known position from the selection order wins; otherwise the object's index in the list is
// counted. No tool, no host, or an object not found all give 0.
int CPaint::SelectionPosition() {
    if (m_pTool == nullptr || m_pTool->m_pHost == nullptr)
        return 0;
    if (const CSelectionOrder* order = m_pTool->m_pSelectionOrder; order != nullptr)
        if (const int known = order->PositionOf(this); known >= 0)
            return known;
    int position = 0;
    for (CPaint* object : m_pTool->m_pHost->GetSelection()) {
        if (object == this)
            return position;
        ++position;
    }
    return 0;
}

void CPaint::ReleaseData() {
    ReleasePointBlock();
}

void CPaint::CopyFrom(CPaint* other) {
    m_strCategory = other->m_strCategory;
    m_strManufacturer = other->m_strManufacturer;
    m_strType = other->m_strType;
    m_strName = other->m_strName;
    m_strScale = other->m_strScale;
    m_strPartNo = other->m_strPartNo;
    m_fPrice = other->m_fPrice;
    m_bShowInReport = other->m_bShowInReport;
    m_strNote = other->m_strNote;
    m_bScaleWithDocument = other->m_bScaleWithDocument;
    // A copy always starts unselected; the caller restores the flag when the selection is to
    // survive.
    m_bSelected = 0;
    m_pose = other->m_pose;
    m_parentPose = other->m_parentPose;
    m_savedPose = other->m_savedPose;
    // An object stays in the group that holds it whatever state it takes on; only a fresh copy,
    // in no group yet, starts in its original's.
    if (m_pOwnerGroup == nullptr)
        m_pOwnerGroup = other->m_pOwnerGroup;
    m_pTool = other->m_pTool;
    m_nLayer = other->m_nLayer;
    m_bLocked = other->m_bLocked;
    m_fCornerX1 = other->m_fCornerX1;
    m_fCornerY1 = other->m_fCornerY1;
    m_fCornerX2 = other->m_fCornerX2;
    m_fCornerY2 = other->m_fCornerY2;
    m_fMinX = other->m_fMinX;
    m_fMinY = other->m_fMinY;
    m_fMaxX = other->m_fMaxX;
    m_fMaxY = other->m_fMaxY;
    m_bFillOn = other->m_bFillOn;
    m_crFill = other->m_crFill;
    m_bPatternOn = other->m_bPatternOn;
    m_nPatternKind = other->m_nPatternKind;
    m_brush = other->m_brush;
    m_pen = other->m_pen;
    m_nArrowStyle = other->m_nArrowStyle;
    m_nArrowLength = other->m_nArrowLength;
    m_nArrowWidth = other->m_nArrowWidth;
    m_nFrameStyle = other->m_nFrameStyle;
    m_nFrameWidth = other->m_nFrameWidth;
    m_crFrame = other->m_crFrame;
    m_strPatternFile = other->m_strPatternFile;
    // The pattern file name has just been copied, so the bitmap is loaded from it instead of being
    // shared with the other object.
    RecreateResources(1);
    m_points.Copy(other->m_points);
    m_shownRotationHandle = other->m_shownRotationHandle;
}

// The copy is built with the full default constructor, then overwritten by CopyFrom, and the
// caller receives the new object.
CPaint* CPaint::Clone() {
    CPaint* copy = new CPaint;
    copy->CopyFrom(this);
    return copy;
}

void CPaint::SavePose() {
    m_savedPose = m_pose;
}

void CPaint::DrawControlPolygon(const CPose*) {}

// The target point and handle travel in the step's payload; RecordOrApply either records the step
// or applies it, according to the record flag.
int CPaint::ChangeGeometry(double x, double y, int handle, int, int record, int groupStart) {
    auto step = std::make_unique<CEditStep>(kStepChangeGeometry, this, groupStart);
    auto payload = std::make_unique<GeometryPayload>();
    payload->x = x;
    payload->y = y;
    payload->handle = handle;
    step->SetPayload(std::move(payload));
    return RecordOrApply(*this, std::move(step), record != 0);
}

CPaint* CPaint::HitTest() {
    if (m_pTool == nullptr || !m_pTool->IsLayerVisible(m_nLayer))
        return nullptr;
    const DeviceRect& band = m_pTool->m_rcRubberBand;
    // Any nonzero rubber band counts as a hit for a visible object: the band is taken to have been
    // tested already.
    if (band.left != 0 || band.top != 0 || band.right != 0 || band.bottom != 0)
        return this;
    DeviceRect extent{TruncateCoordinate(m_fMinX), TruncateCoordinate(m_fMinY), TruncateCoordinate(m_fMaxX),
                      TruncateCoordinate(m_fMaxY)};
    extent.Normalize();
    extent.Inflate(TruncateCoordinate(m_pTool->GetHandleTolerance()));
    const int x = TruncateCoordinate(m_pTool->m_fCurrentX);
    const int y = TruncateCoordinate(m_pTool->m_fCurrentY);
    // The test is half-open on the inflated extent: with an extent from 10 to 20 and a tolerance
    // of 2, x is inside for 8 through 21.
    const bool inside = x >= extent.left && x < extent.right && y >= extent.top && y < extent.bottom;
    return inside ? this : nullptr;
}

int CPaint::HitTestRect(int left, int top, int right, int bottom) {
    if (m_pTool == nullptr)
        return 0;
    // The band is set only for the HitTest call and then restored, so the tool's own rubber band
    // is left as it was.
    const DeviceRect saved = m_pTool->m_rcRubberBand;
    m_pTool->m_rcRubberBand = DeviceRect{left, top, right, bottom};
    const int hit = HitTest() != nullptr ? 1 : 0;
    m_pTool->m_rcRubberBand = saved;
    return hit;
}

int CPaint::HitTestEndMarker(const CPose*) {
    return 0;
}

void CPaint::TrackCreate(const CPose*, int) {
    Invalidate();
    RecalcBounds();
}

void CPaint::DragHandle(const CPose* pose, int) {
    GetBounds(pose, m_fMinX, m_fMinY, m_fMaxX, m_fMaxY);
    Invalidate();
}

int CPaint::FinishCreate(const CPose* pose, int) {
    Invalidate();
    InvalidateBounds();
    Update3D(pose);
    if (m_pTool != nullptr) {
        // Caps Lock on, or drag-handle mode, sends the tool back to the selector once creation
        // ends.
        const bool capsLock = (m_pTool->m_keyState[kCapsLockKey] & 1) != 0;
        if (capsLock || m_pTool->m_toolMode == kToolDragHandle)
            m_pTool->m_toolMode.Set(kToolSelector);
    }
    // Creation fails (0) when the pose holds a NaN.
    return IsInvalid(0) ? 0 : 1;
}

int CPaint::Rescale(CEditStep*) {
    return 0;
}

int CPaint::Edit3DProperties(int) {
    return 0;
}

// Invalidating before and after the copy repaints both the area left and the area taken; a step
// without a saved object answers 0 and changes nothing.
int CPaint::RestoreFromUndo(CEditStep* step) {
    ObjectCopyPayload* saved = step->GetPayload<ObjectCopyPayload>();
    if (saved == nullptr || saved->object == nullptr)
        return 0;
    Invalidate();
    CopyFrom(saved->object);
    ComputeExtent(nullptr);
    Update3D(&m_parentPose);
    Invalidate();
    return 1;
}

void CPaint::MeasureShape() {}

void CPaint::Invalidate() {
    if (m_pTool == nullptr)
        return;
    // Paint bounds are refreshed first, so the invalidated area is the current one and the index
    // is told of it.
    RecalcDeviceBounds();
    m_pTool->InvalidateArea(m_paintArea);
}

int CPaint::ApplyEditStep(CEditStep* step) {
    // MeasureShape follows only a step that was applied and that changes the shape.
    const int done = ApplyStepOfKind(step);
    if (done != 0 && ChangesShape(step->m_nKind))
        MeasureShape();
    return done;
}

int CPaint::ApplyStepOfKind(CEditStep* step) {
    switch (step->m_nKind) {
        case kStepSelect:
            if (const SelectionPayload* place = step->GetPayload<SelectionPayload>())
                SelectAt(place->position);
            else
                Select();
            // An object on a locked layer refuses the selection.
            return IsSelected() ? 1 : 0;
        case kStepDeselect:
            Deselect();
            return 1;
        case kStepRescale:
            return Rescale(step);
        case kStepChangeGeometry:
            return UpdateGeometry(step);
        case kStepSetHeight:
            return ApplyHeightStep(step);
        case kStepTrackEndElevation:
            return ApplyElevationStep(step);
        case kStepRestoreProperties:
        case kStepRestoreSelectionProperties:
        case kStepRestoreAllProperties:
            return RestoreProperties(step);
        default:
            break;
    }
    // Steps in the shape range that no case above handles go to ApplyShapeStep; any other kind
    // answers 0.
    if (step->m_nKind >= kStepShapeFirst && step->m_nKind <= kStepShapeLast)
        return ApplyShapeStep(step);
    return 0;
}

int CPaint::RestoreProperties(CEditStep* step) {
    ObjectCopyPayload* saved = step->GetPayload<ObjectCopyPayload>();
    if (saved == nullptr || saved->object == nullptr)
        return 0;
    RestoreFormerState(saved->object);
    return 1;
}

void CPaint::RestoreFormerState(CPaint* former) {
    ComputeExtent(nullptr);
    Invalidate();
    // A properties result replaces the whole object (CopyFrom), so undo puts all of it back.
    const int selected = m_bSelected;
    CopyFrom(former);
    m_bSelected = selected;
    RebuildShape();
    // The rebuild puts the handles where a fresh shape has them, which a turn or mirror of
    // the object's group may have left elsewhere: they go back where they were.
    m_points.Copy(former->m_points);
    ComputeExtent(nullptr);
    Invalidate();
    // The status text is refreshed with the restored name.
    UpdateSizeInfo(nullptr);
}

void CPaint::UpdateSizeInfo(const CPose*) {
    if (m_pTool == nullptr)
        return;
    m_pTool->m_strStatusText = m_strName;
    m_pTool->m_bStatusRefresh = 1;
}

// The object is invalid when x, y or the angle of its pose is NaN.
int CPaint::IsInvalid(int) {
    return std::isnan(m_pose.x) || std::isnan(m_pose.y) || std::isnan(m_pose.angle) ? 1 : 0;
}

void CPaint::SetLayer(int layer) {
    m_nLayer = layer;
}

void CPaint::CutAtToolPoint() {}

void CPaint::RebuildShape() {}

void CPaint::PlaceOnBase() {}

int CPaint::SetHeight(int index, double value, int, int record, int groupStart) {
    // Heights apply only to the listed class names; any other class answers 0 without recording a
    // step.
    if (!IsOneOf(GetClassName(), {"CArcTrack", "CCircTrack", "CSplineTrack", "CTrack", "C3D", "CSprite"}))
        return 0;
    // Only indexes 0, 1 and 2 are accepted.
    if (index < 0 || index > 2)
        return 0;
    auto step = std::make_unique<CEditStep>(kStepSetHeight, this, groupStart);
    auto payload = std::make_unique<HeightPayload>();
    payload->index = index;
    payload->value = value;
    step->SetPayload(std::move(payload));
    return RecordOrApply(*this, std::move(step), record != 0);
}

int CPaint::ApplyHeightStep(CEditStep*) {
    return 0;
}

void CPaint::ConformToTerrain(int) {}

void CPaint::DetachFromTerrain() {}

CTrackEndSource* CPaint::TrackEndSource() {
    return nullptr;
}

CTerrainSurface* CPaint::TerrainSurface() {
    return nullptr;
}

void CPaint::Select() {
    SelectAt(0);
}

void CPaint::SelectAt(int position) {
    // Already selected, or no tool or host, means nothing is done; an object on a locked layer
    // stays unselected as well.
    if (IsSelected() || m_pTool == nullptr || m_pTool->m_pHost == nullptr)
        return;
    if (m_pTool->m_pHost->IsLayerLocked(m_nLayer))
        return;
    m_bSelected = 1;
    CPaintList& selection = m_pTool->m_pHost->GetSelection();
    // Walked from the nearer end: the Undo of a Delete puts each object back near one of them.
    const auto count = static_cast<std::ptrdiff_t>(selection.size());
    // The position is clamped to [0, count]: with 5 selected objects, position -3 inserts at the
    // front, and position 4 is reached as one step back from the end.
    const std::ptrdiff_t place = std::clamp<std::ptrdiff_t>(position, 0, count);
    auto at =
        place <= count / 2 ? std::next(selection.begin(), place) : std::prev(selection.end(), count - place);
    // insert returns the iterator to the new element, which the selection index needs in order to
    // file it.
    at = selection.insert(at, this);
    if (CSelectionIndex* index = m_pTool->m_pHost->GetSelectionIndex())
        index->Inserted(selection, at);
    if (m_pTool->m_pSelectionOrder != nullptr)
        m_pTool->m_pSelectionOrder->Added();
    // Bounds are worked out again after the insertion, because the selected margin is larger than
    // the unselected one.
    RecalcBounds();
    Invalidate();
}

void CPaint::Deselect() {
    m_rcBounds.SetEmpty();
    m_boundsArea.SetEmpty();
    // Invalidate runs while the host list still holds the object, so the repainted area uses the
    // selected margin and covers the handles being removed.
    Invalidate();
    m_bSelected = 0;
    if (m_pTool != nullptr && m_pTool->m_pHost != nullptr)
        m_pTool->RemoveFromSelection(this);
}
