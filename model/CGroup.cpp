/*
 * Holds an owned list of member objects and keeps the tool, owning group, parent pose and layer
 * consistent down the whole tree by overriding those setters to reach each member. Membership
 * moves between groups: TakeMembers pulls chosen objects from a source group, DissolveInto hands
 * every member to a parent with its position converted, and DetachFromOwner and ReinsertIntoOwner
 * take an object out of its owner's list and put it back. Clone makes a deep copy whose members
 * point at the copy. C3D and CSprite members carry an in-group mark that is set or cleared as they
 * move.
 */
#include "model/CGroup.h"

#include <algorithm>

#include "model/CInGroupMark.h"
#include "model/CTool.h"
#include "model/CToolHost.h"
#include "model/ObjectFactory.h"
#include "model/Units.h"
#include "resources/StringTable.h"

// Serial schema 2 for CGroup as a CPaint.
IMPLEMENT_SERIAL(CGroup, CPaint, 2)

namespace {

// Only C3D and CSprite objects carry the mark, and only when they are a CInGroupMark.
void MarkInGroup(CPaint* object, int inGroup) {
    const CString name = object->GetClassName();
    if (name != "C3D" && name != "CSprite")
        return;
    if (auto* mark = dynamic_cast<CInGroupMark*>(object))
        mark->SetInGroup(inGroup);
}

}  // namespace

CGroup::CGroup() {
    m_strName.LoadString(IDS_GROUP);
    m_bShowInReport = 1;
    // Starts with kPointCount points, all at 0, 0.
    for (int i = 0; i < kPointCount; ++i) m_points.Add(0.0, 0.0);
}

CGroup::~CGroup() {
    // Each member is unlinked before it goes, so that nothing reaches it through this list
    // while the engine forgets it.
    while (!m_members.empty()) {
        CPaint* member = m_members.front();
        m_members.pop_front();
        // Unlike DeleteMembers, members here are deleted without ReleaseData.
        delete member;
    }
}

void CGroup::ReleaseData() {
    // Members release and go before the group's own data.
    DeleteMembers();
    CPaint::ReleaseData();
}

void CGroup::DeleteMembers() {
    while (!m_members.empty()) {
        CPaint* member = m_members.front();
        m_members.pop_front();
        member->ReleaseData();
        delete member;
    }
}

void CGroup::CopyFrom(CPaint* other) {
    // Told apart by runtime class: a dynamic cast costs more than the copy.
    if (other != nullptr && other->IsKindOf(RUNTIME_CLASS(CGroup))) {
        // The IsKindOf check above makes this static_cast valid; any other class gets only the
        // base copy.
        const auto* group = static_cast<const CGroup*>(other);
        m_bBeingEdited = group->m_bBeingEdited;
        m_fFrameWidth = group->m_fFrameWidth;
        m_fFrameHeight = group->m_fFrameHeight;
        m_bReportExpanded = group->m_bReportExpanded;
        m_bAllowExpansion = group->m_bAllowExpansion;
        m_nPriceMode = group->m_nPriceMode;
        m_bUseBorder = group->m_bUseBorder;
    }
    CPaint::CopyFrom(other);
}

void CGroup::RestoreFormerState(CPaint* former) {
    // A copy of a group holds copies of its members in the same order: each member takes
    // back its own former state, heights included, and stays this group's. The members come
    // back after the group's own rebuild, which reshapes them all.
    CPaint::RestoreFormerState(former);
    auto* formerGroup = dynamic_cast<CGroup*>(former);
    // When the member counts differ, members keep their state and the extent is not recomputed.
    if (formerGroup == nullptr || formerGroup->m_members.size() != m_members.size())
        return;
    auto formerMember = formerGroup->m_members.begin();
    for (CPaint* member : m_members) {
        // Members are paired by position in the two lists.
        member->RestoreFormerState(*formerMember++);
        member->SetOwnerGroup(this);
    }
    ComputeExtent(nullptr);
}

CPaint* CGroup::Clone() {
    auto* copy = new CGroup(ToBeCopied{});
    copy->CopyFrom(this);
    // Walking backward with push_front keeps the copy's members in the original order; each
    // original member gets this group's tool before it is cloned.
    for (auto member = m_members.rbegin(); member != m_members.rend(); ++member) {
        (*member)->SetTool(m_pTool);
        CPaint* memberCopy = (*member)->Clone();
        // The copy's members belong to the copy, not to this group.
        memberCopy->m_pOwnerGroup = copy;
        copy->m_members.push_front(memberCopy);
    }
    return copy;
}

void CGroup::EnterEdit() {
    m_bBeingEdited = 1;
}

CPose CGroup::WorldPose(const CPose* parent) const {
    // The group's pose composed onto the frame derived from the parent pose.
    return m_pose.ComposedWith(FrameOf(parent));
}

bool CGroup::HoldsMember(const CPaint* object) const {
    return std::find(m_members.begin(), m_members.end(), object) != m_members.end();
}

