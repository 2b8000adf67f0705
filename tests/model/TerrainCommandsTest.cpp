/*
 * Tests the tool's terrain commands, its end search and its recovery of lost objects, using test
 * objects that count what the tool asks of them. CRecorder answers a chosen class name and counts
 * placements and 3D rebuilds, and records when it was asked to conform. CTerrain adds the
 * terrain-surface side, counting cut clears and the rebuild flag it is given. CEndProbe scripts
 * the answers to the end search, and CBandBox scripts the rubber-band hit test. Each test adds
 * objects to a CTestHost layout, runs one CTool command, then reads the counters.
 */
#include <gtest/gtest.h>

#include "model/CTerrainSurface.h"
#include "model/CTool.h"
#include "tests/model/TestLayout.h"

namespace {

// A layout object that answers to a class name and records what the terrain commands ask.
class CRecorder : public CTestObject {
  public:
    // The name is what GetClassName answers; changes decides whether ConformToTerrain writes 1 or
    // 0 into m_bConformed.
    CRecorder(CTool* tool, const char* name, bool changes)
        : CTestObject(0, tool, 0.0, 0.0), m_name(name), m_bChanges(changes) {}
    CString GetClassName() override { return m_name; }
    void PlaceOnBase() override { ++m_nPlaced; }
    // Stores how many rebuilds had already run when the conform was asked, so a value of 0 shows
    // the object conformed before any Update3D reached it.
    void ConformToTerrain(int) override {
        m_bConformed = m_bChanges ? 1 : 0;
        m_nRebuildsSeenAtConform = m_nBuilt;
    }
    int Update3D(const CPose*) override { return ++m_nBuilt; }
    CString m_name;
    bool m_bChanges;
    int m_nPlaced = 0;
    int m_nBuilt = 0;
    // Stays -1 while the object was never asked to conform.
    int m_nRebuildsSeenAtConform = -1;
};

// Class name CMount, always reports a change when conformed, and answers itself as its terrain
// surface, so the tool's ClearCuts and SetRebuild calls land in the two counters below.
class CTerrain : public CRecorder, public CTerrainSurface {
  public:
    explicit CTerrain(CTool* tool) : CRecorder(tool, "CMount", true) {}
    CTerrainSurface* TerrainSurface() override { return this; }
    void ClearCuts() override { ++m_nCleared; }
    void SetRebuild(int rebuild) override { m_nRebuild = rebuild; }
    int m_nCleared = 0;
    int m_nRebuild = 0;
};

}  // namespace

// With nothing selected no piece is placed or rebuilt. With a CTrack and a CLine selected, only
// the CTrack is lifted onto its base, yet both are rebuilt once; the unselected C3D is left alone.
TEST(TerrainCommands, ConformTracksLiftsOnlyTheSelectedPiecesButRebuildsEverySelected) {
    CTool tool;
    CTestHost host(tool);
    auto* track = AddToLayout(host, new CRecorder(&tool, "CTrack", false));
    auto* line = AddToLayout(host, new CRecorder(&tool, "CLine", false));
    auto* other = AddToLayout(host, new CRecorder(&tool, "C3D", false));
    tool.ConformTracksToTerrain();  // nothing selected
    EXPECT_EQ(track->m_nPlaced + other->m_nPlaced + track->m_nBuilt + line->m_nBuilt, 0);
    track->Select();
    line->Select();
    tool.ConformTracksToTerrain();
    EXPECT_EQ(track->m_nPlaced, 1);
    EXPECT_EQ(line->m_nPlaced, 0);
    EXPECT_EQ(line->m_nBuilt, 1);
    EXPECT_EQ(track->m_nBuilt, 1);
    EXPECT_EQ(other->m_nPlaced, 0);
}

// With no terrain the command only sets m_bTerrainConformed. With terrain, only objects whose
// conform reports a change (the terrain and the first track) are rebuilt, and the terrain is also
// given rebuild flag 1.
TEST(TerrainCommands, ConformThenRestoreTerrain) {
    CTool tool;
    CTestHost host(tool);
    tool.ConformTerrain();  // no terrain at all: only the flag
    EXPECT_EQ(tool.m_bTerrainConformed, 1);

    auto* terrain = AddToLayout(host, new CTerrain(&tool));
    auto* track = AddToLayout(host, new CRecorder(&tool, "CTrack", true));
    auto* still = AddToLayout(host, new CRecorder(&tool, "CTrack", false));
    tool.ConformTerrain();
    EXPECT_EQ(terrain->m_nRebuildsSeenAtConform, 0);  // everything conforms before any rebuild
    EXPECT_EQ(track->m_nRebuildsSeenAtConform, 0);
    EXPECT_EQ(terrain->m_nRebuild, 1);
    EXPECT_EQ(terrain->m_nBuilt, 1);
    EXPECT_EQ(track->m_nBuilt, 1);
    EXPECT_EQ(still->m_nBuilt, 0);
    // Both objects set m_bConformed to 1 while conforming, but the test expects both back at 0
    // once the command ends.
    EXPECT_EQ(terrain->m_bConformed + track->m_bConformed, 0);

    // Cleared so the checks below see only what RestoreTerrain sets.
    terrain->m_nRebuild = 0;
    // Restore drops the conformed flag, clears the terrain's cuts and rebuilds the terrain alone;
    // the track's build count stays at 1. The second call clears and rebuilds again although the
    // flag is already 0.
    tool.RestoreTerrain();
    EXPECT_EQ(tool.m_bTerrainConformed, 0);
    EXPECT_EQ(terrain->m_nCleared, 1);
    EXPECT_EQ(terrain->m_nRebuild, 1);
    EXPECT_EQ(terrain->m_nBuilt, 2);
    EXPECT_EQ(track->m_nBuilt, 1);
    tool.RestoreTerrain();
    EXPECT_EQ(terrain->m_nCleared, 2);
    EXPECT_EQ(terrain->m_nBuilt, 3);
    EXPECT_EQ(track->m_nBuilt, 1);
}

