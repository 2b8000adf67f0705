/*
 * Records edit steps in an undo list with the newest at the front, each with a rising serial. A
 * set group-start flag marks the oldest step of a group, and Undo runs from the front through the
 * first flagged step. Saved state is tracked by comparing the head's serial, or m_nBottomSerial
 * when the list is empty, with m_nSavedSerial. Freeing is batched: while m_pFreedObjects points at
 * a set, ForgetObject only collects into it, and the owner of that set sweeps the list once for
 * all of them. Track connections are refreshed near followed changes when m_trackEndFollower
 * catches up, otherwise over m_trackEnds rebuilt from the root group.
 */
#include "model/CTool.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include "model/CConnectionPass.h"
#include "model/CEditStep.h"
#include "model/CGroup.h"
#include "model/CMissingFileReport.h"
#include "model/CPaint.h"
#include "model/CParallelTrackPreview.h"
#include "model/CSelectionIndex.h"
#include "model/CSelectionOrder.h"
#include "model/CToolHost.h"
#include "model/CTrackEndSource.h"
#include "model/CTrackTools.h"
#include "model/Geometry.h"
#include "model/ObjectFactory.h"
#include "platform/win/CommandInProgress.h"

IMPLEMENT_SERIAL(CTool, CObject, 1)

namespace {

constexpr UINT kKeyLeft = 37;
constexpr UINT kKeyDown = 40;

// Undo refreshes the frame of the group that holds the step's object after these kinds.
bool RefreshesGroupFrame(int kind) {
    return (kind >= kStepRescale && kind <= 6) || kind == kStepPaste || kind == kStepReinsertObject ||
           (kind >= 41 && kind <= 43);
}

}  // namespace

// Starts with equal preview colours, the default pen and a solid white brush, every layer shown
// and unlocked, and selector mode.
CTool::CTool() : m_crPreview1(RGB(0, 200, 200)), m_crPreview2(RGB(0, 200, 200)) {
    m_penDefault = PenRecord{0, 1, 0, 0};
    m_brushDefault = BrushRecord{kBrushSolid, 0xFFFFFF, 0};
    std::fill(std::begin(m_bLayerShown), std::end(m_bLayerShown), 1);
    std::fill(std::begin(m_bLayerLocked), std::end(m_bLayerLocked), 0);
    m_toolMode.Set(kToolSelector);
    m_toolMode.m_pOwner = this;
}

// The undo steps move into a local and are destroyed when the body ends, after the host and
// default-track pointers are cleared.
CTool::~CTool() {
    m_pHost = nullptr;
    m_pDefaultTrack = nullptr;
    m_pOwnedDefaultTrack.reset();
    std::deque<UndoEntry> steps = std::move(m_undoList);
    m_undoList.clear();
}

// ---- Undo list ----

CEditStep* CTool::GetUndoStep(int index) const {
    // A negative or past-the-end index gives null; index 0 is the newest step.
    if (index < 0 || index >= GetUndoCount())
        return nullptr;
    return m_undoList[static_cast<size_t>(index)].step.get();
}

void CTool::PushUndo(CEditStep* step) {
    // Takes ownership of the step.
    std::unique_ptr<CEditStep> owned(step);
    if (m_pHost != nullptr)
        m_pHost->SetModifiedFlag(TRUE);
    // The follower sees the step as recorded before the step is stored.
    FollowStep(owned.get(), true);
    // The caller's group-start request stands only when no gesture or command owns the push.
    // Otherwise the first push of each owner starts a group.
    owned->m_bGroupStart = GroupStartOfPush(owned->m_bGroupStart);
    const int kind = owned->m_nKind;
    // Placed and reinserted objects get RecreateResources(0) here and RecreateResources(1) after
    // being undone, in AfterUndoStep.
    if (owned->m_pObject != nullptr && (kind == kStepPlaceNewObject || kind == kStepReinsertObject))
        owned->m_pObject->RecreateResources(0);
    // A step that starts a group parts the list: the groups below it may go now.
    if (owned->m_bGroupStart)
        m_bOneUndoGroup = false;
    // Each push gets the next serial, so serials fall from front to back.
    m_undoList.push_front(UndoEntry{std::move(owned), ++m_nLastSerial});
    // Trimming runs after the push, so the new step belongs to the head group that always stays.
    DropOldestGroupsPastLimit();
}

