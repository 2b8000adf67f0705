/*
 * Checks how CGroup keeps its tree of members: taking members from another group, dissolving into
 * a parent, deep cloning, the marks that 3D members get, scale choice, report prices, the
 * properties dialog and style application. ExpectConsistent walks a tree and checks that each
 * object is held once and names its holder. CNamedObject answers to any class name, so group code
 * that tests class names sees tracks or 3D objects. The properties dialog is replaced for a test
 * through RegisterGroupPropertiesDialog, and the script object's lifetime bounds that replacement.
 */
#include <gtest/gtest.h>

#include <set>

#include "model/CEditStep.h"
#include "model/CGroup.h"
#include "model/CGroupPropertiesDialog.h"
#include "model/CInGroupMark.h"
#include "model/CTool.h"
#include "tests/model/EnginePlan.h"
#include "tests/model/TestLayout.h"

namespace {

// An object that answers to a class name of the layout, with catalogue fields.
class CNamedObject : public CTestBox {
  public:
    // A 10 by 10 test box whose class name is whatever the test passes.
    CNamedObject(CTool* tool, const char* name) : CTestBox(tool, 0, 0, 10, 10), m_name(name) {}
    CString GetClassName() override { return m_name; }
    CString m_name;
};

// A 3D object as far as groups see it.
class CMarked3D : public CNamedObject, public CInGroupMark {
  public:
    // It is named "C3D" and carries the group mark. The mark starts at -1, so a test can tell a
    // mark never set from one set to 0.
    explicit CMarked3D(CTool* tool) : CNamedObject(tool, "C3D") {}
    void SetInGroup(int inGroup) override { m_bInGroup = inGroup; }
    // Keeps copies of the derived type, so clones still receive SetInGroup.
    CPaint* Clone() override {
        auto* copy = new CMarked3D(m_pTool);
        copy->CopyFrom(this);
        return copy;
    }
    int m_bInGroup = -1;
};

// Every object of the tree appears once and names the group that holds it.
void ExpectConsistent(CGroup* group, std::set<CPaint*>& seen) {
    for (CPaint* member : group->m_members) {
        EXPECT_TRUE(seen.insert(member).second) << "owned twice";
        EXPECT_EQ(member->m_pOwnerGroup, group);
        if (auto* inner = dynamic_cast<CGroup*>(member))
            ExpectConsistent(inner, seen);
    }
}

void ExpectConsistent(CGroup* root) {
    std::set<CPaint*> seen;
    ExpectConsistent(root, seen);
}

struct Plan : EnginePlan {
    // A 10 by 10 box added to the root through AddToLayout.
    CTestBox* AddBox() { return AddToLayout(host, new CTestBox(&tool, 0, 0, 10, 10)); }
};

}  // namespace

TEST(GroupStructure, TakeMembersKeepsOrderAndOwnsEachOnce) {
    Plan plan;
    CTestBox* c = plan.AddBox();
    CTestBox* b = plan.AddBox();
    CTestBox* a = plan.AddBox();
    auto* model = AddToLayout(plan.host, new CMarked3D(&plan.tool));
    CTestBox stranger(&plan.tool, 0, 0, 1, 1);  // no member of the root
    CGroup* group = NewGroup(&plan.tool);
    // stranger is not in the root, so it is passed over; the others keep the order given, and b
    // stays behind in the root.
    group->TakeMembers(plan.host.m_pRoot, CPaintList{a, &stranger, model, c});
    EXPECT_EQ(group->m_members, (CPaintList{a, model, c}));
    EXPECT_EQ(plan.host.m_pRoot->m_members, (CPaintList{b}));
    // Taking a 3D object into a non-root group sets its mark to 1.
    EXPECT_EQ(model->m_bInGroup, 1);
    // a is already a member of this group, so the count stays at 3.
    group->TakeMembers(plan.host.m_pRoot, CPaintList{a});  // already its own: nothing moves
    EXPECT_EQ(group->m_members.size(), 3u);
    AddToLayout(plan.host, group);
    ExpectConsistent(plan.host.m_pRoot);

    // The root group taking a 3D object back leaves its mark alone.
    model->m_bInGroup = 7;
    // A mark of 7 shows that the root's TakeMembers leaves SetInGroup uncalled.
    plan.host.m_pRoot->TakeMembers(group, CPaintList{model});
    EXPECT_EQ(model->m_bInGroup, 7);
    ExpectConsistent(plan.host.m_pRoot);
}

