/*
 * Drives the edit commands of CTool on an EnginePlan host and checks how each command changes the
 * layout and how it is undone. Each test adds boxes to the current group, selects some of them and
 * runs a command. The integer argument decides whether the command records undo steps. The test
 * then checks the member order, the selection, the undo count and the host's messages and modified
 * flag. One Undo call takes back every step of one command run, while earlier commands stay on the
 * stack. Two shape subclasses hook Clone, MeasureShape and Update3D so that tests can see what
 * happens to copies made by Paste and Duplicate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "model/CEditStep.h"
#include "model/CGroup.h"
#include "model/CTool.h"
#include "model/ObjectFactory.h"
#include "model/Units.h"
#include "tests/model/EnginePlan.h"
#include "tests/model/TestLayout.h"

namespace {

// Members of the group being edited, in list order. Objects added later appear nearer the front,
// so four boxes added s, r, q, p read {p, q, r, s}.
struct Plan : EnginePlan {
    CMemberList& Members() { return host.CurrentGroup()->m_members; }
};

// A shape whose copies fail as they are moved into place, as one that runs out of memory.
class CFailingCopy : public CTestShape {
  public:
    using CTestShape::CTestShape;
    // Only the copy gets m_bFails, so the original keeps measuring normally and stays usable for
    // the lock and unlock steps after the throw.
    CPaint* Clone() override {
        auto* copy = new CFailingCopy(m_pTool);
        copy->CopyFrom(this);
        copy->m_bFails = true;
        return copy;
    }
    // Paste and Duplicate reach this through the copy, as the EXPECT_THROW checks show, so the
    // exception leaves the command part way through its copies.
    void MeasureShape() override {
        if (m_bFails)
            throw std::runtime_error("no memory for the copy");
        CTestShape::MeasureShape();
    }
    bool m_bFails = false;
};

// A shape that remembers where it lay each time it was built in 3D.
class CBuiltIn3D : public CTestShape {
  public:
    using CTestShape::CTestShape;
    // Without this override a copy would not be a CBuiltIn3D, and its 3D builds would go
    // unrecorded.
    CPaint* Clone() override {
        auto* copy = new CBuiltIn3D(m_pTool);
        copy->CopyFrom(this);
        return copy;
    }
    // Records the world position of the shape's own origin in the frame of the given parent, then
    // builds as the base shape does.
    int Update3D(const CPose* parent) override {
        m_builtAt.push_back(LocalToWorldInFrame(FrameOf(parent), 0.0, 0.0));
        return CTestShape::Update3D(parent);
    }
    std::vector<CDoublePoint> m_builtAt;
};

// Whether a step that starts an undo group refreshes the status texts after it runs.
bool StatusRefreshedAfterStep(Plan& plan, CPaint* object) {
    // Snapshot of the host's status-show counter. The lock and unlock steps run directly through
    // Execute, and each should show the status once.
    const int shows = plan.host.m_nStatusShows;
    CEditStep lock(kStepLock, object, 1);
    plan.tool.Execute(&lock);
    CEditStep unlock(kStepUnlock, object, 1);
    plan.tool.Execute(&unlock);
    // Exactly two more shows, one for each step; any other count means the refresh is off or runs
    // twice.
    return plan.host.m_nStatusShows == shows + 2;
}

TEST(EditCommand, UngroupThenTwoUndosTakeBackTheGroupToo) {
    Plan plan;
    CTestRubberBox* a = plan.AddRubberBox(0.0, 0.0, 100.0, 100.0);
    CTestRubberBox* b = plan.AddRubberBox(500.0, 0.0, 600.0, 100.0);
    // With nothing selected, Group does nothing, returns 0 and reports why.
    EXPECT_EQ(plan.tool.GroupSelection(1), 0);
    EXPECT_EQ(plan.host.m_messages.back(), "No objects are selected");
    a->Select();
    b->Select();
    EXPECT_EQ(plan.tool.GroupSelection(1), 1);
    ASSERT_EQ(plan.Members().size(), 1U);
    auto* group = dynamic_cast<CGroup*>(plan.Members().front());
    ASSERT_NE(group, nullptr);
    // The group keeps the members' list order, b ahead of a.
    EXPECT_EQ(group->m_members, (CPaintList{b, a}));
    EXPECT_EQ(group->m_pose.x, 0.0);
    EXPECT_EQ(group->m_pose.angle, 0.0);
    EXPECT_TRUE(group->IsSelected());

    // Ungroup is recorded as its own command, so taking everything back needs two Undo calls, as
    // traced below.
    EXPECT_EQ(plan.tool.UngroupSelection(1), 1);
    EXPECT_EQ(plan.Members().size(), 2U);
    EXPECT_TRUE(a->IsSelected());
    plan.tool.Undo();  // the same group comes back with its members
    ASSERT_EQ(plan.Members().size(), 1U);
    EXPECT_EQ(plan.Members().front(), group);
    EXPECT_EQ(group->m_members, (CPaintList{b, a}));
    plan.tool.Undo();  // and the first Group is taken back too
    EXPECT_EQ(plan.Members().size(), 2U);
    EXPECT_TRUE(plan.host.IsInLayout(a));
    EXPECT_TRUE(plan.host.IsInLayout(b));
    // After the second Undo the group is no longer in the layout, and no step left on the stack
    // may still point at it.
    for (int i = 0; i < plan.tool.GetUndoCount(); ++i)
        EXPECT_NE(plan.tool.GetUndoStep(i)->m_pObject, static_cast<CPaint*>(group));

    // Group, then Undo: the members stand in the current group again.
    plan.tool.DeselectAll(0, 0);
    a->Select();
    b->Select();
    plan.tool.GroupSelection(1);
    plan.tool.Undo();
    EXPECT_EQ(plan.Members().size(), 2U);
    // After Group and Undo no group is left to take apart, so Ungroup returns 0 with a message.
    EXPECT_EQ(plan.tool.UngroupSelection(1), 0);
    EXPECT_EQ(plan.host.m_messages.back(), "No groups are selected");
}

TEST(EditCommand, UngroupOfTwoGroupsIsOneUndo) {
    Plan plan;
    CTestRubberBox* a = plan.AddRubberBox(0.0, 0.0, 100.0, 100.0);
    CTestRubberBox* b = plan.AddRubberBox(500.0, 0.0, 600.0, 100.0);
    a->Select();
    // Both groups are made without recording, so the only undoable command below is the Ungroup.
    plan.tool.GroupSelection(0);
    plan.tool.DeselectAll(0, 0);
    b->Select();
    plan.tool.GroupSelection(0);
    plan.tool.SelectAll(0);
    EXPECT_EQ(plan.tool.UngroupSelection(1), 1);
    EXPECT_EQ(plan.Members().size(), 2U);
    // One Undo brings back both groups, which shows that an Ungroup of several groups is one run.
    plan.tool.Undo();
    ASSERT_EQ(plan.Members().size(), 2U);
    for (CPaint* member : plan.Members()) EXPECT_EQ(member->GetClassName(), "CGroup");
}

TEST(EditCommand, LockAndUnlockAreUndoneOneObjectPerRun) {
    Plan plan;
    std::vector<CTestRubberBox*> boxes;
    for (int i = 0; i < 3; ++i) boxes.push_back(plan.AddRubberBox(i * 500.0, 0.0, i * 500.0 + 100.0, 100.0));
    plan.tool.SelectAll(0);
    // Locking three objects records one step per object, three in all. Each Undo takes back only
    // one of them, so locking shows 2, then 0.
    plan.tool.LockSelection(1);
    for (CTestRubberBox* box : boxes) EXPECT_EQ(box->m_bLocked, 1);
    EXPECT_EQ(plan.tool.GetUndoCount(), 3);
    plan.tool.Undo();
    int locked = 0;
    for (CTestRubberBox* box : boxes) locked += box->m_bLocked;
    EXPECT_EQ(locked, 2);
    plan.tool.Undo();
    plan.tool.Undo();
    for (CTestRubberBox* box : boxes) EXPECT_EQ(box->m_bLocked, 0);

    // The lock is not recorded, so the Undo after the recorded unlock relocks only one of the
    // three boxes.
    plan.tool.LockSelection(0);
    plan.tool.UnlockSelection(1);
    plan.tool.Undo();
    locked = 0;
    for (CTestRubberBox* box : boxes) locked += box->m_bLocked;
    EXPECT_EQ(locked, 1);
}

TEST(EditCommand, StackingOrderMarksTheDocumentModifiedAndUndoes) {
    Plan plan;
    CTestRubberBox* s = plan.AddRubberBox(0.0, 0.0, 10.0, 10.0);
    CTestRubberBox* r = plan.AddRubberBox(0.0, 0.0, 10.0, 10.0);
    CTestRubberBox* q = plan.AddRubberBox(0.0, 0.0, 10.0, 10.0);
    CTestRubberBox* p = plan.AddRubberBox(0.0, 0.0, 10.0, 10.0);
    ASSERT_EQ(plan.Members(), (CPaintList{p, q, r, s}));
    p->Select();
    r->Select();
    // Selected p and r move to the end of the list, which is the back, and arrive as r then p: {p,
    // q, r, s} becomes {q, s, r, p}.
    plan.tool.SendToBack();
    EXPECT_EQ(plan.Members(), (CPaintList{q, s, r, p}));
    EXPECT_TRUE(plan.host.m_bModified);
    plan.tool.Undo();
    EXPECT_EQ(plan.Members(), (CPaintList{p, q, r, s}));
    // Undo returns to the state before any command, so the modified flag clears as well.
    EXPECT_FALSE(plan.host.m_bModified);

    // Bring to front moves the same two to the head, again as r then p: {r, p, q, s}.
    plan.tool.BringToFront();
    EXPECT_EQ(plan.Members(), (CPaintList{r, p, q, s}));
    EXPECT_TRUE(plan.host.m_bModified);
    plan.tool.Undo();
    EXPECT_EQ(plan.Members(), (CPaintList{p, q, r, s}));

    // Nothing selected: the order stays and nothing is recorded.
    plan.tool.DeselectAll(0, 0);
    plan.tool.BringToFront();
    // With no selection the order stays and no step is recorded.
    EXPECT_EQ(plan.tool.GetUndoCount(), 0);
}

TEST(EditCommand, CopyPasteCutAndDuplicateAreUndoneExactly) {
    Plan plan;
    CTestRubberBox* a = plan.AddRubberBox(0.0, 0.0, 200.0, 100.0);
    a->Select();
    plan.tool.CopySelection();
    ASSERT_EQ(plan.host.m_clipboard.size(), 1U);
    // The clipboard copy is held with no tool attached.
    EXPECT_EQ(plan.host.m_clipboard.front()->m_pTool, nullptr);

    // A scroll width of 0 means there is no plan view, so Paste places nothing, yet it has already
    // cleared the selection.
    plan.tool.Paste();  // no plan view: nothing pasted, the deselection stays
    EXPECT_EQ(plan.Members().size(), 1U);
    EXPECT_FALSE(a->IsSelected());

    plan.host.m_nScrollWidth = 1000;
    plan.host.m_nViewCentreX = 100;  // layout (1000, 1000)
    plan.host.m_nViewCentreY = 100;
    plan.tool.Paste();
    ASSERT_EQ(plan.Members().size(), 2U);
    // The pasted copy goes to the front of the list.
    CPaint* pasted = plan.Members().front();
    EXPECT_NE(pasted, a);
    // The box spans 200 by 100, so its centre lies (100, 50) from its pose; putting that centre at
    // (1000, 1000) gives pose (900, 950).
    EXPECT_EQ(pasted->m_pose.x, 900.0);  // the copy's centre lands on the view centre
    EXPECT_EQ(pasted->m_pose.y, 950.0);
    EXPECT_TRUE(pasted->IsSelected());
    plan.tool.Undo();
    EXPECT_EQ(plan.Members(), CPaintList{a});
    // Undoing the paste removes the copy but leaves the clipboard as it was.
    EXPECT_EQ(plan.host.m_clipboard.size(), 1U);  // the clipboard pastes again

    a->Select();
    plan.tool.DuplicateSelection();
    ASSERT_EQ(plan.Members().size(), 2U);
    CPaint* copy = plan.Members().front();
    // The original lies at (0, 0), so the offset is the whole pose: 10 layout units for each
    // device unit, with y growing downward in device units.
    EXPECT_EQ(copy->m_pose.x, 1270.0);  // 127 device units right and 127 down
    EXPECT_EQ(copy->m_pose.y, -1270.0);
    EXPECT_TRUE(copy->IsSelected());
    EXPECT_FALSE(a->IsSelected());
    plan.tool.Undo();
    EXPECT_EQ(plan.Members(), CPaintList{a});

    a->Select();
    plan.tool.Cut();
    EXPECT_TRUE(plan.Members().empty());
    EXPECT_EQ(plan.host.m_clipboard.size(), 1U);
    // Undoing the cut puts back the same object, selected and at its old pose.
    plan.tool.Undo();
    EXPECT_EQ(plan.Members(), CPaintList{a});
    EXPECT_TRUE(a->IsSelected());
    EXPECT_EQ(a->m_pose.x, 0.0);
    EXPECT_EQ(a->m_pose.y, 0.0);
}

TEST(EditCommand, PasteAndDuplicateBuildEachCopyIn3DOnceWhereItLies) {
    // The same check runs for both commands, since both have to build each new copy in 3D.
    for (const bool paste : {false, true}) {
        SCOPED_TRACE(paste ? "Paste" : "Duplicate");
        Plan plan;
        plan.host.m_nScrollWidth = 1000;
        // loose stays at the origin in the root, while grouped moves to (300, 200) and is then
        // wrapped alone in a group, so one copy is checked through a group frame.
        auto* loose = AddToLayout(plan.host, new CBuiltIn3D(&plan.tool));
        auto* grouped = AddToLayout(plan.host, new CBuiltIn3D(&plan.tool));
        grouped->m_pose = CPose(300.0, 200.0, 0.0);
        grouped->Select();
        ASSERT_EQ(plan.tool.GroupSelection(1), 1);
        plan.tool.SelectAll(0);
        if (paste) {
            plan.tool.CopySelection();
            plan.tool.Paste();
        } else {
            plan.tool.DuplicateSelection();
        }
        // The two originals plus two copies; the loop below skips the originals.
        ASSERT_EQ(plan.Members().size(), 4U);
        for (CPaint* copy : plan.Members())
            if (copy != loose && copy != grouped->m_pOwnerGroup) {
                auto* group = dynamic_cast<CGroup*>(copy);
                auto* built = static_cast<CBuiltIn3D*>(group != nullptr ? group->m_members.front() : copy);
                // A grouped copy is checked in its group's world pose; a loose copy is checked in
                // the parent pose it stores.
                const CPose frame = group != nullptr ? group->WorldPose(nullptr) : copy->m_parentPose;
                const CDoublePoint lies = built->LocalToWorldInFrame(frame, 0.0, 0.0);
                // One build only, at the place the copy lies once placed, not at the place it was
                // cloned.
                ASSERT_EQ(built->m_builtAt.size(), 1U);
                EXPECT_EQ(built->m_builtAt[0].x, lies.x);
                EXPECT_EQ(built->m_builtAt[0].y, lies.y);
            }
    }
}

// The copies not yet placed go with the command (the sanitized build finds any left behind).
TEST(EditCommand, ACopyThatFailsInPasteOrDuplicateLeavesTheStatusRefreshOn) {
    {
        Plan plan;
        auto* shape = AddToLayout(plan.host, new CFailingCopy(&plan.tool));
        AddToLayout(plan.host, new CFailingCopy(&plan.tool))->Select();
        // Checks that the helper works before the failure, so the later check measures the command
        // and not the helper.
        ASSERT_TRUE(StatusRefreshedAfterStep(plan, shape));
        plan.host.m_nScrollWidth = 1000;
        shape->Select();
        plan.tool.CopySelection();
        // Measuring the first pasted copy throws out of Paste; the check after it shows the status
        // refresh is back on after the throw.
        EXPECT_THROW(plan.tool.Paste(), std::runtime_error);
        EXPECT_TRUE(StatusRefreshedAfterStep(plan, shape));
    }
    Plan plan;
    auto* shape = AddToLayout(plan.host, new CFailingCopy(&plan.tool));
    AddToLayout(plan.host, new CFailingCopy(&plan.tool))->Select();
    shape->Select();
    // Duplicate clones straight from the selection, so the copy that throws comes from Clone as it
    // does for Paste.
    EXPECT_THROW(plan.tool.DuplicateSelection(), std::runtime_error);
    EXPECT_TRUE(StatusRefreshedAfterStep(plan, shape));
}

TEST(EditCommand, DuplicateOfThreeIsOneUndoAndLeavesEarlierCommandsAlone) {
    Plan plan;
    std::vector<CTestRubberBox*> boxes;
    for (int i = 0; i < 3; ++i) boxes.push_back(plan.AddRubberBox(i * 500.0, 0.0, i * 500.0 + 100.0, 100.0));
    const CPaintList order = plan.Members();
    boxes[0]->Select();
    plan.tool.DeleteSelection(1);  // an earlier command that must survive the duplicate's undo
    ASSERT_EQ(plan.Members().size(), 2U);
    // The delete left one step run on the stack; the duplicate's Undo must bring the count back to
    // this.
    const int undoBefore = plan.tool.GetUndoCount();

    plan.tool.SelectAll(0);
    plan.tool.DuplicateSelection();
    EXPECT_EQ(plan.Members().size(), 4U);
    // The two copies are selected and the originals are not.
    EXPECT_EQ(plan.tool.GetSelectedCount(), 2);

    plan.tool.Undo();
    EXPECT_EQ(plan.Members().size(), 2U);
    EXPECT_EQ(plan.tool.GetUndoCount(), undoBefore);
    // Undoing the duplicate selects again the two boxes that were selected before it.
    EXPECT_TRUE(boxes[1]->IsSelected());
    EXPECT_TRUE(boxes[2]->IsSelected());

    plan.tool.Undo();  // now the delete
    EXPECT_EQ(plan.Members().size(), 3U);
}

TEST(EditCommand, DeleteOfThreeIsOneUndoAndRestoresTheSelection) {
    Plan plan;
    std::vector<CTestRubberBox*> boxes;
    for (int i = 0; i < 3; ++i) boxes.push_back(plan.AddRubberBox(i * 500.0, 0.0, i * 500.0 + 100.0, 100.0));
    const CPaintList order = plan.Members();
    plan.tool.SelectAll(0);
    plan.tool.DeleteSelection(1);
    EXPECT_TRUE(plan.Members().empty());
    EXPECT_EQ(plan.tool.GetSelectedCount(), 0);
    plan.tool.Undo();
    EXPECT_EQ(plan.Members().size(), 3U);
    // Undo restores all three objects and their selection, and uses up the one run, so no step
    // remains.
    EXPECT_EQ(plan.tool.GetSelectedCount(), 3);
    EXPECT_EQ(plan.tool.GetUndoCount(), 0);

    // Run without recording, the delete leaves no step to bring the objects back.
    plan.tool.DeleteSelection(0);  // without recording the objects are destroyed
    EXPECT_TRUE(plan.Members().empty());
}

TEST(EditCommand, FlipsMirrorAboutTheExtentCentreAndUndoFlipsBack) {
    Plan plan;
    CTestRubberBox* a = plan.AddRubberBox(0.0, 0.0, 100.0, 100.0);
    CTestRubberBox* b = plan.AddRubberBox(300.0, 0.0, 400.0, 200.0);
    a->Select();
    b->Select();
    // As the plan view runs it: mirrored and recorded at once.
    EXPECT_EQ(plan.tool.FlipHorizontal(1), 1);
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    a->GetBounds(nullptr, minX, minY, maxX, maxY);
    EXPECT_NEAR(minX, 300.0, 1e-6);
    EXPECT_NEAR(maxX, 400.0, 1e-6);
    plan.tool.Undo();
    a->GetBounds(nullptr, minX, minY, maxX, maxY);
    EXPECT_NEAR(minX, 0.0, 1e-6);
    EXPECT_NEAR(maxX, 100.0, 1e-6);

    // Not recorded. The extent in y runs from 0 to 200 with centre 100, so a at 0 to 100 moves to
    // 100 to 200, and b, which fills the extent, stays.
    plan.tool.FlipVertical(0);
    b->GetBounds(nullptr, minX, minY, maxX, maxY);
    EXPECT_NEAR(minY, 0.0, 1e-6);
    EXPECT_NEAR(maxY, 200.0, 1e-6);
    a->GetBounds(nullptr, minX, minY, maxX, maxY);
    EXPECT_NEAR(minY, 100.0, 1e-6);
    EXPECT_NEAR(maxY, 200.0, 1e-6);
    // Neither flip reports anything.
    EXPECT_TRUE(plan.host.m_messages.empty());
}

TEST(EditCommand, FixedRotationsTurnAboutTheExtentCentreAndUndo) {
    Plan plan;
    CTestRubberBox* a = plan.AddRubberBox(0.0, 0.0, 200.0, 100.0);
    a->Select();
    // The box of 200 by 100 turns about the extent centre (100, 50) into one 100 wide and 200
    // tall, spanning x 50 to 150 and y -50 to 150.
    EXPECT_EQ(plan.tool.RotateSelection(kPi * 0.5, nullptr, 1, 1, 1), 1);
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
    a->GetBounds(nullptr, minX, minY, maxX, maxY);
    EXPECT_NEAR(minX, 50.0, 1e-6);
    EXPECT_NEAR(maxX, 150.0, 1e-6);
    EXPECT_NEAR(minY, -50.0, 1e-6);
    EXPECT_NEAR(maxY, 150.0, 1e-6);
    plan.tool.Undo();
    a->GetBounds(nullptr, minX, minY, maxX, maxY);
    EXPECT_NEAR(minX, 0.0, 1e-6);
    EXPECT_NEAR(maxY, 100.0, 1e-6);

    // A half turn about (100, 50) carries the pose origin (0, 0) to (200, 100).
    plan.tool.RotateSelection(kPi, nullptr, 1, 1, 1);
    EXPECT_NEAR(a->m_pose.x, 200.0, 1e-6);
    EXPECT_NEAR(a->m_pose.y, 100.0, 1e-6);
    plan.tool.Undo();
    EXPECT_NEAR(a->m_pose.x, 0.0, 1e-6);
}

TEST(EditCommand, GroupEditOpensAndClosesAGroup) {
    Plan plan;
    CTestRubberBox* a = plan.AddRubberBox(0.0, 0.0, 100.0, 100.0);
    CTestRubberBox* b = plan.AddRubberBox(500.0, 0.0, 600.0, 100.0);
    // Entering with no group selected does nothing and reports.
    EXPECT_EQ(plan.tool.EnterGroupEdit(1), 0);
    EXPECT_EQ(plan.host.m_messages.back(), "No groups are selected");
    a->Select();
    b->Select();
    plan.tool.GroupSelection(0);
    CGroup* group = plan.host.CurrentGroup();
    auto* made = dynamic_cast<CGroup*>(plan.Members().front());
    ASSERT_NE(made, nullptr);

    EXPECT_EQ(plan.tool.EnterGroupEdit(1), 1);
    EXPECT_EQ(plan.tool.GetCurrentGroup(), made);
    // The depth counts the root, so one open group gives 2; the opened group is deselected and
    // marked as being edited.
    EXPECT_EQ(plan.tool.GetGroupEditDepth(), 2);
    EXPECT_EQ(made->m_bBeingEdited, 1);
    EXPECT_FALSE(made->IsSelected());
    plan.tool.SelectAll(0);  // works on the open group's members
    EXPECT_EQ(plan.tool.GetSelectedCount(), 2);
    plan.tool.DeselectAll(0, 0);

    plan.tool.Undo();  // one run closes the group and selects it again
    EXPECT_EQ(plan.tool.GetCurrentGroup(), group);
    EXPECT_EQ(made->m_bBeingEdited, 0);
    EXPECT_TRUE(made->IsSelected());

    plan.tool.EnterGroupEdit(0);
    // Leaving is recorded as well, and selects the group that was left, so its Undo goes back
    // inside.
    EXPECT_EQ(plan.tool.ExitGroupEdit(1), 1);
    EXPECT_EQ(plan.tool.GetCurrentGroup(), group);
    EXPECT_TRUE(made->IsSelected());
    plan.tool.Undo();  // back inside
    EXPECT_EQ(plan.tool.GetCurrentGroup(), made);
    plan.tool.ExitGroupEdit(0);

    const int count = plan.tool.GetUndoCount();
    // At the root there is nothing to leave, so there is only a message and no step.
    plan.tool.ExitGroupEdit(1);
    EXPECT_EQ(plan.host.m_messages.back(), "No groups are edited.");
    EXPECT_EQ(plan.tool.GetUndoCount(), count);
}

TEST(EditCommand, LayerFilterZeroMeansLayerZero) {
    Plan plan;
    CTestRubberBox* a = plan.AddRubberBox(0.0, 0.0, 100.0, 100.0);
    CTestRubberBox* b = plan.AddRubberBox(500.0, 0.0, 600.0, 100.0);
    b->SetLayer(3);
    a->Select();
    b->Select();
    // An argument of 0 means layer 0 only, so b on layer 3 stays selected; kAllLayers is needed to
    // reach every layer.
    plan.tool.ExecuteDeselect(0);
    EXPECT_FALSE(a->IsSelected());
    EXPECT_TRUE(b->IsSelected());
    plan.tool.ExecuteDeselect(CTool::kAllLayers);
    EXPECT_FALSE(b->IsSelected());
}

TEST(EditCommand, FactoryTablesMapToolsToKindsAndClasses) {
    // Tools that create nothing, such as zoom and the selector, map to kind 0; two kinds, 20 and
    // 21, share one class, and kind 35 has an empty name.
    EXPECT_EQ(GetCreateKindForTool(kToolLine), 11);
    EXPECT_EQ(GetCreateKindForTool(kToolSplineTrack), 25);
    EXPECT_EQ(GetCreateKindForTool(kToolConnectSpline), 25);  // both make a spline track
    EXPECT_EQ(GetCreateKindForTool(kToolWizardLabel), 34);
    EXPECT_EQ(GetCreateKindForTool(kToolZoomIn), 0);
    EXPECT_EQ(GetCreateKindForTool(kToolSelector), 0);
    EXPECT_STREQ(GetClassNameForKind(20), "CArc");
    EXPECT_STREQ(GetClassNameForKind(21), "CArc");
    EXPECT_STREQ(GetClassNameForKind(22), "CTrack");
    EXPECT_STREQ(GetClassNameForKind(28), "CMount");
    EXPECT_STREQ(GetClassNameForKind(35), "");
}

}  // namespace