// The checks go in priority order. First a gesture being ended, then an outermost host command,
// then an engine command bracket, then an open gesture. If none applies, the default owner is
// returned.
CTool::UndoGroupOwner CTool::PresentUndoGroupOwner() const {
    // A command that comes in the middle of a gesture ends it first: what the release records
    // belongs to the gesture.
    if (m_bGestureOpen && m_bGestureEnding)
        return {UndoGroupOwner::Gesture, m_nGestureCount};
    if (const unsigned long command = CommandInProgress::Outermost())
        return {UndoGroupOwner::Command, command};
    if (m_nUndoCommandDepth > 0)
        return {UndoGroupOwner::EngineCommand, m_nUndoCommandCount};
    if (m_bGestureOpen)
        return {UndoGroupOwner::Gesture, m_nGestureCount};
    return {};
}

// Example: three pushes inside one command give 1, 0, 0, and a push under a different owner then
// gets 1. With no owner the asked value passes through, and the last owner becomes none, so the
// next owned push counts as first. Inside a gesture, later pushes keep the asked value unless a
// handle is being dragged, when they get 0.
int CTool::GroupStartOfPush(int asked) {
    const UndoGroupOwner owner = PresentUndoGroupOwner();
    const bool first = !(owner == m_lastPushOwner);
    m_lastPushOwner = owner;
    switch (owner.kind) {
        case UndoGroupOwner::None:
            return asked;
        case UndoGroupOwner::Gesture:
            if (!first && !DragsHandle())
                return asked;
            break;
        default:
            break;
    }
    return first ? 1 : 0;
}

void CTool::BeginUndoCommand() {
    // Nested brackets share one owner. Only the outermost Begin bumps m_nUndoCommandCount, so
    // every push until the matching End compares equal.
    if (m_nUndoCommandDepth++ == 0)
        ++m_nUndoCommandCount;
}

void CTool::EndUndoCommand() {
    // Must pair with BeginUndoCommand; the engine command stops owning pushes when the depth
    // returns to zero.
    --m_nUndoCommandDepth;
}

// Counts from the back, the oldest step, toward the front through steps without a group start.
// Example: front-to-back flags 0, 1, 0, 0, 1 give 3: the back step and the two zeros newer than
// it.
size_t CTool::OldestGroupSize() const {
    const size_t count = m_undoList.size();
    size_t size = 1;
    while (size < count && m_undoList[count - 1 - size].step->m_bGroupStart == 0) ++size;
    return size;
}

// Only whole groups go, the oldest first: a part of one would undo half a command. The group
// at the head, which the command being recorded may still be adding to, always stays.
void CTool::DropOldestGroupsPastLimit() {
    std::vector<std::unique_ptr<CEditStep>> dropped;
    while (GetUndoCount() > m_nUndoLimit && !m_bOneUndoGroup) {
        const size_t oldest = OldestGroupSize();
        // If the oldest group is the whole list, it is the head group. The flag stops later pushes
        // from rescanning until PushUndo sees a new group start.
        if (oldest == m_undoList.size()) {
            m_bOneUndoGroup = true;
            break;
        }
        for (size_t i = 0; i < oldest; ++i) {
            UndoEntry entry = std::move(m_undoList.back());
            m_undoList.pop_back();
            // Steps go oldest first, so m_nBottomSerial ends at the newest dropped serial.
            LoseStep(entry.serial, true);
            dropped.push_back(std::move(entry.step));
        }
    }
    // With a collector set, the caller takes the dropped steps; otherwise they are freed in one
    // batch.
    if (m_pDroppedSteps != nullptr)
        std::ranges::move(dropped, std::back_inserter(*m_pDroppedSteps));
    else
        FreeTogether(std::move(dropped));
}

void CTool::Undo() {
    const CMissingFileReport missingFiles;
    if (m_pHost != nullptr)
        m_pHost->BeginWaitCursor();
    std::vector<CPaint*> moved;
    // This is asked before the group runs, since running it changes the list. When the group only
    // moves pieces, connections are refreshed near them alone.
    const bool nearby = UndoOnlyMovesPieces(moved);
    // The modified flag is rechecked only when some step could run.
    const bool ranAny = !m_undoList.empty();
    RunNewestGroup();
    if (ranAny)
        UpdateModifiedAfterUndo();
    if (nearby)
        RefreshConnectionsNear(moved);
    else
        RefreshConnections();
    m_bRedraw = 1;
    UpdateStatus();
    if (m_pHost != nullptr)
        m_pHost->EndWaitCursor();
}