TEST(GroupStructure, DissolvingKeepsPlacesAndSelectsTheMembers) {
    Plan plan;
    CGroup* group = AddToLayout(plan.host, NewGroup(&plan.tool));
    auto* model = AddToGroup(group, new CMarked3D(&plan.tool));
    auto* member = AddToGroup(group, new CTestBox(&plan.tool, 0, 0, 10, 10));
    member->m_pose = CPose(10.0, 0.0, 0.0);
    // Member at local (10, 0) in a group at (100, 0) with a quarter turn lies at world (100, 10),
    // turned by a quarter.
    group->m_pose = CPose(100.0, 0.0, kPi / 2.0);
    plan.AddBox();
    // Dissolving records no undo step: the count checked below stays 0.
    EXPECT_EQ(group->DissolveInto(plan.host.m_pRoot), 1);
    EXPECT_TRUE(group->m_members.empty());
    EXPECT_NEAR(member->m_pose.x, 100.0, 1e-6);
    EXPECT_NEAR(member->m_pose.y, 10.0, 1e-6);
    EXPECT_NEAR(member->m_pose.angle, kPi / 2.0, 1e-12);
    EXPECT_EQ(member->IsSelected(), 1);
    EXPECT_EQ(plan.host.m_pRoot->m_members.front(), member);
    // Leaving the group clears the 3D mark to 0.
    EXPECT_EQ(model->m_bInGroup, 0);
    EXPECT_EQ(plan.tool.GetUndoCount(), 0);
    plan.host.m_pRoot->m_members.remove(group);
    // Dissolved, the group holds nothing, so deleting it frees only itself; the root keeps member,
    // model and the box.
    delete group;  // dissolved: it takes nothing with it
    ExpectConsistent(plan.host.m_pRoot);
    EXPECT_EQ(plan.host.m_pRoot->m_members.size(), 3u);
}

TEST(GroupStructure, TheFirst3DMemberIsMarkedWhileItsGroupIsClosed) {
    Plan plan;
    // A group holding a 3D object one level down, beside a box.
    CGroup* inner = AddToLayout(plan.host, NewGroup(&plan.tool));
    auto* model = AddToGroup(inner, new CMarked3D(&plan.tool));
    CTestBox* box = plan.AddBox();
    inner->Select();
    box->Select();
    ASSERT_EQ(plan.tool.GroupSelection(1), 1);
    // inner is taken into the new group with box, so model sits two levels down and is still
    // marked.
    EXPECT_EQ(model->m_bInGroup, 1);  // Group marks the 3D member it finds, at any depth

    auto* outer = dynamic_cast<CGroup*>(plan.host.m_pRoot->m_members.front());
    ASSERT_NE(outer, nullptr);
    ASSERT_EQ(plan.tool.EnterGroupEdit(1), 1);
    // Opening the outer group clears the mark; leaving it sets the mark again, and each Undo below
    // reverses one of these.
    EXPECT_EQ(model->m_bInGroup, 0);  // open: its 3D member stands on its own
    ASSERT_EQ(plan.tool.ExitGroupEdit(1), 1);
    EXPECT_EQ(model->m_bInGroup, 1);
    plan.tool.Undo();  // back into the group
    EXPECT_TRUE(outer->m_bBeingEdited);
    EXPECT_EQ(model->m_bInGroup, 0);
    plan.tool.Undo();  // and out again
    EXPECT_FALSE(outer->m_bBeingEdited);
    EXPECT_EQ(model->m_bInGroup, 1);
}

