/*
 * Handles selection, lock state, stacking order, grouping and ungrouping of layout objects, each
 * as edits that can be undone. Public operations build a CEditStep with a typed payload and hand
 * it to Execute. On success they push inverse steps, captured before the change, which Undo
 * replays last-pushed first: a grouping pushes its ungroup step last, so that step is undone
 * first. Stacking, grouping and ungrouping all rework the current group's member list. A group
 * passes between the layout and the step that holds it.
 */
#include <algorithm>
#include <memory>
#include <unordered_set>
#include <vector>

#include "model/CEditStep.h"
#include "model/CGroup.h"
#include "model/CPaint.h"
#include "model/CSelectionIndex.h"
#include "model/CSelectionOrder.h"
#include "model/CTool.h"
#include "model/CToolHost.h"
#include "model/CUndoCommand.h"
#include "model/Units.h"
#include "resources/StringTable.h"

namespace {

bool IsGroup(CPaint* object) {
    // Compares the exact class name, so only objects reporting "CGroup" count as groups.
    return object->GetClassName() == "CGroup";
}

}  // namespace

int CTool::IsTrainSelected() {
    // Returns 1 as soon as any of the host's test trains is selected, and 0 with no host.
    if (m_pHost == nullptr)
        return 0;
    for (CPaint* train : m_pHost->GetTestTrains())
        if (train->IsSelected())
            return 1;
    return 0;
}

int CTool::DeselectAll(int record, int groupStart) {
    // An empty selection returns 0, records nothing and leaves the redraw flag alone.
    if (m_pHost == nullptr || m_pHost->GetSelection().empty())
        return 0;
    CEditStep deselect(kStepDeselectAll, nullptr, 1);
    std::unique_ptr<CEditStep> inverse;
    if (record) {
        inverse = std::make_unique<CEditStep>(kStepReselect, nullptr, groupStart);
        auto list = std::make_unique<ObjectListPayload>();
        // push_front stores the selection in reverse, and ExecuteReselect selects objects in that
        // stored order.
        for (CPaint* object : m_pHost->GetSelection()) list->objects.push_front(object);
        inverse->SetPayload(std::move(list));
    }
    const int done = Execute(&deselect);
    if (done && inverse != nullptr)
        PushUndo(inverse.release());
    // The redraw flag is set even when Execute fails.
    m_bRedraw = 1;
    return done;
}

int CTool::ExecuteDeselectAll() {
    ExecuteDeselect(kAllLayers);
    return 1;
}

void CTool::ExecuteDeselect(int layerFilter) {
    // The four panes are blanked only while a piece status is showing; the status text is emptied
    // in every case, even with no host.
    if (m_status.m_nKind != CPieceStatusText::kNone) {
        for (int pane = 0; pane < 4; ++pane) m_status.m_strPane[pane] = " ";
        m_status.m_nKind = CPieceStatusText::kNone;
    }
    m_strStatusText.Empty();
    if (m_pHost == nullptr)
        return;
    const CPaintList selected = m_pHost->GetSelection();
    // kAllLayers deselects every selected object; any other value deselects only objects on that
    // layer.
    for (CPaint* object : selected)
        if (layerFilter == kAllLayers || object->m_nLayer == layerFilter)
            object->Deselect();
}

int CTool::ExecuteReselect(CEditStep* step) {
    // A step without a list still succeeds.
    if (ObjectListPayload* list = step->GetPayload<ObjectListPayload>())
        for (CPaint* object : list->objects) object->Select();
    return 1;
}

int CTool::SelectAll(int record) {
    // Lives until the method returns, spanning the deselection and every step pushed here.
    const CUndoCommand command(*this);
    DeselectAll(record, 0);
    // The undo of the selection made below is a plain deselect-all, pushed after DeselectAll's own
    // reselect step.
    if (record)
        PushUndo(new CEditStep(kStepDeselectAll, nullptr, 0));
    CGroup* current = GetCurrentGroup();
    // With no host or no current group, the method still returns 1 after deselecting.
    if (m_pHost == nullptr || current == nullptr)
        return 1;
    CPaintList& selection = m_pHost->GetSelection();
    CSelectionIndex* index = m_pHost->GetSelectionIndex();
    for (CPaint* member : current->m_members) {
        // Hidden-layer members and members already selected are skipped, so no object enters the
        // selection twice.
        if (!IsLayerVisible(member->m_nLayer) || member->IsSelected())
            continue;
        selection.push_front(member);
        // The index is told of the new front node through the iterator to it.
        if (index != nullptr)
            index->Inserted(selection, selection.begin());
        if (m_pSelectionOrder != nullptr)
            m_pSelectionOrder->Added();
        member->m_bSelected = 1;
        member->Select();
    }
    // Select found every member already flagged and marked nothing for repainting.
    m_pHost->InvalidateAllViews();
    return 1;
}

void CTool::LockSelection(int record) {
    ChangeLocks(kStepLock, kStepUnlock, record);
}