// The objects the run frees are forgotten by the steps left in one sweep at its end, not in
// one sweep each; a step of the run that names one of them is dropped, as that sweep would.
void CTool::RunNewestGroup() {
    CFreedObjects freed;
    // For this run, forgotten objects go into freed rather than sweeping the list each time; the
    // former collector is restored at the end.
    CFreedObjects* outer = std::exchange(m_pFreedObjects, &freed);
    std::vector<std::unique_ptr<CEditStep>> dropped;
    bool goOn = true;
    while (goOn && !m_undoList.empty()) {
        UndoEntry entry = std::move(m_undoList.front());
        m_undoList.pop_front();
        CEditStep* step = entry.step.get();
        // The group-start step runs too and ends the run.
        goOn = step->m_bGroupStart == 0;
        // Steps run earlier in this group may have freed objects that later steps still refer to.
        if (!freed.empty())
            step->ForgetInPayload(freed);
        if (!freed.empty() && NamesAny(step, freed)) {
            LoseStep(entry.serial, false);
            dropped.push_back(std::move(entry.step));
            continue;
        }
        Execute(step);
        AfterUndoStep(step);
    }
    m_pFreedObjects = outer;
    // Inside another collector the freed objects pass outward; only the outermost owner sweeps.
    if (outer != nullptr)
        outer->insert(freed.begin(), freed.end());
    else if (!freed.empty())
        ForgetObjects(freed);
    FreeTogether(std::move(dropped));
}

void CTool::AfterUndoStep(CEditStep* step) {
    const int kind = step->m_nKind;
    if (RefreshesGroupFrame(kind)) {
        if (m_pHost != nullptr)
            m_pHost->RefreshGroupFrame(step->m_pObject);
        // The redraw flag takes the step's group-start value, so the last step of a run, the group
        // start, decides it.
        m_bRedraw = step->m_bGroupStart;
    }
    if ((kind == kStepPlaceNewObject || kind == kStepReinsertObject) && step->m_pObject != nullptr)
        step->m_pObject->RecreateResources(1);
}

void CTool::RefreshConnections() {
    if (m_pHost == nullptr)
        return;
    CPaint* root = m_pHost->GetRootGroup();
    if (root == nullptr)
        return;
    // Where the follower of track ends caught up, the ends lie where the objects do.
    if (m_trackEndFollower.CatchUp(root, m_pHost->GetTrackLimits()))
        m_trackEnds.Regrid(0.0);
    else
        m_trackEnds.Rebuild(root);
    // Every indexed end counts as passed over.
    m_nPiecesPassedOver += static_cast<unsigned long>(m_trackEnds.Count());
    m_trackEndFollower.KeepAllPassInputs();
    {
        // The pass lives across the release and update below, and the root is marked changed only
        // while they run.
        const CConnectionPass pass(m_track, m_trackEnds, m_pHost->GetTrackLimits());
        root->SetChanged(1);
        ReleaseEveryEnd(root);
        root->UpdateConnections(nullptr, 1);
        root->SetChanged(0);
    }
    // After the pass, the follower drops unsettled points, notes the inputs the pass changed and
    // records these limits as settled.
    m_trackEndFollower.ForgetUnsettled();
    m_trackEndFollower.NoteChangedPassInputs();
    m_trackEndFollower.MarkSettled(m_pHost->GetTrackLimits());
}

void CTool::ReleaseEveryEnd(CPaint* root) {
    // Every end is asked at its own point, where each piece lying there lets go of its ends
    // near it: so every end of every piece lets go, whichever piece asked.
    if (!EveryPieceReleasesItself(root)) {
        // Fallback: the root's own update with 0 releases the ends.
        root->UpdateConnections(nullptr, 0);
        return;
    }
    for (int at = 0; at < m_trackEnds.Count(); ++at)
        if (!m_trackEnds.Forgotten(at))
            m_trackEnds.SourceAt(at)->ReleaseOwnEnds();
}

bool CTool::EveryPieceReleasesItself(CPaint* root) const {
    // Per-end release is used only when the root is a CGroup that the index places as the pass.
    // Every live end's object must also belong to this tool and have been asked under its own
    // placement. Any exception means the fallback.
    const auto* group = dynamic_cast<const CGroup*>(root);
    if (group == nullptr || !IndexPlacesRootAsThePass(*group))
        return false;
    for (int at = 0; at < m_trackEnds.Count(); ++at)
        if (!m_trackEnds.Forgotten(at) &&
            (m_trackEnds.ObjectAt(at)->m_pTool != this || !m_trackEnds.AskedUnderOwnPlacement(at)))
            return false;
    return true;
}

CConnectionPass CTool::PassOverPresentEnds() {
    // Without a host, the root is null and the limits default.
    CPaint* root = m_pHost != nullptr ? m_pHost->GetRootGroup() : nullptr;
    const TrackLimits limits = m_pHost != nullptr ? m_pHost->GetTrackLimits() : TrackLimits{};
    // The index is rebuilt unless the follower catches up. The returned pass is the caller's.
    if (!m_trackEndFollower.CatchUp(root, limits))
        m_trackEnds.Rebuild(root);
    return CConnectionPass(m_track, m_trackEnds, limits);
}