TEST(GroupStructure, ClonesAreDeepWithTheSameOrder) {
    Plan plan;
    CGroup* group = AddToLayout(plan.host, NewGroup(&plan.tool));
    CTestBox* back = AddToGroup(group, new CTestBox(&plan.tool, 0, 0, 5, 5));
    CGroup* inner = AddToGroup(group, NewGroup(&plan.tool));
    AddToGroup(inner, new CTestBox(&plan.tool, 0, 0, 1, 1));
    AddToGroup(inner, new CTestBox(&plan.tool, 0, 0, 2, 2));
    group->m_nPriceMode = CGroup::kPriceFixed;
    group->m_nExtraFlag = 5;
    back->m_strName = "back";

    // Clone copies the whole tree, not only the top group.
    auto* copy = dynamic_cast<CGroup*>(group->Clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_nPriceMode, CGroup::kPriceFixed);
    // The copy carries m_nExtraFlag as 1, not the original's 5.
    EXPECT_EQ(copy->m_nExtraFlag, 1);  // not copied
    ASSERT_EQ(copy->m_members.size(), 2u);
    EXPECT_NE(copy->m_members.back(), back);
    EXPECT_EQ(copy->m_members.back()->m_strName, "back");
    auto* innerCopy = dynamic_cast<CGroup*>(copy->m_members.front());
    ASSERT_NE(innerCopy, nullptr);
    ASSERT_EQ(innerCopy->m_members.size(), 2u);
    // The 2 by 2 box was added after the 1 by 1 one yet stands first, so the copy keeps the
    // original's order.
    EXPECT_EQ(innerCopy->m_members.front()->m_points[3].x, 2.0);
    EXPECT_EQ(innerCopy->m_members.back()->m_points[3].x, 1.0);
    EXPECT_EQ(innerCopy->m_members.front()->m_pTool, &plan.tool);
    std::set<CPaint*> seen;
    ExpectConsistent(copy, seen);
    // The seen set from the copy carries on into the root, so any object shared by the two trees
    // fails.
    ExpectConsistent(plan.host.m_pRoot, seen);  // no object is in both trees

    AddToLayout(plan.host, copy);
    plan.host.m_pRoot->m_members.remove(group);
    // ReleaseData empties the member list before the group is deleted.
    group->ReleaseData();
    EXPECT_TRUE(group->m_members.empty());
    delete group;
    ExpectConsistent(plan.host.m_pRoot);
}

TEST(GroupStructure, DestroyingAGroupDropsTheStepsOfItsMembers) {
    Plan plan;
    CGroup* group = AddToLayout(plan.host, NewGroup(&plan.tool));
    CTestBox* member = AddToGroup(group, new CTestBox(&plan.tool, 0, 0, 5, 5));
    member->SelectWithUndo(1, 1);
    plan.AddBox()->SelectWithUndo(1, 1);
    EXPECT_EQ(plan.tool.GetUndoCount(), 2);
    plan.host.m_pRoot->m_members.remove(group);
    // Deleting the group takes with it the undo step that named its member, leaving only the root
    // box's step.
    delete group;
    EXPECT_EQ(plan.tool.GetUndoCount(), 1);  // the member's step went with it
    EXPECT_EQ(plan.host.m_selection.size(), 1u);
    plan.tool.Undo();
    // The one remaining step deselects the root box.
    EXPECT_TRUE(plan.host.m_selection.empty());
}

TEST(GroupStructure, ANewGroupTakesTheScaleOfItsLastTrack) {
    Plan plan;
    CGroup* group = NewGroup(&plan.tool);
    // An empty group takes the scale of the default track, HO.
    EXPECT_EQ(group->GetScaleIndexForNewGroup(), FindScale("HO"));  // the default track's
    auto add = [&](const char* name, const char* scale) {
        auto* object = AddToGroup(group, new CNamedObject(&plan.tool, name));
        object->m_strScale = scale;
    };
    add("CBox", "G");
    add("CBox", "O");
    // Boxes only, so the answer is the head box's "O", the one added last.
    EXPECT_EQ(group->GetScaleIndexForNewGroup(), FindScale("O"));  // boxes: the head box
    group->ReleaseData();
    add("CTrack", "XX");  // no scale of the table: passed over
    add("CArcTrack", "Z");
    add("CTrack", "N");
    add("CBox", "S");
    // From the front the members are S (CBox), N (CTrack), Z (CArcTrack) and XX (CTrack); the
    // answer Z is the track nearest the end whose scale the table knows.
    EXPECT_EQ(group->GetScaleIndexForNewGroup(), FindScale("Z"));
    group->ReleaseData();
    add("CBox", "unknown");
    // A scale the table does not know falls back to HO.
    EXPECT_EQ(group->GetScaleIndexForNewGroup(), FindScale("HO"));
    delete group;
}

