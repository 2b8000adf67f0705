/*
 * Checks the settings a track plan starts with, and how new, rescaled and cloned pieces take from
 * them. A TrackPlan supplies the defaults and a tool. Pieces built on that tool copy most of the
 * defaults. SetScale, Clone and IsAwayFromEnds are tried on a straight piece the plan lays, and
 * their results are compared against the defaults.
 */
#include <gtest/gtest.h>

#include "resources/StringTable.h"
#include "tests/track/TrackPlan.h"

TEST(DefaultTrack, SizesFollowTheDocumentScale) {
    TrackPlan ho;
    const CParTrack& h = *ho.defaults;
    EXPECT_EQ(h.m_strScale, "HO");
    EXPECT_DOUBLE_EQ(h.m_fGauge, 165.0);
    EXPECT_DOUBLE_EQ(h.m_fTieLength, 269.874);
    EXPECT_DOUBLE_EQ(h.m_fTieSpacing, 110.0);
    EXPECT_DOUBLE_EQ(h.m_fTrackSeparation, 330.0);
    EXPECT_DOUBLE_EQ(h.m_fRoadbedWidth, 330.0);
    EXPECT_DOUBLE_EQ(h.m_fRoadbedHeight, 41.25);
    EXPECT_DOUBLE_EQ(h.m_fTunnelWidth, 330.0);
    EXPECT_DOUBLE_EQ(h.m_fTunnelHeight, 742.5);
    EXPECT_DOUBLE_EQ(h.m_fCutDistance, 165.0);
    EXPECT_EQ(h.m_crRail, RGB(0, 0, 128));
    EXPECT_EQ(h.m_crTie, RGB(112, 58, 63));
    EXPECT_EQ(h.m_nRailMode, 2);
    EXPECT_EQ(h.m_bShowTies, 1);
    EXPECT_EQ(h.m_bShowAxis, 0);
    EXPECT_EQ(h.m_strRoadbedTexture, "agragate.bmp");
    EXPECT_EQ(h.m_strTrackTexture, "track1.bmp");
    EXPECT_EQ(h.m_strTunnelTexture, "Ballast Gray.bmp");
    EXPECT_EQ(h.m_bShowInReport, 1);

    // Each N size is the HO one times 89.7/165, the ratio of the gauges: roadbed height 41.25
    // becomes 22.425 and tunnel height 742.5 becomes 403.65.
    TrackPlan n(15);
    const CParTrack& g = *n.defaults;
    EXPECT_EQ(g.m_strScale, "N");
    EXPECT_DOUBLE_EQ(g.m_fGauge, 89.7);
    EXPECT_DOUBLE_EQ(g.m_fTieLength, 146.71332);
    EXPECT_DOUBLE_EQ(g.m_fTieSpacing, 59.8);
    EXPECT_DOUBLE_EQ(g.m_fTrackSeparation, 179.4);
    EXPECT_DOUBLE_EQ(g.m_fRoadbedWidth, 179.4);
    EXPECT_DOUBLE_EQ(g.m_fRoadbedHeight, 22.425);
    EXPECT_DOUBLE_EQ(g.m_fTunnelWidth, 179.4);
    EXPECT_DOUBLE_EQ(g.m_fTunnelHeight, 403.65);
}

TEST(DefaultTrack, NewPiecesCopyItAndStandOnItsRoadbed) {
    TrackPlan n(15);
    // Changed defaults reach the new piece, except the begin connection, which a new piece always
    // starts without.
    n.defaults->m_nRailMode = 3;
    n.defaults->m_nRailLineWidth = 2;
    n.defaults->m_bBeginConnected = 1;
    CTrack piece(0, &n.tool, 100.0, 200.0);
    // Both ends start at the roadbed height, and the cut distance equals the N gauge, as it equals
    // the HO gauge in the defaults.
    EXPECT_DOUBLE_EQ(piece.m_fBeginElevation, 22.425);
    EXPECT_DOUBLE_EQ(piece.m_fEndElevation, 22.425);
    EXPECT_DOUBLE_EQ(piece.m_fGauge, 89.7);
    EXPECT_DOUBLE_EQ(piece.m_fCutDistance, 89.7);
    EXPECT_EQ(piece.m_nRailMode, 3);
    EXPECT_EQ(piece.m_nRailLineWidth, 2);
    EXPECT_EQ(piece.m_bBeginConnected, 0);
    EXPECT_EQ(piece.m_strScale, "N");
    EXPECT_EQ(piece.m_strName, "Straight track");
    CString track;
    track.LoadString(IDS_TRACK_PIECE_CATEGORY);
    EXPECT_EQ(piece.m_strCategory, track);
    EXPECT_EQ(piece.m_points.GetSize(), CTrack::kPointCount);
    EXPECT_DOUBLE_EQ(piece.m_pose.x, 100.0);
}