void CTool::SettleTrackEnds() {
    // Only the selector leaves nothing half made between presses.
    const bool editing = m_bButtonDown || m_toolMode != kToolSelector;
    // Skipped during a press or in any mode other than the selector.
    if (m_pHost == nullptr || editing)
        return;
    const TrackLimits limits = m_pHost->GetTrackLimits();
    // Nothing is left to do when the follower is settled under these limits and no pass is due.
    if (m_trackEndFollower.Settled(limits) && !m_trackEndFollower.PassDue())
        return;
    // After a paste or duplicate of a few pieces, or of pieces clear of the rest, the pass runs
    // near them alone.
    const bool followed =
        m_trackEndFollower.PassDue() && m_trackEndFollower.CatchUp(m_pHost->GetRootGroup(), limits);
    // CatchUp is tried only when a pass is due. With few unsettled points, a near pass runs.
    // Otherwise it tries the added pieces, and a full pass runs when not followed or when
    // RefreshConnectionsOfAdded answers false.
    if (followed && m_trackEndFollower.FewUnsettled())
        RefreshConnectionsNear({});
    else if (!(followed && RefreshConnectionsOfAdded()))
        RefreshConnections();
    if (m_trackEndFollower.Unsettled().empty())
        return;
    // Joints the pass changed show other markers, and may change again when it runs again
    // there: that is done now too, rather than at the next Undo.
    m_pHost->InvalidateAllViews();
    // The second near pass runs only if the follower catches up again.
    if (m_trackEndFollower.CatchUp(m_pHost->GetRootGroup(), m_pHost->GetTrackLimits()))
        RefreshConnectionsNear({});
}

// recorded is true from PushUndo and false from Execute during Undo. Every case that does not
// return falls through to Lose.
void CTool::FollowStep(const CEditStep* step, bool recorded) {
    switch (step->m_nKind) {
        // The paste's own steps say what it changes.
        case kStepPaste:
            return;
        case kStepReinsertObject:
            // Only an undone reinsert with host and object is followed as added, flagged with
            // whether its owner group is the root.
            if (!recorded && m_pHost != nullptr && step->m_pObject != nullptr) {
                const bool inRoot = m_pHost->GetOwnerGroup(step->m_pObject) == m_pHost->GetRootGroup();
                m_trackEndFollower.FollowAdded(step->m_pObject, inRoot);
                return;
            }
            break;
        // Recorded, it takes back an object followed as it came in.
        case kStepRemoveObject:
            if (recorded)
                return;
            break;
        case kStepSelect:
        case kStepDeselect:
        case kStepDeselectAll:
        case kStepReselect:
        case kStepRestoreJointMarkers:
            return;
        case kStepMoveSelection:
            // Without a host this falls through to Lose.
            if (m_pHost != nullptr) {
                for (CPaint* object : m_pHost->GetSelection()) m_trackEndFollower.Follow(object);
                return;
            }
            break;
        case kStepRestorePlacements:
            // Without a placements payload this falls through to Lose.
            if (const auto* former = step->GetPayload<PlacementsPayload>()) {
                for (const PlacementsPayload::Placement& placement : former->placements)
                    m_trackEndFollower.Follow(placement.object);
                return;
            }
            break;
        default:
            break;
    }
    m_trackEndFollower.Lose();
}

void CTool::JoinMarkedEnds() {
    CPaint* root = m_pHost != nullptr ? m_pHost->GetRootGroup() : nullptr;
    // Without a root nothing is joined.
    if (root == nullptr)
        return;
    // The pieces marked now may be cleared of their marks before the next pass.
    const bool caughtUp = m_trackEndFollower.CatchUp(root, m_pHost->GetTrackLimits());
    std::vector<int> awaiting;
    // When caught up, only awaiting pieces join, and their ends are noted unsettled first.
    // Otherwise the index is rebuilt and the root is walked with the identity pose.
    if (caughtUp) {
        m_trackEndFollower.KeepAllPassInputs(&awaiting);
        std::vector<CDoublePoint> joining;
        for (int at : awaiting) m_trackEnds.EndsOf(at, joining);
        m_trackEndFollower.NoteUnsettled(joining);
    } else {
        m_trackEnds.Rebuild(root);
    }
    {
        const CConnectionPass pass(m_track, m_trackEnds, m_pHost->GetTrackLimits());
        // Joins are recorded only for the joins made here.
        m_track.recordJoins = true;
        const CPose identity;
        if (caughtUp)
            JoinAwaitingPieces(awaiting);
        else
            root->UpdateConnections(&identity, 1);
        m_track.recordJoins = false;
    }
    m_trackEndFollower.NoteChangedPassInputs();
}

