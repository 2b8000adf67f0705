/*
 * Checks how a 3D shape turns its plan box, height, elevation and model file into a fitted 3D
 * model, and what else it does. Each test builds an Objects3DPlan, adds shapes made by the Shape
 * helper to its layout, sets their fields and calls Update3D, which the tests expect to return 1
 * when the model is built. They also cover the footprint drawn on the plan, placing a shape on the
 * surface below it, terrain cuts, stored records across file versions, reports of missing files,
 * flip refusal, group elevation and rescaling. FixedBench supplies ground whose top and outline
 * test are fixed, so PlaceOnBase can be checked without real benchwork.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "drawing/CGroupPropertyDialog.h"
#include "model/CEditStep.h"
#include "model/CGroup.h"
#include "model/CLengthFormat.h"
#include "platform/gdi/CDC.h"
#include "platform/r3d/Clump.h"
#include "resources/GroupPropertiesTemplate.h"
#include "tests/drawing/DrawingPlan.h"
#include "tests/view3d/Objects3DPlan.h"
#include "view3d/C3D.h"
#include "view3d/CCamera.h"
#include "view3d/CSprite.h"

namespace {

// A shape in the root group with its box from (x1, y1) to (x3, y3), local to its origin.
C3D* Shape(Objects3DPlan& plan, double x1, double y1, double x3, double y3) {
    auto* shape = AddToLayout(plan.host, new C3D(0, &plan.tool, 0.0, 0.0));
    // All four corners start at the first corner, so moving corner 3 spans the box from (x1, y1)
    // to (x3, y3).
    for (int i = 1; i <= 4; ++i) shape->m_points[i] = {x1, y1};
    shape->MoveBoxCorner(3, x3, y3, nullptr);
    // The extent is computed once the corners are in place.
    shape->ComputeExtent(nullptr);
    return shape;
}

void ExpectBounds(const r3d::Box& box, r3d::Vec3 low, r3d::Vec3 high) {
    EXPECT_NEAR(box.min.x, low.x, 1e-3);
    EXPECT_NEAR(box.min.y, low.y, 1e-3);
    EXPECT_NEAR(box.min.z, low.z, 1e-3);
    EXPECT_NEAR(box.max.x, high.x, 1e-3);
    EXPECT_NEAR(box.max.y, high.y, 1e-3);
    EXPECT_NEAR(box.max.z, high.z, 1e-3);
}

// A ground surface of the benchwork's class whose top and outline the test sets.
class FixedBench : public CBenchwork {
  public:
    FixedBench(CTool* tool, double top, BOOL inside)
        : CBenchwork(0, tool, 0.0, 0.0), m_top(top), m_inside(inside) {}
    // Reports this bench as under the point only when it was built as inside.
    CPaint* PtInOutline() override { return m_inside ? this : nullptr; }
    // Gives the same top wherever it is asked.
    double GetTopAt(double, double) override { return m_top; }

  private:
    double m_top;
    BOOL m_inside;
};

}  // namespace

TEST(Shape3D, TheModelFillsItsBoxAndHeightAtItsElevationTurnedOrFlat) {
    Objects3DPlan plan;
    C3D* shape = Shape(plan, 0.0, 500.0, 1000.0, 0.0);
    shape->m_strModelFile = plan.WriteBoxModel("crate.rwx", 0.0f, 0.0f, 0.0f, 2.0f, 1.0f, 2.0f);
    shape->m_fHeight = 300.0;
    shape->m_fElevation = 200.0;
    shape->m_bShowOn2DPlan = 1;
    ASSERT_EQ(shape->Update3D(nullptr), 1);
    ASSERT_NE(shape->m_hModel, nullptr);
    EXPECT_EQ(shape->m_hModel->Tag(), C3D::kModelTag);
    // 1000 x 500 plan units over 100 per 3D unit, 300 high from 200 up; the box centre (500, 250)
    // lies at (5 - 8, -2.5 - 8).
    ExpectBounds(shape->m_hModel->Bounds(), {-8.0f, 2.0f, -13.0f}, {2.0f, 5.0f, -8.0f});

    // A model turned a quarter about x still fills the box and the height.
    r3d::Matrix turned = r3d::Matrix::Rotation({1.0f, 0.0f, 0.0f}, 90.0f);
    // After each change of orientation or model the shape is flagged for a rebuild before
    // Update3D.
    shape->SetOrientation(turned);
    shape->m_bNeedsRebuild = 1;
    ASSERT_EQ(shape->Update3D(nullptr), 1);
    ExpectBounds(shape->m_hModel->Bounds(), {-8.0f, 2.0f, -13.0f}, {2.0f, 5.0f, -8.0f});

    // A flat model keeps a finite size across its missing extent.
    shape->SetOrientation(r3d::Matrix());
    // This model has no height, so fitting it to 300 would divide by zero without a guard.
    shape->m_strModelFile = plan.WriteBoxModel("sheet.rwx", 0.0f, 0.0f, 0.0f, 2.0f, 0.0f, 2.0f);
    shape->m_bNeedsRebuild = 1;
    ASSERT_EQ(shape->Update3D(nullptr), 1);
    const r3d::Matrix world = shape->m_hModel->WorldMatrix();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_TRUE(std::isfinite(world.m[r][c])) << r << c;
    // The flat model still sits at the elevation, 200 / 100 = 2 units up.
    EXPECT_NEAR(shape->m_hModel->Bounds().min.y, 2.0f, 1e-4);

    // The shape turned by its pose turns the model about its centre.
    shape->m_strModelFile = "crate.rwx";
    shape->m_bNeedsRebuild = 1;
    // A quarter turn swaps the extents: the 500-unit side gives 5 units along x and the 1000-unit
    // side 10 units along z.
    shape->m_pose.angle = 3.1415926535 / 2.0;
    ASSERT_EQ(shape->Update3D(nullptr), 1);
    const r3d::Box box = shape->m_hModel->Bounds();
    EXPECT_NEAR(box.max.x - box.min.x, 5.0f, 1e-3);
    EXPECT_NEAR(box.max.z - box.min.z, 10.0f, 1e-3);
}

TEST(Shape3D, ANegativeHeightIsStoredAsNothingOnceTheModelIsFitted) {
    Objects3DPlan plan;
    C3D* shape = Shape(plan, 0.0, 500.0, 1000.0, 0.0);
    shape->m_strModelFile = plan.WriteBoxModel("crate.rwx", 0.0f, 0.0f, 0.0f, 2.0f, 1.0f, 2.0f);
    shape->m_fHeight = 300.0;
    shape->m_bShowOn2DPlan = 1;
    ASSERT_EQ(shape->Update3D(nullptr), 1);
    // The reference record is stored with a height of 0, to compare with the record after a
    // negative height.
    const std::vector<BYTE> flat = [&] {
        shape->m_fHeight = 0.0;
        return StoreRecord(*shape);
    }();
    shape->m_fHeight = -5.0;
    ASSERT_EQ(shape->Update3D(nullptr), 1);
    // Update3D stores the negative height as 0.
    EXPECT_EQ(shape->m_fHeight, 0.0);
    const r3d::Box box = shape->m_hModel->Bounds();
    EXPECT_NEAR(box.max.y - box.min.y, 0.0f, 1e-4);
    EXPECT_EQ(StoreRecord(*shape), flat);
}

TEST(Shape3D, TheFootprintIsTheModelSeenFromAboveAndItsDrawingStaysInTheBox) {
    Objects3DPlan plan;
    C3D* shape = Shape(plan, 1000.0, 3000.0, 3000.0, 2000.0);
    // A wedge: its top edge lies over the box's back edge only.
    shape->m_strModelFile = plan.WriteBoxModel("crate.rwx", 0.0f, 0.0f, 0.0f, 4.0f, 1.0f, 2.0f);
    shape->m_fHeight = 100.0;
    shape->m_bShowOn2DPlan = 1;
    ASSERT_EQ(shape->Update3D(nullptr), 1);
    ASSERT_EQ(shape->m_footprint.size(), 8u);
    // The footprint's bounds must match the box's corners exactly.
    double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const CDoublePoint& p : shape->m_footprint) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    EXPECT_NEAR(minX, 1000.0, 1e-3);
    EXPECT_NEAR(maxX, 3000.0, 1e-3);
    EXPECT_NEAR(minY, 2000.0, 1e-3);
    EXPECT_NEAR(maxY, 3000.0, 1e-3);

    // Drawn on a white page: the outline pixels lie on the box's edges, none outside it.
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap page;
    ASSERT_TRUE(page.CreateBitmap(400, 400, 1, 32, nullptr));
    CBitmap* previous = dc.SelectObject(&page);
    dc.FillSolidRect(0, 0, 400, 400, RGB(255, 255, 255));
    plan.tool.SetTargetDC(&dc, &dc);
    // At this scale ten plan units make one pixel, so the box maps to x 100 to 300 and y 200 to
    // 300.
    plan.tool.SetViewScale(1.0, 10.0);
    // Device bounds are recomputed after the view scale is set and before drawing.
    shape->RecalcDeviceBounds();
    plan.tool.m_rcUpdate = {0, 0, 400, 400};
    ASSERT_EQ(shape->Draw(nullptr), 1);
    int inside = 0, outside = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            if (dc.GetPixel(x, y) == RGB(255, 255, 255))
                continue;
            const bool inBox = x >= 100 && x <= 300 && y >= 200 && y <= 300;
            (inBox ? inside : outside) += 1;
        }
    // Over 400 drawn pixels inside show that the outline was drawn, not just a dot.
    EXPECT_GT(inside, 400);
    EXPECT_EQ(outside, 0);
    // A polygon naming a vertex that has no footprint point ends there, without reading past.
    r3d::Polygon broken;
    broken.vertices = {1, 2, 99, 3};
    shape->DrawFootprintPolygon(broken);
    // The tool is detached and the old bitmap selected back before the DC and page go out of
    // scope.
    plan.tool.SetTargetDC(nullptr, nullptr);
    dc.SelectObject(previous);
}

TEST(Shape3D, PlaceOnBaseTakesTheHighestTopUnderTheCentreWithOneUndoStep) {
    Objects3DPlan plan;
    C3D* shape = Shape(plan, 0.0, 1000.0, 1000.0, 0.0);
    shape->m_fElevation = 55.0;
    // Two benches lie under the centre, at 120 and 80; the one at 500 is not under it, so it is
    // ignored and 120 wins.
    AddToLayout(plan.host, new FixedBench(&plan.tool, 120.0, TRUE));
    AddToLayout(plan.host, new FixedBench(&plan.tool, 80.0, TRUE));
    AddToLayout(plan.host, new FixedBench(&plan.tool, 500.0, FALSE));
    const int steps = plan.tool.GetUndoCount();
    shape->PlaceOnBase();
    EXPECT_EQ(shape->m_fElevation, 120.0);
    // The tool's current point is left at the box's centre, (500, 500).
    EXPECT_EQ(plan.tool.m_fCurrentX, 500.0);
    EXPECT_EQ(plan.tool.m_fCurrentY, 500.0);
    // The placing adds exactly one undo step, and undoing it restores 55.
    ASSERT_EQ(plan.tool.GetUndoCount(), steps + 1);
    plan.tool.Undo();
    EXPECT_EQ(shape->m_fElevation, 55.0);

    // A terrain answering below zero sets the shape on the ground.
    Objects3DPlan low;
    C3D* other = Shape(low, 0.0, 1000.0, 1000.0, 0.0);
    other->m_fElevation = 40.0;
    // A top of -10 gives an elevation of 0, not a negative one.
    AddToLayout(low.host, new FixedBench(&low.tool, -10.0, TRUE));
    other->PlaceOnBase();
    EXPECT_EQ(other->m_fElevation, 0.0);
}

TEST(Shape3D, TerrainCutsAreDroppedOnDetachAndWithTheShape) {
    Objects3DPlan plan;
    plan.Open3D();
    // 100 plan units per 3D unit.
    plan.host.m_f3DScale = 100.0;
    CMount* terrain = plan.Terrain(Rectangle(0, 0, 4000, 3000));
    C3D* shape = Shape(plan, 1000.0, 2000.0, 2000.0, 1000.0);
    shape->m_fElevation = 0.0;
    const std::vector<float> before = TerrainPlan::Heights(*terrain);
    terrain->CutUnderObject(shape);
    ASSERT_EQ(shape->GetCutTerrains().size(), 1u);
    // Adding the terrain it already cuts does not list it twice.
    shape->AddMount(terrain);
    EXPECT_EQ(shape->GetCutTerrains().size(), 1u);
    shape->DetachFromTerrain();
    EXPECT_TRUE(shape->GetCutTerrains().empty());
    // A return of 0 means the terrain held no cut left for the shape to remove.
    EXPECT_EQ(terrain->RemoveObjectCut(shape), 0);

    terrain->CutUnderObject(shape);
    ASSERT_EQ(shape->GetCutTerrains().size(), 1u);
    // The shape leaves the group before it is deleted, so the group holds no pointer to it.
    plan.host.CurrentGroup()->m_members.remove(shape);
    delete shape;
    // The terrain kept no record of the shape gone.
    EXPECT_EQ(terrain->RemoveObjectCut(shape), 0);
    // The terrain keeps as many heights as before the cuts.
    EXPECT_EQ(TerrainPlan::Heights(*terrain).size(), before.size());
}

TEST(Shape3D, RecordsRoundTripThroughTheirVersionGates) {
    Objects3DPlan plan;
    C3D* shape = Shape(plan, 100.0, 700.0, 900.0, 200.0);
    shape->m_strModelFile = "SCRIPTS\\house.3ds";
    shape->m_strTexture = "brick.bmp";
    shape->m_fHeight = 450.5;
    shape->m_fElevation = 12.25;
    shape->m_bShowOn2DPlan = 1;
    shape->m_bGrouped = 1;
    shape->m_bExcludeFromConforming = 1;
    shape->SetOrientation(r3d::Matrix::Rotation({0.0f, 1.0f, 0.0f}, 30.0f));
    const std::vector<BYTE> record = StoreRecord(*shape);
    // The 1 + 17 and 1 + 9 match the model path's 17 characters and the texture's 9, each after
    // one byte. Then come two 8-byte values, three 4-byte values, sixteen 4-byte matrix entries
    // and a last 4 bytes that the version 16 load below leaves off.
    ASSERT_EQ(record.size(), CommonPartSize(*shape) + 1 + 17 + 1 + 9 + 8 + 8 + 4 * 3 + 16 * 4 + 4);
    C3D loaded;
    loaded.SetTool(&plan.tool);
    LoadRecord(loaded, record);
    // Storing the loaded shape again gives the same bytes.
    EXPECT_EQ(StoreRecord(loaded), record);
    EXPECT_EQ(loaded.m_strModelFile, "SCRIPTS\\house.3ds");
    EXPECT_EQ(loaded.m_bExcludeFromConforming, 1);
    EXPECT_EQ(loaded.GetOrientation().m[0][2], shape->GetOrientation().m[0][2]);
    // Before version 17 there is no exclude switch.
    plan.host.m_nFileVersion = 16;
    C3D older;
    older.SetTool(&plan.tool);
    LoadRecord(older, std::vector<BYTE>(record.begin(), record.end() - 4));
    EXPECT_EQ(older.m_bExcludeFromConforming, 0);
    EXPECT_EQ(older.m_fHeight, 450.5);
    // Before version 7 the corners stood at points 5 to 8.
    plan.host.m_nFileVersion = 6;
    C3D oldest;
    oldest.SetTool(&plan.tool);
    // AsVersion6Record moves the corners to points 5 to 8, the layout version 6 reads.
    LoadRecord(oldest, AsVersion6Record(*shape, std::vector<BYTE>(record.begin(), record.end() - 4)));
    EXPECT_EQ(oldest.m_fElevation, 12.25);
}

TEST(Shape3D, AMissingModelKeepsItsNameAndIsReportedOnce) {
    Objects3DPlan plan;
    C3D* shape = Shape(plan, 0.0, 500.0, 1000.0, 0.0);
    shape->m_strModelFile = "SCRIPTS\\gone.3ds";
    shape->m_bShowOn2DPlan = 1;
    // An answer is queued before each build, though only one message box may appear.
    plan.screen.AnswerMessageBox(IDOK);
    EXPECT_EQ(shape->Update3D(nullptr), 0);
    plan.screen.AnswerMessageBox(IDOK);
    EXPECT_EQ(shape->Update3D(nullptr), 0);
    ASSERT_EQ(plan.screen.MessageBoxes().size(), 1u);
    EXPECT_EQ(plan.screen.MessageBoxes()[0].text, "Could not create clump gone.3ds");
    EXPECT_EQ(shape->m_strModelFile, "SCRIPTS\\gone.3ds");
}

TEST(Shape3D, AFlipOfAShapeWithAModelIsRefusedAndTheStatusNamesItsMeasures) {
    Objects3DPlan plan;
    C3D* shape = Shape(plan, 0.0, 500.0, 1000.0, 0.0);
    shape->m_fHeight = 300.0;
    shape->m_fElevation = 20.0;
    // A box with a height is valid.
    EXPECT_EQ(shape->IsInvalid(0), 0);
    shape->MirrorX(0.0);
    // Without a model the flip is accepted.
    EXPECT_EQ(plan.tool.m_bFlipRefused, 0);
    shape->m_strModelFile = "house.3ds";
    shape->MirrorY(0.0);
    EXPECT_EQ(plan.tool.m_bFlipRefused, 1);
    shape->UpdateSizeInfo(nullptr);
    EXPECT_EQ(plan.tool.m_status.m_nKind, 1);
    EXPECT_EQ(plan.tool.m_status.m_strMeasure[4], CString("7.75"));
    C3D empty(0, &plan.tool, 0.0, 0.0);
    // A shape made without a box is invalid; its corner 3 stands at twice the handle size from the
    // origin.
    EXPECT_EQ(empty.IsInvalid(0), 1);
    EXPECT_EQ(empty.m_points[3].x, 2.0 * plan.tool.m_fHandleSize);
    EXPECT_EQ(empty.m_strName, "3D Shape");
}

TEST(Shape3D, TheGroupElevationRaisesShapesBitmapsAndCamerasTogether) {
    Objects3DPlan plan;
    auto* group = AddToLayout(plan.host, new CGroup);
    auto* shape = new C3D(0, &plan.tool, 0.0, 0.0);
    shape->m_fElevation = 100.0;
    auto* sprite = new CSprite(0, &plan.tool, 0.0, 0.0);
    sprite->m_fElevation = 50.0;
    auto* camera = new CCamera(0, &plan.tool, 0.0, 0.0);
    camera->m_fHeight = 200.0;
    for (CPaint* member :
         {static_cast<CPaint*>(shape), static_cast<CPaint*>(sprite), static_cast<CPaint*>(camera)}) {
        group->m_members.push_back(member);
        member->SetOwnerGroup(group);
    }
    CGroupPropertyDialog dialog;
    dialog.SetObject(group, nullptr, FALSE);
    dialog.FindElevation();
    // The group's elevation is the lowest of its members: the sprite's 50.
    EXPECT_EQ(dialog.GetGroupElevation(), 50.0);
    CString raised;
    CLengthFormat(plan.host.m_nUnitIndex).FormatLength(raised, 80.0);
    plan.screen.WhenModal("Group properties", [&](CWnd& modal) {
        CWnd* edit = modal.GetDlgItem(IDC_GROUP_ELEVATION);
        edit->SetWindowText("");
        plan.screen.ClickClient(edit, CPoint(3, 3));
        plan.screen.Type(raised);
        // Clicking the name field leaves the elevation edit before OK is pressed.
        plan.screen.ClickClient(modal.GetDlgItem(IDC_GROUP_NAME), CPoint(3, 3));
        plan.screen.ClickClient(modal.GetDlgItem(IDOK), CPoint(3, 3));
    });
    dialog.DoModal();
    dialog.ApplyElevation(group);
    // Raising the group from 50 to 80 adds 30 to each member; 0.3 allows for the rounding of the
    // formatted length.
    EXPECT_NEAR(shape->m_fElevation, 130.0, 0.3);
    EXPECT_NEAR(sprite->m_fElevation, 80.0, 0.3);
    EXPECT_NEAR(camera->m_fHeight, 230.0, 0.3);
}

TEST(Shape3D, AMissingTextureKeepsItsNameAndTheModelItsOwnSurfacesReportedOnce) {
    Objects3DPlan plan;
    C3D* shape = Shape(plan, 0.0, 500.0, 1000.0, 0.0);
    shape->m_strModelFile = plan.WriteBoxModel("crate.rwx", 0.0f, 0.0f, 0.0f, 2.0f, 1.0f, 2.0f);
    shape->m_strTexture = "TEXTURES\\gone.bmp";
    shape->m_bShowOn2DPlan = 1;
    plan.screen.AnswerMessageBox(IDOK);
    // The missing texture is reported on the first build and not again on the rebuild.
    ASSERT_EQ(shape->Update3D(nullptr), 1);
    shape->m_bNeedsRebuild = 1;
    ASSERT_EQ(shape->Update3D(nullptr), 1);
    ASSERT_EQ(plan.screen.MessageBoxes().size(), 1u);
    EXPECT_EQ(shape->m_strTexture, "TEXTURES\\gone.bmp");
    // The model keeps its own surfaces, so its first polygon has no texture.
    EXPECT_EQ(shape->m_hModel->Polygons()[0].material.texture, nullptr);
    // The layout saved meanwhile keeps the name.
    const std::vector<BYTE> record = StoreRecord(*shape);
    EXPECT_NE(std::string(record.begin(), record.end()).find("TEXTURES\\gone.bmp"), std::string::npos);
}

TEST(Shape3D, ARescaleFromThePressGrowsTheBoxFromCornerOneAndTheHeight) {
    Objects3DPlan plan;
    C3D* shape = Shape(plan, 0.0, 500.0, 1000.0, 0.0);
    shape->m_pose = CPose(100.0, 100.0, 0.0);
    shape->m_fHeight = 300.0;
    // TrackCreate is called before each rescale, as a press would start one.
    shape->TrackCreate(nullptr, -1);
    shape->RescaleWithUndo(nullptr, 2.0, 1);
    EXPECT_EQ(shape->m_points[1].x, 0.0);
    EXPECT_EQ(shape->m_points[1].y, 500.0);
    // Corner 1 stays at (0, 500) and corner 3 moves to twice its offset from it: 0 + 2 × 1000 =
    // 2000 and 500 + 2 × (0 - 500) = -500.
    EXPECT_EQ(shape->m_points[3].x, 2000.0);
    EXPECT_EQ(shape->m_points[3].y, -500.0);
    EXPECT_EQ(shape->m_fHeight, 600.0);
    // The origin's x doubles from 100 to 200.
    EXPECT_EQ(shape->m_pose.x, 200.0);
    // The origin moves with corner 1's place in the parent's frame: (100, 100) + (0, 500).
    EXPECT_EQ(shape->m_pose.y, 700.0);
    // Without Resizeable the box keeps its size.
    shape->m_bScaleWithDocument = 0;
    shape->TrackCreate(nullptr, -1);
    shape->RescaleWithUndo(nullptr, 2.0, 1);
    EXPECT_EQ(shape->m_points[3].x, 2000.0);
    EXPECT_EQ(shape->m_fHeight, 600.0);
}
