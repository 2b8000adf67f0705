#include <algorithm>
#include <functional>
#include <iterator>
#include <vector>

#include "model/CConnectionPass.h"
#include "model/CEditStep.h"
#include "model/CGroup.h"
#include "model/CPointSet.h"
#include "model/CTool.h"
#include "model/CToolHost.h"
#include "model/CTrackEndSource.h"

// Undo of a move joins again only at the joints it touches: the ends where the moved pieces
// lay and lie now, the points where joints may differ from the whole pass's since it ran (the
// follower of track ends keeps them: the ends of pieces moved or marked since), and every end
// lying within reach of those, one after the other. There the pass does what the whole pass does: every
// end lets go, every piece is marked as that pass marks it, and the pieces join those ends in
// member order. Each joint's outcome hangs only on the ends lying in it, so every other joint
// stays as the whole pass, run over it already, left it.

namespace {

const CPose kNoPlacement;

}  // namespace

bool CTool::UndoOnlyMovesPieces(std::vector<CPaint*>& moved) {
    auto* root = m_pHost != nullptr ? dynamic_cast<CGroup*>(m_pHost->GetRootGroup()) : nullptr;
    if (root == nullptr || !PlacementsToRestore(moved))
        return false;
    // Moving back a good share of the layout, the pass over all of it costs less.
    if (moved.size() * 4 > root->m_members.size())
        return false;
    if (!IndexPlacesRootAsThePass(*root))
        return false;
    // The pieces' former places are read from the index as the layout lies now. Only where the
    // whole pass left every joint, but for those the follower names, does a pass over the
    // joints near them leave the layout as the whole pass would.
    if (!m_trackEndFollower.CatchUp(root, m_pHost->GetTrackLimits()))
        return false;
    std::erase_if(moved, [this](CPaint* object) { return m_trackEnds.PlaceOf(object) < 0; });
    return true;
}

bool CTool::IndexPlacesRootAsThePass(const CGroup& root) {
    // The index places the root's members from an empty placement, the pass from the root's
    // own; only where the two agree are the index's points the pass's.
    return root.WorldPose(&kNoPlacement).SameAs(root.WorldPose(nullptr));
}

bool CTool::PlacementsToRestore(std::vector<CPaint*>& objects) const {
    for (const UndoEntry& entry : m_undoList) {
        const auto* former = entry.step->GetPayload<PlacementsPayload>();
        if (entry.step->m_nKind != kStepRestorePlacements || former == nullptr)
            return false;
        for (const PlacementsPayload::Placement& placement : former->placements) {
            if (placement.object->IsKindOf(RUNTIME_CLASS(CGroup)))
                return false;
            objects.push_back(placement.object);
        }
        if (entry.step->m_bGroupStart)
            break;
    }
    return !m_undoList.empty();
}

void CTool::RefreshConnectionsNear(const std::vector<CPaint*>& moved) {
    CTrackEndIndex& ends = m_trackEnds;
    std::vector<CDoublePoint> seeds = m_trackEndFollower.Unsettled();
    for (CPaint* object : moved) {
        const int at = ends.PlaceOf(object);
        ends.EndsOf(at, seeds);
        ends.Refresh(object);
        ends.EndsOf(at, seeds);
    }
    std::vector<int> pieces;
    CPointSet joints(seeds.size());
    if (!CollectJoints(seeds, pieces, joints)) {
        RefreshConnections();
        return;
    }
    RefreshConnectionsAt(pieces, [&joints](CDoublePoint point) { return joints.Contains(point); });
}