// Each awaiting live piece updates with the frame the index stored for it.
void CTool::JoinAwaitingPieces(const std::vector<int>& awaiting) {
    // The index holds every piece in member order with the placement the root group's walk
    // hands it; only pieces awaiting a pass join anything on that walk, and no join leaves
    // another piece awaiting one.
    for (int at : awaiting)
        if (!m_trackEnds.Forgotten(at))
            m_trackEnds.ObjectAt(at)->UpdateConnections(&m_trackEnds.FrameAt(at), 1);
}

// Example: the save came at head serial 7. Pushing serial 8 marks the layout modified, and undoing
// it brings the head back to 7 and clears the flag, unless the saved state became unreachable.
void CTool::UpdateModifiedAfterUndo() {
    if (m_pHost == nullptr)
        return;
    const unsigned long present = m_undoList.empty() ? m_nBottomSerial : m_undoList.front().serial;
    m_pHost->SetModifiedFlag(m_bSavedReachable && present == m_nSavedSerial ? FALSE : TRUE);
}

void CTool::MarkSaved() {
    // With an empty list the bottom serial is recorded, matching what UpdateModifiedAfterUndo
    // compares.
    m_nSavedSerial = m_undoList.empty() ? m_nBottomSerial : m_undoList.front().serial;
    m_bSavedReachable = true;
}

void CTool::MarkChangedOutsideUndo() {
    // A change outside undo makes the follower lose its track and the saved state unreachable.
    m_trackEndFollower.Lose();
    MarkSettingsChanged();
}

void CTool::MarkSettingsChanged() {
    m_bSavedReachable = false;
    if (m_pHost != nullptr)
        m_pHost->SetModifiedFlag(TRUE);
}

// Example from the oldest end: saved at 3, dropping serial 4 sets the bottom to 4 and makes the
// save unreachable. Dropping 3 itself keeps the save, since undoing to the bottom reports 3.
void CTool::LoseStep(unsigned long serial, bool droppedOldest) {
    if (droppedOldest) {
        m_nBottomSerial = serial;
        if (m_nSavedSerial < serial)
            m_bSavedReachable = false;
    } else if (serial > m_nSavedSerial) {
        m_bSavedReachable = false;
    }
}

bool CTool::NamedByNewestStepsOnly(const CPaint* object) const {
    // True only when a leading run of newest steps names the object and no step after that run
    // does. An empty list, or a head that does not name it, gives false.
    const CFreedObjects named{object};
    const auto names = [&](const UndoEntry& entry) { return NamesAny(entry.step.get(), named); };
    const auto older = std::find_if_not(m_undoList.begin(), m_undoList.end(), names);
    return older != m_undoList.begin() && std::none_of(older, m_undoList.end(), names);
}

// Removes up to count newest steps. A count past the list stops at empty, and zero or a negative
// count removes none.
void CTool::DiscardUndoSteps(int count) {
    std::vector<std::unique_ptr<CEditStep>> dropped;
    for (int i = 0; i < count && !m_undoList.empty(); ++i) {
        LoseStep(m_undoList.front().serial, false);
        dropped.push_back(std::move(m_undoList.front().step));
        m_undoList.pop_front();
    }
    FreeTogether(std::move(dropped));
}

// The groups open for editing stay open: the contents that hold them decide (DeleteContents).
void CTool::ClearUndoList() {
    m_trackEndFollower.Lose();
    // The bottom takes the head's serial, so a list cleared at the saved point still compares
    // equal to the save.
    if (!m_undoList.empty()) {
        const unsigned long present = m_undoList.front().serial;
        if (present != m_nSavedSerial)
            m_bSavedReachable = false;
        m_nBottomSerial = present;
    }
    DiscardUndoSteps(GetUndoCount());
}

bool CTool::NamesAny(const CEditStep* step, const CFreedObjects& objects) const {
    // Step object, result or, for a step that owns its object, that object's owner group.
    if (objects.contains(step->m_pObject) || objects.contains(step->m_pResult))
        return true;
    // An object waiting out of the layout goes back into its group, which must still exist.
    return step->OwnsObject() && m_pHost != nullptr &&
           objects.contains(m_pHost->GetOwnerGroup(step->m_pObject));
}