TEST(DefaultTrack, ScaleChangeMovesElevationsButKeepsTheTunnel) {
    TrackPlan plan;
    CTrack* piece = plan.Straight(0.0, 0.0, 1000.0, 0.0);
    piece->SetScale("N");
    // 41.25 - 18.825 is 22.425, the N roadbed height, so elevations follow the new scale while the
    // tunnel sizes and the cut distance keep their HO values.
    EXPECT_NEAR(piece->m_fBeginElevation, 41.25 - 18.825, 1e-9);
    EXPECT_NEAR(piece->m_fEndElevation, 41.25 - 18.825, 1e-9);
    EXPECT_DOUBLE_EQ(piece->m_fGauge, 89.7);
    EXPECT_DOUBLE_EQ(piece->m_fTunnelWidth, 330.0);
    EXPECT_DOUBLE_EQ(piece->m_fTunnelHeight, 742.5);
    EXPECT_DOUBLE_EQ(piece->m_fCutDistance, 165.0);
    EXPECT_EQ(piece->m_strScale, "N");
    // A name outside the table reads nothing outside it.
    piece->SetScale("No such scale");
    EXPECT_DOUBLE_EQ(piece->m_fGauge, 89.7);
}

TEST(DefaultTrack, CopiesAreNeverConnectedAndCutsKeepTheirDistance) {
    TrackPlan plan;
    CTrack* piece = plan.Straight(0.0, 0.0, 1000.0, 0.0);
    piece->m_bBeginConnected = 1;
    piece->m_bEndConnected = 1;
    // Clone hands back an owned CPaint, held here so it is freed, and cast back to reach the track
    // fields.
    std::unique_ptr<CPaint> copy(piece->Clone());
    auto* straight = dynamic_cast<CTrack*>(copy.get());
    ASSERT_NE(straight, nullptr);
    EXPECT_EQ(straight->m_bBeginConnected, 0);
    EXPECT_EQ(straight->m_bEndConnected, 0);
    EXPECT_EQ(straight->m_ptSecond, (CDoublePoint{1000.0, 0.0}));
    // With the HO cut distance of 165 on a piece from 0 to 1000, only points from 165 through 835
    // count as away from the ends.
    EXPECT_EQ(piece->IsAwayFromEnds(165.0, 0.0), 1);
    EXPECT_EQ(piece->IsAwayFromEnds(164.9, 0.0), 0);
    EXPECT_EQ(piece->IsAwayFromEnds(835.0, 0.0), 1);
    EXPECT_EQ(piece->IsAwayFromEnds(835.1, 0.0), 0);
}

TEST(DefaultTrack, NewPiecesShareOneCopyOfEachDefaultText) {
    // A Duplicate or Paste makes pieces by the hundred thousand: the texts they start with are
    // not each made anew.
    const TrackPlan plan;
    const CTrack first, second;
    const std::vector<const CString CParTrack::*> texts = {
        &CParTrack::m_strCategory, &CParTrack::m_strManufacturer, &CParTrack::m_strType,
        &CParTrack::m_strScale,    &CParTrack::m_strPartNo,       &CParTrack::m_strTunnelTexture};
    for (const CString CParTrack::* text : texts) {
        EXPECT_STRNE(first.*text, "");
        // Comparing the raw pointers checks that both pieces share one buffer for each text, not
        // merely equal contents.
        EXPECT_EQ(static_cast<const char*>(first.*text), static_cast<const char*>(second.*text))
            << static_cast<const char*>(first.*text);
    }
}