bool CGroup::DetachFromOwner(CPaint* object) {
    CGroup* owner = object != nullptr ? object->m_pOwnerGroup : nullptr;
    // False for null, for an object with no owner, or when the owner does not list it;
    // m_pOwnerGroup stays set so ReinsertIntoOwner can find the owner again.
    if (owner == nullptr || !owner->HoldsMember(object))
        return false;
    owner->m_members.remove(object);
    return true;
}

void CGroup::ReinsertIntoOwner(CPaint* object) {
    CGroup* owner = object->m_pOwnerGroup;
    if (owner == nullptr)
        return;
    // The object returns at the front of the list, whatever its former place, and takes the
    // owner's world pose as its parent pose.
    owner->m_members.push_front(object);
    const CPose world = owner->WorldPose(nullptr);
    object->SetParentPose(&world);
}

void CGroup::MarkFirst3DMember(int inGroup) {
    if (CPaint* model = Find3DMember())
        MarkInGroup(model, inGroup);
}

// ---- Membership ----

void CGroup::TakeMembers(CGroup* source, const CPaintList& objects) {
    if (source == nullptr || source == this)
        return;
    // Members moved into the tool's root group get no in-group mark.
    const bool marks = m_pTool != nullptr && !m_pTool->IsRootGroup(this);
    for (auto object = objects.rbegin(); object != objects.rend(); ++object) {
        CPaint* member = *object;
        // Skips this group itself, objects the source does not hold, and objects already held.
        if (member == this || !source->HoldsMember(member) || HoldsMember(member))
            continue;
        if (marks)
            MarkInGroup(member, 1);
        m_members.push_front(member);
        source->m_members.remove(member);
        member->SetOwnerGroup(this);
    }
    // The new bounds are taken under the source group's pose.
    GetBounds(&source->m_pose, m_fMinX, m_fMinY, m_fMaxX, m_fMaxY);
}

int CGroup::DissolveInto(CGroup* parent) {
    if (parent == nullptr || parent == this)
        return 0;
    // Returns 0 for a null parent or this group, 1 otherwise, even with no members.
    const CPose identity;
    // The parent's world placement: members of a nested group must land where they stood.
    const CPose parentWorld = parent->WorldPose(nullptr);
    for (auto at = m_members.rbegin(); at != m_members.rend(); ++at) {
        CPaint* member = *at;
        MarkInGroup(member, 0);
        const CDoublePoint origin = LocalToWorldInFrame(identity, member->m_pose.x, member->m_pose.y);
        member->m_pose.x = origin.x;
        member->m_pose.y = origin.y;
        // Member angles add the group's angle, e.g. 30 plus 10 gives 40.
        member->m_pose.angle += m_pose.angle;
        member->SetParentPose(&parentWorld);
        member->SetOwnerGroup(parent);
        member->SelectWithUndo(0, 0);
        parent->m_members.push_front(member);
    }
    // The list is emptied so this group no longer deletes the members it handed on.
    m_members.clear();
    return 1;
}

int CGroup::GetScaleIndexForNewGroup() {
    CToolHost* host = m_pTool != nullptr ? m_pTool->m_pHost : nullptr;
    // Starts from the host's track scale index, falling back to kDefaultScaleIndex when there is
    // no host or the index is out of range.
    int index = host != nullptr ? host->GetDefaultTrackScaleIndex() : kDefaultScaleIndex;
    if (index < 0 || index >= kScaleCount)
        index = kDefaultScaleIndex;
    bool head = true;
    for (CPaint* member : m_members) {
        // The first member and every track piece may override it; the last whose scale is found
        // wins, e.g. first member 2 then a track at 5 gives 5.
        if (head || IsTrackPieceClass(member->GetClassName())) {
            const int found = FindScale(member->GetScale());
            if (found >= 0)
                index = found;
        }
        head = false;
    }
    return index;
}

// ---- Links kept over the whole tree ----

CTool* CGroup::SetTool(CTool* tool) {
    CTool* previous = CPaint::SetTool(tool);
    ForEachMember(m_members);
    return previous;
}

void CGroup::SetOwnerGroup(CGroup* group) {
    CPaint::SetOwnerGroup(group);
    // Members are owned by this group, not by the group passed in.
    for (auto member = m_members.rbegin(); member != m_members.rend(); ++member)
        (*member)->SetOwnerGroup(this);
}

void CGroup::SetParentPose(const CPose* pose) {
    CPaint::SetParentPose(pose);
    // Members take this group's world pose, computed after its own parent pose is set.
    const CPose world = WorldPose(nullptr);
    for (auto member = m_members.rbegin(); member != m_members.rend(); ++member)
        (*member)->SetParentPose(&world);
}

void CGroup::SetLayer(int layer) {
    // Members take the layer before the group itself.
    for (CPaint* member : m_members) member->SetLayer(layer);
    CPaint::SetLayer(layer);
}