void CTool::ForgetObject(CPaint* object) {
    // The object is taken out of every place that holds it before the steps are swept.
    if (m_pTrackTools != nullptr)
        m_pTrackTools->ForgetObject(object);
    if (m_pReleaseWalk != nullptr)
        m_pReleaseWalk->remove(object);
    if (m_pHost != nullptr)
        RemoveFromSelection(object);
    std::erase_if(m_gestureFormerStates, [object](const auto& step) { return step->m_pObject == object; });
    // While a collector is open, the object only joins it, and its sweep comes when the
    // collector's owner finishes. Otherwise the list is swept now for this object alone.
    if (m_pFreedObjects != nullptr) {
        m_pFreedObjects->insert(object);
        return;
    }
    ForgetObjects(CFreedObjects{object});
}

void CTool::ForgetObjects(const CFreedObjects& objects) {
    FreeTogether(TakeStepsNaming(objects));
}

// A payload may let go of the former states it kept for objects now freed: those are forgotten
// after the sweep, which they would otherwise enter again while it moves the list.
std::vector<std::unique_ptr<CEditStep>> CTool::TakeStepsNaming(const CFreedObjects& objects) {
    CFreedObjects during;
    CFreedObjects* outer = std::exchange(m_pFreedObjects, &during);
    std::vector<std::unique_ptr<CEditStep>> taken = SweepStepsNaming(objects);
    m_pFreedObjects = outer;
    // Inside another collector, the objects freed during the sweep pass outward. Otherwise they
    // are swept for in turn, recursing until a sweep frees nothing.
    if (outer != nullptr)
        outer->insert(during.begin(), during.end());
    else if (!during.empty())
        std::ranges::move(TakeStepsNaming(during), std::back_inserter(taken));
    return taken;
}

std::vector<std::unique_ptr<CEditStep>> CTool::SweepStepsNaming(const CFreedObjects& objects) {
    std::vector<std::unique_ptr<CEditStep>> taken;
    // Compacts the deque in place and keeps the order of the steps kept.
    size_t kept = 0;
    // Counts every step the sweep visits.
    m_nStepsSwept += m_undoList.size();
    for (UndoEntry& entry : m_undoList) {
        CEditStep* step = entry.step.get();
        step->ForgetInPayload(objects);
        if (!NamesAny(step, objects)) {
            // Moving an entry onto itself is skipped.
            if (&m_undoList[kept] != &entry)
                m_undoList[kept] = std::move(entry);
            ++kept;
            continue;
        }
        // The next newer step of the same command takes over the start of its undo group.
        if (step->m_bGroupStart && kept > 0 && m_undoList[kept - 1].step->m_bGroupStart == 0)
            m_undoList[kept - 1].step->m_bGroupStart = 1;
        LoseStep(entry.serial, false);
        taken.push_back(std::move(entry.step));
    }
    // Drops the tail left after compaction.
    m_undoList.erase(m_undoList.begin() + static_cast<std::ptrdiff_t>(kept), m_undoList.end());
    return taken;
}

// The objects the steps own, and those given, are forgotten together: each round sweeps the
// list once for every object it freed, instead of once per object.
void CTool::FreeTogether(std::vector<std::unique_ptr<CEditStep>> steps, const std::vector<CPaint*>& objects) {
    CFreedObjects freed;
    CFreedObjects* outer = std::exchange(m_pFreedObjects, &freed);
    // The given objects are released and deleted first, while freed collects whatever they cause
    // to be forgotten.
    for (CPaint* object : objects) {
        object->ReleaseData();
        delete object;
    }
    // Each round's clear destroys the steps taken in the round before, and objects forgotten
    // meanwhile gather in freed. Inside another collector the loop stops after one clear and hands
    // freed outward.
    for (;;) {
        steps.clear();
        if (freed.empty() || outer != nullptr)
            break;
        CFreedObjects sweep;
        sweep.swap(freed);
        steps = TakeStepsNaming(sweep);
    }
    m_pFreedObjects = outer;
    if (outer != nullptr)
        outer->insert(freed.begin(), freed.end());
}

bool CTool::TakeBackGesture() {
    // Only while a release walk is active.
    if (m_pReleaseWalk == nullptr || m_undoList.empty())
        return false;
    for (const UndoEntry& entry : m_undoList) {
        // A group that began before the press holds steps of an earlier command.
        if (entry.serial <= m_nPressSerial)
            return false;
        // Undoing a step that brought an object in would free that object.
        if (entry.step->m_nKind == kStepRemoveObject)
            return false;
        if (entry.step->m_bGroupStart)
            break;
    }
    // Runs the full Undo, including its connection refresh.
    Undo();
    return true;
}

// ---- Running steps ----