void CTool::UnlockSelection(int record) {
    ChangeLocks(kStepUnlock, kStepLock, record);
}

int CTool::ChangeLocks(int kind, int inverseKind, int record) {
    if (m_pHost == nullptr)
        return 0;
    int changed = 0;
    const CPaintList selected = m_pHost->GetSelection();
    for (CPaint* object : selected) {
        // Objects on hidden layers keep their lock state.
        if (!IsLayerVisible(object->m_nLayer))
            continue;
        CEditStep step(kind, object, 1);
        // A failed step, such as ExecuteLockChange on an object already in the wanted state, is
        // neither counted nor given an inverse.
        if (!Execute(&step))
            continue;
        ++changed;
        if (record)
            PushUndo(new CEditStep(inverseKind, object, 1));
    }
    // Returns how many objects changed; LockSelection and UnlockSelection discard the count.
    return changed;
}

int CTool::ExecuteLockChange(CEditStep* step, int locked) {
    CPaint* object = step->m_pObject;
    if (object == nullptr || object->m_bLocked == locked)
        return 0;
    object->m_bLocked = locked;
    return 1;
}

// The stacking order is saved with the layout: a change of it is an edit like any other,
// so it marks the document modified and can be undone.
void CTool::ReorderSelected(bool toBack) {
    CGroup* current = GetCurrentGroup();
    if (current == nullptr)
        return;
    // The former order is copied so the lambda can walk it while editing the live list, and so it
    // can later be compared and recorded.
    const CPaintList before = current->m_members;
    auto move = [&](CPaint* member) {
        // Every member is invalidated, whether it moves or not.
        member->Invalidate();
        if (!IsLayerVisible(member->m_nLayer) || !member->IsSelected())
            return;
        // Only visible, selected members move: to the back of the list for SendToBack, to the
        // front for BringToFront.
        current->m_members.remove(member);
        if (toBack)
            current->m_members.push_back(member);
        else
            current->m_members.push_front(member);
    };
    if (toBack)
        std::for_each(before.rbegin(), before.rend(), move);
    else
        std::for_each(before.begin(), before.end(), move);
    // Nothing is recorded and no redraw is flagged when no member changed place.
    if (current->m_members == before)
        return;
    PushOrderStep(current, before);
    m_bRedraw = 1;
}

void CTool::PushOrderStep(CGroup* group, const CPaintList& order) {
    auto step = std::make_unique<CEditStep>(kStepRestoreOrder, group, 1);
    auto former = std::make_unique<ObjectListPayload>();
    former->objects = order;
    step->SetPayload(std::move(former));
    PushUndo(step.release());
}

void CTool::SendToBack() {
    ReorderSelected(true);
}

void CTool::BringToFront() {
    ReorderSelected(false);
}

int CTool::ExecuteRestoreOrder(CEditStep* step) {
    auto* group = dynamic_cast<CGroup*>(step->m_pObject);
    ObjectListPayload* order = step->GetPayload<ObjectListPayload>();
    if (group == nullptr || order == nullptr)
        return 0;
    // Members missing from the saved order come first, in their present order, followed by the
    // saved order's members the group still holds. For example, saved [A,B,C] with present [D,C,A]
    // gives [D,A,C].
    const std::unordered_set<const CPaint*> ordered(order->objects.begin(), order->objects.end());
    const std::unordered_set<const CPaint*> held(group->m_members.begin(), group->m_members.end());
    CPaintList restored;
    for (CPaint* member : group->m_members)
        if (!ordered.contains(member))
            restored.push_back(member);
    for (CPaint* member : order->objects)
        if (held.contains(member))
            restored.push_back(member);
    group->m_members.swap(restored);
    for (CPaint* member : group->m_members) member->Invalidate();
    m_bRedraw = 1;
    return 1;
}

int CTool::GroupSelection(int record) {
    // An empty selection, or no host, shows a message and returns 0. Otherwise the method returns
    // 1 even when the grouping fails.
    if (m_pHost == nullptr || m_pHost->GetSelection().empty()) {
        ShowText(IDS_NO_OBJECTS_ARE_SELECTED);
        return 0;
    }
    CEditStep group(kStepGroup, nullptr, 1);
    auto list = std::make_unique<ObjectListPayload>();
    const CPaintList& selection = m_pHost->GetSelection();
    // Walking backwards with push_front copies the selection in its own order.
    for (auto at = selection.rbegin(); at != selection.rend(); ++at) list->objects.push_front(*at);
    group.SetPayload(std::move(list));
    // Undo takes the members out of the group, gives them back their exact former states and
    // puts them back where they lay.
    CGroup* current = GetCurrentGroup();
    // Order and states are captured before the members move.
    const CPaintList order = current != nullptr ? current->m_members : CPaintList();
    std::vector<std::unique_ptr<CEditStep>> formerStates;
    if (record)
        formerStates = FormerStatesOf(selection, 0);
    if (Execute(&group) && record) {
        PushOrderStep(current, order);
        PushSteps(formerStates);
        // The ungroup step names the group ExecuteGroup handed back in m_pResult.
        PushUndo(new CEditStep(kStepUngroup, group.m_pResult, 0));
    }
    return 1;
}