namespace {

// The first call, when m_nAnswerOnWalk is 0, reports direction 1.25 and passFlag 1 but returns 0
// (no join). Every other call keeps the direction it was handed and joins only on call number
// m_nAnswerOnWalk.
class CEndProbe : public CTestObject {
  public:
    CEndProbe(CTool* tool, int answerOnWalk)
        : CTestObject(0, tool, 0.0, 0.0), m_nAnswerOnWalk(answerOnWalk) {}
    int SnapEndAt(const CPose*, double, double, double& direction, int& passFlag, int) override {
        ++m_nAsked;
        if (m_nAsked == 1 && m_nAnswerOnWalk == 0) {
            direction = 1.25;  // reports its end direction without joining
            passFlag = 1;
            return 0;
        }
        m_fDirectionSeen = direction;
        return m_nAsked == m_nAnswerOnWalk ? 1 : 0;
    }
    int MatchProbe(const CPose*, int) override { return 7; }
    int m_nAnswerOnWalk;
    int m_nAsked = 0;
    double m_fDirectionSeen = 0.0;
};

}  // namespace

// The joiner joins on its second call, so each probe is asked once per walk. A seen direction of
// 1.25 shows the second walk starts from what the reporter gave in the first.
TEST(TerrainCommands, EndSearchWalksTwiceWithTheFirstWalksDirection) {
    CTool tool;
    CTestHost host(tool);
    auto* joiner = AddToLayout(host, new CEndProbe(&tool, 2));
    auto* reporter = AddToLayout(host, new CEndProbe(&tool, 0));  // the head member
    tool.FindInCurrentGroup(10.0, 20.0, 1);
    EXPECT_EQ(reporter->m_nAsked, 2);
    EXPECT_EQ(joiner->m_nAsked, 2);
    EXPECT_EQ(joiner->m_fDirectionSeen, 1.25);
    EXPECT_EQ(tool.QueryRootGroup(0), 1);  // the root group asks its unselected members
}

namespace {

// A box with its own band test: hit when its extent meets the band.
class CBandBox : public CTestBox {
  public:
    using CTestBox::CTestBox;
    // Strict comparisons: a box whose right edge equals the band's left edge does not meet it.
    CPaint* HitTest() override {
        const DeviceRect& band = m_pTool->m_rcRubberBand;
        const bool meets =
            m_fMinX < band.right && m_fMaxX > band.left && m_fMinY < band.bottom && m_fMaxY > band.top;
        return meets ? this : nullptr;
    }
};

}  // namespace

// With no active view the command does nothing: no plan invalidation. Once a view exists, a plain
// CTestBox is never moved, and the rubber band is left empty afterwards.
TEST(TerrainCommands, LostObjectsComeBackToTheViewCentre) {
    CTool tool;
    CTestHost host(tool);
    tool.SetViewScale(1.0, 10.0);
    auto* box = AddToLayout(host, new CTestBox(&tool, 0, 0, 100, 100));
    tool.BringLostObjectsIntoView();  // no active view: nothing happens
    EXPECT_EQ(host.m_nPlanInvalidations, 0);
    host.m_nScrollWidth = 100;
    host.m_nViewCentreX = 50;
    host.m_nViewCentreY = -50;
    tool.BringLostObjectsIntoView();
    EXPECT_EQ(host.m_nPlanInvalidations, 1);
    EXPECT_EQ(box->m_pose.x, 0.0);  // a band hits a plain object, so it is never lost
    EXPECT_EQ(tool.m_rcRubberBand, DeviceRect{});

    auto* lost = AddToLayout(host, new CBandBox(&tool, 0, 0, 100, 100));
    auto* onPage = AddToLayout(host, new CBandBox(&tool, 0, 0, 100, 100));
    // Far off the page, and its band test misses, so the command treats it as lost.
    lost->m_pose = CPose(50000.0, 50000.0, 0.0);
    lost->ComputeExtent(nullptr);
    // The page runs down from its top edge at y = 0.
    onPage->m_pose = CPose(1000.0, -1000.0, 0.0);
    onPage->ComputeExtent(nullptr);
    tool.BringLostObjectsIntoView();
    // The box's extent runs 100 from its pose on each axis, so its centre is the pose plus 50: 450
    // + 50 = 500 and -550 + 50 = -500.
    EXPECT_EQ(lost->m_pose.x, 450.0);  // its extent's centre lands on the view centre (500, -500)
    EXPECT_EQ(lost->m_pose.y, -550.0);
    // The moved box gets one 3D update; the box already on the page keeps its pose.
    EXPECT_EQ(lost->m_n3DUpdates, 1);
    EXPECT_EQ(onPage->m_pose.x, 1000.0);
}