int CTool::Execute(CEditStep* step) {
    // The follower is updated, with recorded false, before the step runs.
    FollowStep(step, false);
    int done = 0;
    const int kind = step->m_nKind;
    switch (kind) {
        case kStepLock:
            done = ExecuteLockChange(step, 1);
            break;
        case kStepUnlock:
            done = ExecuteLockChange(step, 0);
            break;
        case kStepGroup:
            done = ExecuteGroup(step);
            break;
        case kStepUngroup:
            done = ExecuteUngroup(step);
            break;
        case kStepEnterGroupEdit:
            done = ExecuteEnterGroupEdit(step);
            break;
        case kStepExitGroupEdit:
            done = ExecuteExitGroupEdit(step);
            break;
        case kStepCut:
            done = ExecuteCut();
            break;
        case kStepPaste:
            done = ExecutePaste();
            // Only after a successful paste are the root's members connected.
            if (done)
                ConnectRootMembers();
            break;
        case kStepRemoveObject:
            done = ExecuteRemove(step);
            break;
        case kStepSelect:
        case kStepDeselect:
            done = step->m_pObject != nullptr && step->m_pObject->ApplyEditStep(step);
            break;
        case kStepDeselectAll:
            done = ExecuteDeselectAll();
            break;
        case kStepReselect:
            done = ExecuteReselect(step);
            break;
        case kStepRestoreOrder:
            done = ExecuteRestoreOrder(step);
            break;
        case kStepMoveSelection:
            done = ExecuteMove(step);
            break;
        case kStepRestorePlacements:
            done = ExecuteRestorePlacements(step);
            break;
        case kStepRotateSelection:
            done = ExecuteRotate(step);
            break;
        case kStepFlipVertical:
            done = ExecuteFlip(true);
            break;
        case kStepFlipHorizontal:
            done = ExecuteFlip(false);
            break;
        case kStepPlaceNewObject:
            done = ExecutePlace(step);
            break;
        case kStepReinsertObject:
            done = ExecuteReinsert(step);
            break;
        case kStepProperties:
            done = ExecuteProperties(step);
            break;
        case kStepRestoreSelectionProperties:
        case kStepRestoreAllProperties:
            done = ExecuteRestoreStyles(step);
            break;
        case kStepCutTrack:
            // A cut-track step runs nothing.
            done = 0;
            break;
        default:
            if (kind >= kStepCreateFirst && kind <= kStepCreateLast) {
                done = ExecuteCreate(step);
            } else if (kind == kStepRescale || kind == kStepChangeGeometry || kind == kStepSetHeight ||
                       kind == kStepTrackEndElevation || kind == kStepTerrainEditGroup ||
                       kind == kStepRestoreProperties || kind == kStepRestoreJointMarkers ||
                       (kind >= kStepShapeFirst && kind <= kStepShapeLast)) {
                done = step->m_pObject != nullptr && step->m_pObject->ApplyEditStep(step);
            }
            break;
    }
    // In an undo run the group-start step comes last, so the status updates once per group unless
    // held.
    if (step->m_bGroupStart && !m_bStatusHeld)
        UpdateStatus();
    return done;
}

int CTool::ExecuteProperties(CEditStep* step) {
    // The parent pose lets the dialog offer the selection, all objects and the defaults.
    if (step->m_pObject != nullptr) {
        // The object's parent pose is copied for the dialog. The step always answers 0.
        const CPose parent = step->m_pObject->m_parentPose;
        step->m_pObject->EditProperties(&parent);
    }
    return 0;
}

int CTool::ExecuteRestoreStyles(CEditStep* step) {
    StyleBackupsPayload* saved = step->GetPayload<StyleBackupsPayload>();
    // Without a style-backup payload nothing is restored.
    if (saved == nullptr)
        return 0;
    for (StyleBackupsPayload::Backup& backup : saved->backups) {
        // A backup with a former state restores it. Otherwise only a group gets its scale and
        // border flag back, and any other object stays as it is.
        if (backup.former != nullptr) {
            backup.object->RestoreFormerState(backup.former.get());
        } else if (auto* group = dynamic_cast<CGroup*>(backup.object)) {
            group->m_strScale = backup.groupScale;
            group->m_bUseBorder = backup.groupUseBorder;
        }
    }
    m_bRedraw = 1;
    return 0;
}

// ---- Engine services ----

BOOL CTool::IsRootGroup(const CPaint* object) const {
    return m_pHost != nullptr && object != nullptr && object == m_pHost->GetRootGroup();
}

BOOL CTool::IsLayerVisible(int layer) const {
    // Test trains lie on layer -2, which no layer flag hides.
    if (layer == -2)
        return TRUE;
    // Negative layers other than -2, and layers from kLayerCount up, give FALSE.
    return layer >= 0 && layer < kLayerCount && m_bLayerShown[layer] != 0;
}

