/*
 * Enters and leaves the editing of a nested group through the host's stack of edited groups, where
 * each entry holds a group and its world pose at entry. EnterGroupEdit and ExitGroupEdit wrap the
 * stack work of ExecuteEnterGroupEdit and ExecuteExitGroupEdit in edit steps run by Execute, then
 * push the opposite step for Undo. A depth below 2 counts as no group being edited.
 */
#include "model/CEditStep.h"
#include "model/CGroup.h"
#include "model/CPaint.h"
#include "model/CTool.h"
#include "model/CToolHost.h"
#include "model/CUndoCommand.h"
#include "platform/base/CStringTable.h"
#include "resources/StringTable.h"

CGroup* CTool::GetCurrentGroup() const {
    return m_pHost != nullptr ? dynamic_cast<CGroup*>(m_pHost->GetCurrentGroup()) : nullptr;
}

// With no host or stack the depth reads 1, the same as nothing being edited, so RunFlip still
// flips and the exit commands refuse.
int CTool::GetGroupEditDepth() const {
    CGroupEditStack* stack = m_pHost != nullptr ? m_pHost->GetGroupEditStack() : nullptr;
    return stack != nullptr ? static_cast<int>(stack->size()) : 1;
}

void CTool::PopGroupEditEntry() {
    CGroupEditStack* stack = m_pHost != nullptr ? m_pHost->GetGroupEditStack() : nullptr;
    if (stack != nullptr && !stack->empty())
        stack->pop_front();
}

int CTool::EnterGroupEdit(int record) {
    CGroup* current = GetCurrentGroup();
    CPaint* found = nullptr;
    // The class name must match exactly, so a class derived from CGroup is not entered; the first
    // selected visible plain group wins.
    if (current != nullptr)
        for (CPaint* member : current->m_members)
            if (member->IsSelected() && IsLayerVisible(member->m_nLayer) &&
                member->GetClassName() == "CGroup") {
                found = member;
                break;
            }
    if (found == nullptr) {
        ShowText(IDS_NO_GROUPS_ARE_SELECTED);
        return 0;
    }
    // The commands inside act on what is selected there: nothing outside stays selected. Undo
    // gives the whole selection back as it stood, the group at its place in it.
    DeselectAll(record, 1);
    CEditStep enter(kStepEnterGroupEdit, found, 1);
    const int done = Execute(&enter);
    if (done && record) {
        // Pushed after DeselectAll's steps, these pair the entry with its exit and the group's
        // deselection, so Undo leaves the group before the former selection comes back.
        PushUndo(new CEditStep(kStepDeselect, found, 0));
        PushUndo(new CEditStep(kStepExitGroupEdit, nullptr, 0));
    }
    return done;
}

int CTool::ExecuteEnterGroupEdit(CEditStep* step) {
    auto* group = dynamic_cast<CGroup*>(step->m_pObject);
    CGroupEditStack* stack = m_pHost != nullptr ? m_pHost->GetGroupEditStack() : nullptr;
    if (group == nullptr || stack == nullptr)
        return 0;
    // The new entry goes to the front, where PopGroupEditEntry takes it off, so the last group
    // entered is the first left.
    stack->emplace_front(group, group->WorldPose(nullptr));
    group->DeselectWithUndo(0, 0);
    group->EnterEdit();
    group->MarkFirst3DMember(0);
    m_bRedraw = 1;
    return 1;
}

int CTool::ExitGroupEdit(int record) {
    CGroup* current = GetCurrentGroup();
    if (current == nullptr)
        return 0;
    // Outside any edited group there is nothing to leave, and nothing for Undo to take back.
    if (GetGroupEditDepth() < 2) {
        ShowText(IDS_NO_GROUPS_ARE_EDITED);
        return 0;
    }
    // The deselection and the reverse step pushed below fall under this one command's Undo.
    const CUndoCommand command(*this);
    current->DeselectWithUndo(1, 0);
    CEditStep exit(kStepExitGroupEdit, current, 1);
    if (Execute(&exit) && record)
        PushUndo(new CEditStep(kStepEnterGroupEdit, current, 0));
    return 1;
}

int CTool::ExecuteExitGroupEdit(CEditStep*) {
    if (GetGroupEditDepth() < 2) {
        ShowText(IDS_NO_GROUPS_ARE_EDITED);
        return 0;
    }
    CGroup* group = GetCurrentGroup();
    // A current group not marked as edited leaves the stack unpopped, yet the step still counts as
    // done.
    if (group == nullptr || !group->m_bBeingEdited)
        return 1;
    group->Invalidate();
    group->m_bBeingEdited = 0;
    group->DeselectWithUndo(0, 0);
    group->SelectWithUndo(0, 0);
    group->MarkFirst3DMember(1);
    PopGroupEditEntry();
    CGroup* outer = GetCurrentGroup();
    // The outer group's extent is computed before its frame is refitted to the inner group's
    // changes, and again afterwards because the refit moves the frame.
    if (outer != nullptr && outer->m_bBeingEdited) {
        outer->ComputeExtent(nullptr);
        outer->RecalcFrame();
        outer->ComputeExtent(nullptr);
    }
    m_bRedraw = 1;
    return 1;
}

void CTool::RefitCurrentGroup() {
    CGroup* current = GetCurrentGroup();
    // With no current group or the root group, nothing is refitted.
    if (current == nullptr || IsRootGroup(current))
        return;
    current->RecalcFrame();
    current->ComputeExtent(nullptr);
}

// Looks up the string resource and hands it to the host; without a host the message is dropped.
void CTool::ShowText(UINT id) {
    if (m_pHost == nullptr)
        return;
    m_pHost->ShowMessage(CStringTable::Text(id));
}