int CTool::ExecuteGroup(CEditStep* step) {
    ObjectListPayload* list = step->GetPayload<ObjectListPayload>();
    CGroup* current = GetCurrentGroup();
    if (list == nullptr || current == nullptr)
        return 0;
    // Undoing an Ungroup brings back the group it emptied; a new grouping makes a group.
    auto* group = step->m_pObject != nullptr ? dynamic_cast<CGroup*>(step->m_pObject) : new CGroup;
    // A step object that is not a CGroup fails the step.
    if (group == nullptr)
        return 0;
    // The step lets go of the reused group, which the layout holds from here on.
    step->m_pObject = nullptr;
    group->SetTool(this);
    // The members leave the current group, and the new group takes the front place in its list.
    group->TakeMembers(current, list->objects);
    current->m_members.push_front(group);
    group->m_strScale = ScaleTable[group->GetScaleIndexForNewGroup()].name;
    group->m_pose = CPose();
    group->SetLayer(m_nActiveLayer);
    group->DeselectWithUndo(0, 0);
    group->SelectWithUndo(0, 0);
    group->RecalcFrame();
    const CPose world = current->WorldPose(nullptr);
    group->SetParentPose(&world);
    group->SetOwnerGroup(current);
    // The extent and the members' handles are those the end of any gesture on the group
    // gives, so that taking back the first gesture gives back the group as made.
    group->ComputeExtent(nullptr);
    group->UpdateAnchorPoint();
    group->MarkFirst3DMember(1);
    // m_pResult hands the group back for the ungroup step GroupSelection records.
    step->m_pResult = group;
    m_bRedraw = 1;
    return 1;
}

int CTool::UngroupSelection(int record) {
    CGroup* current = GetCurrentGroup();
    if (current == nullptr)
        return 0;
    int dissolved = 0;
    // Copied because ExecuteUngroup takes each dissolved group out of current->m_members while the
    // loop runs.
    const CPaintList members = current->m_members;
    // Undo regroups the members and puts each group back where it lay.
    const bool anyGroup = std::any_of(members.begin(), members.end(),
                                      [](CPaint* member) { return member->IsSelected() && IsGroup(member); });
    // The order step is recorded only when some selected member is a group, and before anything
    // changes.
    if (record && anyGroup)
        PushOrderStep(current, members);
    for (CPaint* member : members) {
        if (!member->IsSelected() || !IsGroup(member))
            continue;
        auto list = std::make_unique<ObjectListPayload>();
        if (record)
            list->objects = static_cast<CGroup*>(member)->m_members;
        std::vector<std::unique_ptr<CEditStep>> formerState;
        if (record)
            formerState = FormerStatesOf(CPaintList{member}, 0);
        // The regrouped group comes back first in the selection; Undo puts it back where it stood.
        member->DeselectWithUndo(record, 0);
        CEditStep ungroup(kStepUngroup, member, 1);
        // A group that fails to dissolve is skipped and not counted.
        if (!Execute(&ungroup))
            continue;
        if (record) {
            PushUndo(new CEditStep(kStepDeselect, member, 0));
            // Undo regroups the members, then gives the group and its members their exact
            // former states.
            PushSteps(formerState);
            // The emptied group waits in the regroup step, so that steps naming it stay good.
            auto inverse = std::make_unique<CEditStep>(kStepGroup, ungroup.m_pResult, 0);
            // Cleared so the local step, going out of scope, does not free the group now held by
            // the regroup step.
            ungroup.m_pResult = nullptr;
            inverse->SetPayload(std::move(list));
            PushUndo(inverse.release());
        }
        ++dissolved;
    }
    // Also reached when every selected group failed to dissolve.
    if (dissolved == 0) {
        ShowText(IDS_NO_GROUPS_ARE_SELECTED);
        return 0;
    }
    m_bRedraw = 1;
    return 1;
}

int CTool::ExecuteUngroup(CEditStep* step) {
    auto* group = dynamic_cast<CGroup*>(step->m_pObject);
    CGroup* current = GetCurrentGroup();
    // Refused unless the group is a direct member of the current group and not the current group
    // itself.
    if (group == nullptr || current == nullptr || group == current || !current->HoldsMember(group))
        return 0;
    group->ComputeExtent(nullptr);
    group->Invalidate();
    // The extent is measured again when DissolveInto reports a change.
    if (group->DissolveInto(current))
        group->ComputeExtent(nullptr);
    group->DeselectWithUndo(0, 0);
    current->m_members.remove(group);
    // Out of the layout now: the step holds it, and frees it unless the caller takes it.
    step->m_pResult = group;
    return 1;
}