int CTool::CountVisibleSelected() const {
    if (m_pHost == nullptr)
        return 0;
    const CPaintList& selected = m_pHost->GetSelection();
    return static_cast<int>(std::count_if(selected.begin(), selected.end(),
                                          [this](CPaint* p) { return IsLayerVisible(p->m_nLayer); }));
}

void CTool::SetSelectionEditState(int state) {
    if (m_pHost == nullptr)
        return;
    // Loops over a copy, so the loop is unaffected if the selection changes during it.
    const CPaintList selected = m_pHost->GetSelection();
    for (CPaint* object : selected)
        if (object->IsSelected())
            object->SetEditState(state);
}

void CTool::RemoveFromSelection(CPaint* object) {
    // Needs a host; ForgetObject checks for one. Both paths take out every copy of the object.
    CPaintList& selection = m_pHost->GetSelection();
    if (CSelectionIndex* index = m_pHost->GetSelectionIndex())
        index->Remove(selection, object);
    else
        selection.remove(object);
    if (m_pSelectionOrder != nullptr)
        m_pSelectionOrder->Removed(object);
}

void CTool::EndHandleDrag() {
    if (m_pHost == nullptr)
        return;
    const CPaintList selected = m_pHost->GetSelection();
    // The qualified call runs CPaint's own TrackCreate, not any override, with null and -1 for
    // each selected object.
    for (CPaint* object : selected) object->CPaint::TrackCreate(nullptr, -1);
}

int CTool::OnKeyUp(UINT key) {
    // Keys outside kKeyLeft through kKeyDown answer 0 and change nothing. Within the range, a
    // current group other than the root gets its frame and extent recomputed, and every selected
    // object gets a 3D update.
    if (key < kKeyLeft || key > kKeyDown)
        return 0;
    if (m_pHost != nullptr) {
        CPaint* current = m_pHost->GetCurrentGroup();
        if (current != nullptr && !IsRootGroup(current)) {
            current->RecalcFrame();
            current->ComputeExtent(nullptr);
        }
    }
    m_bRedraw = 1;
    if (m_pHost != nullptr) {
        const CPaintList selected = m_pHost->GetSelection();
        for (CPaint* object : selected) object->Update3D(nullptr);
    }
    return 1;
}

void CTool::EndParallelTrackPreview() {
    // Ends only what is active, whereas EndTrackChain creates the track tools on demand.
    if (m_pParallelPreview != nullptr && m_pParallelPreview->IsShown())
        m_pParallelPreview->End();
    if (m_pTrackTools != nullptr && m_pTrackTools->GetChainLength() > 0)
        m_pTrackTools->EndTrackChain();
}

CTrackTools* CTool::TrackTools() {
    // Created on first use.
    if (m_pTrackTools == nullptr)
        m_pTrackTools = MakeTrackTools(*this);
    return m_pTrackTools.get();
}

void CTool::EndTrackChain() {
    if (CTrackTools* tools = TrackTools())
        tools->EndTrackChain();
}

void CTool::OnCreateParallelTrack() {
    if (CTrackTools* tools = TrackTools())
        tools->OnCreateParallelTrack();
}

void CTool::InvalidateRect(const DeviceRect& rect) {
    // Like InvalidateOverlay, but also asks for a full redraw.
    InvalidateOverlay(rect);
    m_bRedraw = 1;
}

void CTool::InvalidateOverlay(const DeviceRect& rect) {
    // The device rect becomes a layout area under the current mapping, so the dirty area is kept
    // in layout coordinates.
    m_dirty.Unite(CLayoutArea::FromDevice(rect, Mapping()));
}

void CTool::InvalidateArea(const CLayoutArea& area) {
    m_dirty.Unite(area);
    m_bRedraw = 1;
}

DeviceRect CTool::DirtyAreaInView() const {
    // Mapped back with whatever mapping is in force when asked.
    return m_dirty.In(Mapping());
}

void CTool::ForgetDirtyArea() {
    m_dirty.SetEmpty();
    // Also clears the redraw request.
    m_bRedraw = 0;
}

int CTool::LayoutToDevice(double value) const {
    return Mapping().ToDevice(value);
}

int CTool::GetSelectedCount() const {
    return m_pHost != nullptr ? static_cast<int>(m_pHost->GetSelection().size()) : 0;
}

double CTool::GetHandleTolerance() const {
    const double ratio = ZoomRatio();
    // Example: a handle size of 8 at zoom ratio 2 gives a tolerance of 4. A ratio of zero or below
    // returns the size unchanged.
    return ratio > 0.0 ? m_fHandleSize / ratio : m_fHandleSize;
}