bool CTool::RefreshConnectionsOfAdded() {
    const int added = m_trackEndFollower.AddedPlaces();
    // Over about five eighths of the layout, the whole pass costs less.
    if (added == 0 || added * 8 > m_trackEnds.Count() * 5)
        return false;
    std::vector<int> pieces;
    std::vector<CDoublePoint> ends;
    for (int at = 0; at < added; ++at) {
        const std::size_t before = ends.size();
        m_trackEnds.EndsOf(at, ends);
        if (ends.size() > before)
            pieces.push_back(at);
    }
    // Each is within reach of its own ends, so each is asked once here, not at every point:
    // that reads every piece's placement from memory once, not once for each end near it.
    for (int at : pieces)
        if (!m_trackEnds.AskedUnderOwnPlacement(at))
            return false;
    // Where nothing else lies within reach of their ends, nor of any other point where joints
    // may differ from the whole pass's, those joints are theirs alone, and the pass over all
    // their ends leaves them as the whole pass does. The few points where something else does
    // are joints shared with the rest: the pass runs there too, as near any unsettled point.
    std::vector<CDoublePoint> shared;
    for (const CDoublePoint& end : ends)
        if (!m_trackEnds.OnlyPlacesBeforeNear(added, end.x, end.y))
            shared.push_back(end);
    for (const CDoublePoint& point : m_trackEndFollower.Unsettled())
        if (!m_trackEnds.OnlyPlacesBeforeNear(added, point.x, point.y))
            shared.push_back(point);
    if (shared.empty()) {
        RefreshConnectionsAt(pieces, [](CDoublePoint) { return true; });
        return true;
    }
    if (!m_trackEndFollower.FewPoints(shared.size()))
        return false;
    std::vector<int> near;
    CPointSet joints(shared.size());
    if (!CollectJoints(shared, near, joints))
        return false;
    std::vector<int> all;
    std::set_union(pieces.begin(), pieces.end(), near.begin(), near.end(), std::back_inserter(all));
    RefreshConnectionsAt(
        all, [&joints](CDoublePoint point) { return joints.Contains(point); }, added);
    return true;
}

void CTool::RefreshConnectionsAt(const std::vector<int>& pieces,
                                 const std::function<bool(CDoublePoint)>& isTaken, int wholeBefore) {
    m_nPiecesPassedOver += pieces.size();
    m_trackEndFollower.KeepPassInputs(pieces);
    JoinAgainAt(pieces, isTaken, wholeBefore);
    m_trackEndFollower.ForgetUnsettled();
    m_trackEndFollower.NoteChangedPassInputs();
    m_trackEndFollower.MarkSettled(m_pHost->GetTrackLimits());
}

void CTool::JoinAgainAt(const std::vector<int>& pieces, const std::function<bool(CDoublePoint)>& isTaken,
                        int wholeBefore) {
    CTrackEndIndex& ends = m_trackEnds;
    const CConnectionPass pass(m_track, ends, m_pHost->GetTrackLimits());
    const std::function<bool(CDoublePoint)> every = [](CDoublePoint) { return true; };
    const auto takenOf = [&](int at) -> const std::function<bool(CDoublePoint)>& {
        return at < wholeBefore ? every : isTaken;
    };
    // Every piece with an end at a joint was collected, each asked under its own placement.
    // Marking and letting go touch the piece alone, and no piece's join reads another's marks:
    // each piece is done with in one visit to its memory before the next, not in one walk
    // over all of them for each step.
    for (int at : pieces) {
        ends.SourceAt(at)->MarkForPass();
        ends.SourceAt(at)->ReleaseEndsIn(ends.FrameAt(at), takenOf(at));
    }
    for (int at : pieces) {
        ends.SourceAt(at)->JoinEndsIn(ends.FrameAt(at), takenOf(at));
        ends.ObjectAt(at)->SetChanged(0);
    }
}

bool CTool::CollectJoints(const std::vector<CDoublePoint>& seeds, std::vector<int>& pieces,
                          CPointSet& joints) {
    CTrackEndIndex& ends = m_trackEnds;
    const double reach2 = ends.Reach() * ends.Reach();
    // A point asked from once finds the same ends when asked again.
    CPointSet asked(seeds.size());
    // Each piece is listed once, however many of its ends are met.
    ends.NewMarks();
    std::vector<CDoublePoint> frontier = seeds;
    std::vector<CDoublePoint> pieceEnds;
    while (!frontier.empty()) {
        const CDoublePoint from = frontier.back();
        frontier.pop_back();
        if (!asked.Insert(from))
            continue;
        const std::vector<int>& near = ends.PlacesNear(from.x, from.y);
        for (int at : near) {
            // Ends the grid cannot hold, or asked under a placement of their own: the whole pass.
            if (!ends.AskedUnderOwnPlacement(at))
                return false;
            pieceEnds.clear();
            ends.EndsOf(at, pieceEnds);
            for (const CDoublePoint& end : pieceEnds) {
                const double dx = end.x - from.x, dy = end.y - from.y;
                if (!(dx * dx + dy * dy < reach2))
                    continue;
                // A piece whose end lies on another's at the very point joins there too.
                if (ends.Mark(at))
                    pieces.push_back(at);
                if (joints.Insert(end))
                    frontier.push_back(end);
            }
        }
    }
    std::sort(pieces.begin(), pieces.end());
    return true;
}