TEST(GroupStructure, ReportPricesFollowTheCategoryMask) {
    Plan plan;
    CGroup* group = AddToLayout(plan.host, NewGroup(&plan.tool));
    auto priced = [&](CGroup* into, const char* category, double price) {
        CTestBox* object = AddToGroup(into, new CTestBox(&plan.tool, 0, 0, 1, 1));
        object->m_strCategory = category;
        object->m_fPrice = price;
        object->m_bShowInReport = 1;
        return object;
    };
    priced(group, "Track", 10.0);
    priced(group, "Structures", 25.0);
    // Mask 1 counts only Track (10). Mask 5 adds Structures (10 + 25 = 35), so Structures answers
    // to the 4 bit. Mask 0 counts nothing.
    EXPECT_EQ(group->GetReportPrice(1), 10.0);
    EXPECT_EQ(group->GetReportPrice(5), 35.0);
    EXPECT_EQ(group->GetReportPrice(0), 0.0);

    CGroup* nested = AddToGroup(group, NewGroup(&plan.tool));
    nested->m_strCategory = "Scenery";
    priced(nested, "Scenery", 3.0);
    priced(nested, "Track", 4.0);
    // The nested group is Scenery, the 2 bit, so mask 3 adds both of its members: 10 + 3 + 4 = 17.
    // The mask is also stored on the nested group.
    EXPECT_EQ(group->GetReportPrice(3), 17.0);
    EXPECT_EQ(nested->m_nReportMask, 3);

    group->m_nPriceMode = CGroup::kPriceFixed;
    group->m_fPrice = 99.0;
    // A fixed price replaces the sum of the members, and a group left out of the report gives 0.
    EXPECT_EQ(group->GetReportPrice(1), 99.0);
    group->m_bShowInReport = 0;
    EXPECT_EQ(group->GetReportPrice(1), 0.0);
}

namespace {

// The group properties dialog as a test scripts it.
class CScriptedGroupDialog : public CGroupPropertiesDialog {
  public:
    // Values that the dialog returns; multiple stays -1 until SetObject records what it was given.
    struct Script {
        int answer = kResultOk;
        int mode = 0;
        const char* scale = "N";
        int useBorder = 0;
        int elevationsApplied = 0;
        int multiple = -1;
    };
    explicit CScriptedGroupDialog(Script& script) : m_script(script) {}
    // Works on a clone, so the group is untouched until TakeResult hands back the result.
    void SetObject(CGroup* group, const CPose*, BOOL multiple) override {
        m_working.reset(dynamic_cast<CGroup*>(group->Clone()));
        m_script.multiple = multiple;
    }
    void FindElevation() override {}
    int DoModal() override { return m_script.answer; }
    // The result is another clone of the working copy, with the scripted scale and border applied
    // and the scripted mode.
    std::unique_ptr<CGroup> TakeResult(int& mode) override {
        mode = m_script.mode;
        std::unique_ptr<CGroup> result(dynamic_cast<CGroup*>(m_working->Clone()));
        result->m_strScale = m_script.scale;
        result->m_bUseBorder = m_script.useBorder;
        return result;
    }
    void ApplyElevation() override { ++m_script.elevationsApplied; }
    // Empties the working copy's member list before the unique_ptr deletes the copy.
    ~CScriptedGroupDialog() override {
        if (m_working != nullptr)
            m_working->ReleaseData();
    }
    Script& m_script;
    std::unique_ptr<CGroup> m_working;
};

struct GroupDialogScript {
    GroupDialogScript() {
        // The factory captures this, so the script has to outlive any dialog it makes.
        RegisterGroupPropertiesDialog([this] { return std::make_unique<CScriptedGroupDialog>(script); });
    }
    // Clears the registration, so later code again sees no dialog.
    ~GroupDialogScript() { RegisterGroupPropertiesDialog({}); }
    CScriptedGroupDialog::Script script;
};

// A member that records the rescale factors it is given.
class CRescaleRecorder : public CTestBox {
  public:
    using CTestBox::CTestBox;
    int Rescale(CEditStep* step) override {
        // Records the factor carried in the step's payload; returning 1 reports success.
        m_factors.push_back(step->GetPayload<RescalePayload>()->factor);
        return 1;
    }
    std::vector<double> m_factors;
};

}  // namespace

TEST(GroupStructure, PropertiesDialogChangesScaleAndSettings) {
    Plan plan;
    CGroup* group = AddToLayout(plan.host, NewGroup(&plan.tool));
    auto* member = AddToGroup(group, new CRescaleRecorder(&plan.tool, 0, 0, 100, 50));
    CGroup* inner = AddToGroup(group, NewGroup(&plan.tool));
    AddToGroup(inner, new CMarked3D(&plan.tool));
    group->RecalcFrame();
    const CPose click;
    // With no dialog registered, EditProperties returns 0.
    EXPECT_EQ(group->EditProperties(&click), 0);  // no dialog
    {
        GroupDialogScript dialog;
        dialog.script.answer = 0;
        // Cancel keeps the default border of 1 and leaves the layout unmodified.
        EXPECT_EQ(group->EditProperties(&click), 0);  // Cancel
        EXPECT_EQ(group->m_bUseBorder, 1);
        EXPECT_FALSE(plan.host.m_bModified);

        dialog.script.answer = CGroupPropertiesDialog::kResultOk;
        EXPECT_EQ(group->EditProperties(&click), 1);
        // SetObject is told multiple as 1, because the group is not the single selected object.
        EXPECT_EQ(dialog.script.multiple, 1);  // nothing selected: not exactly one
        EXPECT_EQ(group->m_bUseBorder, 0);
        EXPECT_EQ(group->m_strScale, "N");
        EXPECT_EQ(member->m_strScale, "N");
        ASSERT_EQ(member->m_factors.size(), 1u);
        // The factor is 87.1 / 160, the value the test expects for a change from HO to N, and it
        // is passed to the member once.
        EXPECT_NEAR(member->m_factors[0], 87.1 / 160.0, 1e-12);
        EXPECT_EQ(dialog.script.elevationsApplied, 1);
        // The border changed from 1 to 0, so the host's property flag for a differing border is
        // set.
        EXPECT_EQ(plan.host.m_propertyFlags[kDiffersBorder], 1);
        // The 3D member takes the dialog's copy of itself, yet stays in its own group.
        ExpectConsistent(plan.host.m_pRoot);
        // No undo step, yet the layout is marked changed so closing it asks to save.
        EXPECT_TRUE(plan.host.m_bModified);

        // A scale that is no name of the table changes nothing of the scale.
        dialog.script.scale = "Q";
        // "Q" is not a name in the scale table, so the scale stays N and no rescale runs.
        EXPECT_EQ(group->EditProperties(&click), 1);
        EXPECT_EQ(member->m_strScale, "N");
        EXPECT_EQ(member->m_factors.size(), 1u);
    }
}

// The group's properties record no undo step: an Undo of the move made before them leaves the
// layout changed, so that closing it still asks to save.
TEST(GroupStructure, PropertiesKeepTheLayoutChangedThroughAnUndoOfTheCommandBefore) {
    Plan plan;
    CGroup* group = AddToLayout(plan.host, NewGroup(&plan.tool));
    AddToGroup(group, new CTestBox(&plan.tool, 0, 0, 100, 50));
    group->RecalcFrame();
    CTestBox* box = plan.AddBox();
    plan.tool.MarkSaved();
    box->Select();
    // The move is the one recorded command after the save mark.
    plan.tool.MoveSelection(5.0, 0.0, 0, 1, 1);
    GroupDialogScript dialog;
    dialog.script.answer = CGroupPropertiesDialog::kResultOk;
    const CPose click;
    ASSERT_EQ(group->EditProperties(&click), 1);
    ASSERT_EQ(group->m_strScale, "N");
    // Undoing the move returns to the saved state, yet the properties change still counts, so the
    // layout stays modified.
    plan.tool.Undo();
    EXPECT_TRUE(plan.host.m_bModified);
}

TEST(GroupStructure, StylesReachSelectedMembersAtEveryDepth) {
    Plan plan;
    CGroup* group = AddToLayout(plan.host, NewGroup(&plan.tool));
    CTestBox* inside = AddToGroup(group, new CTestBox(&plan.tool, 0, 0, 1, 1));
    CTestBox* other = plan.AddBox();
    group->Select();
    CGroup pattern;
    pattern.m_strScale = "Z";
    pattern.m_bUseBorder = 0;
    pattern.m_pen.color = RGB(9, 9, 9);
    // The root passes the pattern to the selected group, and the group passes it to its member
    // even though that member is not selected itself.
    plan.host.m_pRoot->ApplyStyle(nullptr, &pattern, 1);
    EXPECT_EQ(inside->m_strScale, "Z");
    EXPECT_EQ(group->m_bUseBorder, 0);
    EXPECT_EQ(other->m_strScale, "HO");  // not selected

    CTestBox box(&plan.tool, 0, 0, 1, 1);  // a template that is no group
    group->m_bUseBorder = 1;
    // A template that is not a group leaves the group's border as it was.
    group->ApplyStyle(nullptr, &box, 2);
    EXPECT_EQ(group->m_bUseBorder, 1);
}
