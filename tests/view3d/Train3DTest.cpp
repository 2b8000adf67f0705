/*
 * Tests the train's 3D model in an open 3D window: how the locomotive and car clumps are built,
 * tilted and placed on a track, what happens with unreadable or flat models, and how the
 * properties dialog and its file browser change the train. Before each test the Train3D fixture
 * writes the generated models and pictures into the test folder, points the program's profile
 * paths at them and opens the 3D view. Tests make a train with TrainWithModels, drive or edit it,
 * then check the clump tree under m_hModel and the view's rendered picture. Modal dialogs and
 * message boxes are answered by handlers registered with host.WhenModal or host.AnswerMessageBox
 * before the call that opens them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/base/CWinPath.h"
#include "platform/cdlg/CFileDialog.h"
#include "platform/cdlg/CommonDialogDefs.h"
#include "platform/cdlg/FolderListing.h"
#include "platform/ctl/CComboBox.h"
#include "platform/ctl/CListCtrl.h"
#include "platform/r3d/Camera.h"
#include "platform/r3d/Scene.h"
#include "resources/StringTable.h"
#include "resources/TrainPropertiesTemplate.h"
#include "tests/view3d/TrainFixture.h"
#include "tools/datagen/DataPictures.h"
#include "tools/datagen/TrainModels.h"
#include "ui/CColorButton.h"
#include "view3d/C3DView.h"

namespace fs = std::filesystem;

namespace {

// Radians to degrees, so grade angles compare in degrees with a 0.01 tolerance.
constexpr double kDegrees = 180.0 / 3.1415926535;

// The train in an open 3D window, with the models the data generator writes.
class Train3D : public TrainFixture {
  protected:
    void SetUp() override {
        TrainFixture::SetUp();
        // An ASSERT in SetUp ends SetUp at once, and the test body does not run after a fatal
        // failure.
        ASSERT_TRUE(TrainModels::WriteAll(folder.Path()));
        ASSERT_TRUE(DataPictures::WriteAll(folder.Path()));
        // No data folders stand beside the test program: the profile names the generated ones.
        CProfile::Program().WriteProfileString("Paths", "Trains", (folder / "TRAINS").c_str());
        CProfile::Program().WriteProfileString("Paths", "Textures", (folder / "TEXTURES").c_str());
        // The profile paths are written before the view opens so that its loading finds the
        // generated TRAINS and TEXTURES folders.
        Main().SendMessage(WM_COMMAND, ID_SHOW_3D_VIEW);
        host.RunUntilIdle();
        // The view is the active view of the active MDI child, which the show command has just
        // brought to the front; RunUntilIdle lets that finish first.
        view = dynamic_cast<C3DView*>(Main().MDIGetActive()->GetActiveView());
        ASSERT_NE(view, nullptr);
    }
    CTestTrain* TrainWithModels(double x, double y) {
        CTestTrain* train = NewTrain(x, y);
        // EXPECT rather than ASSERT, so the caller still gets the train and can report its own
        // failures.
        EXPECT_NE(train->m_hModel, nullptr);
        return train;
    }
    // The world centre of the polygons of a colour, given as 0-255 components.
    static r3d::Vec3 CentreOfColour(const r3d::Clump& model, int red, int green, int blue) {
        // Components are compared after rounding to 0-255, so a material of 0.0784 green gives
        // lround(19.99) = 20 and matches 20. Each vertex is counted once for every matching
        // polygon that lists it, so shared corners weigh more. With no match the zero sum is
        // returned instead of dividing by zero.
        r3d::Vec3 sum{0.0f, 0.0f, 0.0f};
        int count = 0;
        const r3d::Matrix world = model.WorldMatrix();
        for (const r3d::Polygon& polygon : model.Polygons()) {
            const r3d::Material& m = polygon.material;
            if (std::lround(m.red * 255) != red || std::lround(m.green * 255) != green ||
                std::lround(m.blue * 255) != blue)
                continue;
            for (int number : polygon.vertices) {
                r3d::Vec3 p;
                model.GetVertex(number, p);
                sum += world.TransformPoint(p);
                ++count;
            }
        }
        return count > 0 ? sum * (1.0f / static_cast<float>(count)) : sum;
    }
    // Callers pass a frame axis mapped by a world matrix, which has a non-zero length.
    static r3d::Vec3 Unit(const r3d::Vec3& v) {
        const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        return v * (1.0f / length);
    }

    C3DView* view = nullptr;
};

}  // namespace

TEST_F(Train3D, TheTrainIsALocomotiveAndItsCarsInOrderTiltedOnTheGradeWithTheBoilerLeading) {
    // 5 % up along +x.
    const CPose identity;
    // Rises from 0 to 1000 over 20000 along x, a 5 % grade, so each vehicle should pitch by
    // atan(0.05), about 2.86 degrees.
    Straight(2000.0, -8000.0, 22000.0, -8000.0, 0.0, 1000.0)->Update3D(&identity);
    CTestTrain* train = TrainWithModels(2000.0, -8000.0);
    train->FindConnection(&identity);
    // 200 single steps move the train well onto the track before its pose is checked.
    for (int i = 0; i < 200; ++i) train->StepTrain(1);
    ASSERT_EQ(train->m_bRunning, 1);
    ASSERT_NE(train->m_hModel, nullptr);
    const r3d::Clump& model = *train->m_hModel;
    EXPECT_EQ(model.InScene(), layout->GetScene());
    ASSERT_EQ(model.Children().size(), 3u);
    // Tag 30 is the locomotive and 31 each car, in train order.
    EXPECT_EQ(model.Children()[0]->Tag(), 30);
    EXPECT_EQ(model.Children()[1]->Tag(), 31);
    EXPECT_EQ(model.Children()[2]->Tag(), 31);

    const double s = layout->Get3DScale();
    for (int vehicle = 0; vehicle < 3; ++vehicle) {
        const r3d::Clump& clump = *model.Children()[vehicle];
        // The models' fronts face -z in their own frame.
        const r3d::Vec3 along = Unit(clump.WorldMatrix().TransformVector({0.0f, 0.0f, -1.0f}));
        // For a unit vector, asin of its y component is its pitch above level.
        EXPECT_NEAR(std::asin(along.y) * kDegrees, std::atan(0.05) * kDegrees, 0.01) << vehicle;
        EXPECT_NEAR(along.z, 0.0f, 1e-5f);
        EXPECT_GT(along.x, 0.0f);
        // Centred on the vehicle's middle, give or take the tilt of its height.
        const CDoublePoint front = train->m_vehicles[2 * vehicle];
        const CDoublePoint back = train->m_vehicles[2 * vehicle + 1];
        r3d::Box box = clump.Bounds();
        // Layout x divided by the 3D scale, minus 8, gives scene x; layout y is negated for scene
        // z and also shifted by 8.
        EXPECT_NEAR(box.Centre().x, (front.x + back.x) / 2.0 / s - 8.0, 0.01);
        EXPECT_NEAR(box.Centre().z, -(front.y + back.y) / 2.0 / s - 8.0, 1e-3);
        // Along x the box spans one vehicle length of 1650 layout units.
        EXPECT_NEAR(box.max.x - box.min.x, 1650.0 / s, 0.05);
    }
    // The boiler runs ahead of the cab, towards the way the train goes.
    const r3d::Clump& loco = *model.Children()[0];
    // Green boiler against red cab: on a train running towards +x, the boiler's centre must lie at
    // least 0.1 further along x.
    EXPECT_GT(CentreOfColour(loco, 20, 110, 50).x, CentreOfColour(loco, 170, 30, 25).x + 0.1f);

    // The picture shows the green boiler, the red cab and the blue cars.
    const r3d::Vec3 middle = loco.Bounds().Centre();
    // The camera stands above and behind the locomotive and looks past it towards -x, so that
    // boiler, cab and cars all come into sight.
    view->GetCamera()->Reset();
    view->GetCamera()->MoveBy(middle + r3d::Vec3{-0.2f, 1.2f, 3.5f});
    view->GetCamera()->LookAt(middle + r3d::Vec3{-1.2f, 0.0f, 0.0f});
    // Invalidate and UpdateWindow render now, so Picture() holds this camera's frame.
    view->Invalidate(FALSE);
    view->UpdateWindow();
    const r3d::Raster& picture = view->GetCamera()->Picture();
    int red = 0, green = 0, blue = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const r3d::Raster::Rgb p = picture.Pixel(x, y);
            // Each comparison adds 0 or 1. A pixel counts for a colour only when that channel
            // clearly leads the others, so grey or shaded ground is not counted.
            red += p.r > 2 * p.g && p.r > 2 * p.b;
            green += p.g > 2 * p.r && p.g > p.b + 20;
            blue += p.b > 2 * p.r && p.b > p.g + 30;
        }
    EXPECT_GT(red, 50);
    EXPECT_GT(green, 50);
    EXPECT_GT(blue, 50);
}

TEST_F(Train3D, TheTrainsClumpsAreTheLocomotiveAndACopyOfTheCarForEachCar) {
    CTestTrain* train = TrainWithModels(5000.0, -8000.0);
    // Three cars plus the locomotive give four children.
    train->ResizeCars(3);
    const std::unique_ptr<r3d::Clump> model = train->BuildTrainClumps();
    ASSERT_NE(model, nullptr);
    // BuildTrainClumps returns a tree that the caller owns and that is not yet added to a scene.
    EXPECT_EQ(model->InScene(), nullptr);
    ASSERT_EQ(model->Children().size(), 4u);
    EXPECT_EQ(model->Children()[0]->Tag(), 30);
    for (size_t car = 1; car < 4; ++car) {
        EXPECT_EQ(model->Children()[car]->Tag(), 31) << car;
        // Every car clump has as many polygons as the first one, as copies of one model should.
        EXPECT_EQ(model->Children()[car]->Polygons().size(), model->Children()[1]->Polygons().size());
    }
    // No locomotive, no model.
    train->m_strLocoFile.Empty();
    EXPECT_EQ(train->BuildTrainClumps(), nullptr);
}

TEST_F(Train3D, ACarModelThatCannotBeReadLeavesTheLocomotiveAndAFlatModelStaysFinite) {
    CTestTrain* train = TrainWithModels(5000.0, -8000.0);
    train->m_strCarFile = (folder / "TRAINS" / "missing.3ds").c_str();
    const CString missing = train->m_strCarFile;
    // Without the rebuild flag, Update3D would keep the model it already has.
    train->m_bRebuild3D = 1;
    const CPose identity;
    // The answer is queued before Update3D opens the error box.
    host.AnswerMessageBox(IDOK);
    train->Update3D(&identity);
    ASSERT_FALSE(host.MessageBoxes().empty());
    EXPECT_EQ(host.MessageBoxes().back().text, "Could not create clump " + missing);
    // The unreadable name is cleared, so later rebuilds do not report it again.
    EXPECT_TRUE(train->m_strCarFile.IsEmpty());
    ASSERT_NE(train->m_hModel, nullptr);
    ASSERT_EQ(train->m_hModel->Children().size(), 1u);
    EXPECT_EQ(train->m_hModel->Children()[0]->Tag(), 30);

    // A locomotive with no depth across would be scaled by a division by nothing.
    std::ofstream(folder / "flat.rwx") << "ModelBegin\nClumpBegin\nColor 1 0 0\nVertex 0 0 0\nVertex 1 0 0\n"
                                          "Vertex 1 1 0\nVertex 0 1 0\nQuad 1 2 3 4\nClumpEnd\nModelEnd\n";
    // The model lies wholly in z = 0, so its depth across is zero.
    train->m_strLocoFile = (folder / "flat.rwx").c_str();
    train->m_bRebuild3D = 1;
    train->Update3D(&identity);
    ASSERT_NE(train->m_hModel, nullptr);
    ASSERT_FALSE(train->m_hModel->Children().empty());
    const r3d::Matrix world = train->m_hModel->Children()[0]->WorldMatrix();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_TRUE(std::isfinite(world.m[r][c])) << r << c;
}

TEST_F(Train3D, ThePropertiesDialogShowsTheTrainKeepsItsScrollBarsInRangeAndRebuildsOnlyForNewModelsOrCars) {
    CTestTrain* train = TrainWithModels(5000.0, -8000.0);
    train->m_nStatus = IDS_MAXIMUM_GRADE_EXCEEDED;
    // With two cars, entry 5 is the back of the last car; the cars added later take this
    // elevation.
    train->m_elevations[5] = 120.0;
    const CString loco = train->m_strLocoFile;
    const CString missingCar = (folder / "TRAINS" / "nowhere.3ds").c_str();
    auto text = [](CWnd& dialog, int id) {
        CString value;
        dialog.GetDlgItem(id)->GetWindowText(value);
        return value;
    };
    auto keys = [](CWnd& dialog, int id, UINT key, int times) {
        // Each key goes to the scroll bar control itself as one WM_KEYDOWN.
        for (int i = 0; i < times; ++i) dialog.GetDlgItem(id)->SendMessage(WM_KEYDOWN, key);
    };
    host.WhenModal("Train properties", [&](CWnd& dialog) {
        EXPECT_EQ(text(dialog, IDC_TRAIN_STATUS), "Maximum grade exceeded.");
        EXPECT_EQ(text(dialog, IDC_TRAIN_LOCO_FILE), PathText(folder / "TRAINS" / "cvnloco.3ds"));
        EXPECT_EQ(text(dialog, IDC_TRAIN_SPEED_LABEL), "40");
        EXPECT_EQ(text(dialog, IDC_TRAIN_CAR_COUNT_LABEL), "2");
        EXPECT_EQ(dynamic_cast<CColorButton*>(dialog.GetDlgItem(IDC_TRAIN_COLOR))->GetColor(),
                  CTestTrain::kDefaultColor);
        // Pages of ten stop at 100, and a line more is ignored there.
        keys(dialog, IDC_TRAIN_SPEED, VK_NEXT, 7);
        keys(dialog, IDC_TRAIN_SPEED, VK_RIGHT, 1);
        EXPECT_EQ(text(dialog, IDC_TRAIN_SPEED_LABEL), "100");
        // Lines stop at 0; then a page and back by lines.
        keys(dialog, IDC_TRAIN_CAR_COUNT, VK_LEFT, 3);
        EXPECT_EQ(text(dialog, IDC_TRAIN_CAR_COUNT_LABEL), "0");
        keys(dialog, IDC_TRAIN_CAR_COUNT, VK_NEXT, 1);
        keys(dialog, IDC_TRAIN_CAR_COUNT, VK_LEFT, 6);
        EXPECT_EQ(text(dialog, IDC_TRAIN_CAR_COUNT_LABEL), "4");
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    const CPose identity;
    // 1 tells the caller that the model was rebuilt, here for the new car count.
    EXPECT_EQ(train->EditProperties(&identity), 1);
    EXPECT_EQ(train->m_fSpeed, 100.0);
    ASSERT_EQ(train->m_nCarCount, 4);
    // Four cars and the locomotive are five vehicles, so ten front and back points.
    ASSERT_EQ(train->m_vehicles.size(), 10u);
    ASSERT_EQ(train->m_points.GetSize(), 20);
    // The two new cars stand in -y behind the last one, at its back elevation.
    for (int i = 6; i < 10; ++i) {
        EXPECT_EQ(train->m_vehicles[i].x, 5000.0);
        EXPECT_EQ(train->m_elevations[i], 120.0);
    }
    EXPECT_EQ(train->m_vehicles[6].y, train->m_vehicles[5].y - 330.0);
    // Entry 6 stands 330 behind the last back point and entry 9 stands 3300 behind it.
    EXPECT_EQ(train->m_vehicles[9].y, train->m_vehicles[5].y - 3300.0);
    ASSERT_NE(train->m_hModel, nullptr);
    EXPECT_EQ(train->m_hModel->Children().size(), 5u);

    // The same names again and another speed: the model stays as it is.
    const r3d::Clump* model = train->m_hModel.get();
    host.WhenModal("Train properties", [&](CWnd& dialog) {
        keys(dialog, IDC_TRAIN_SPEED, VK_LEFT, 5);
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    // 0 here: only the speed changed, so the same clump object stays in place.
    EXPECT_EQ(train->EditProperties(&identity), 0);
    EXPECT_EQ(train->m_fSpeed, 95.0);
    EXPECT_EQ(train->m_hModel.get(), model);

    // A car model that cannot be read: its name is emptied and the locomotive stays.
    host.WhenModal("Train properties", [&](CWnd& dialog) {
        dialog.GetDlgItem(IDC_TRAIN_CAR_FILE)->SetWindowText(missingCar);
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    // Queued for the error box that the unreadable car model brings up during EditProperties.
    host.AnswerMessageBox(IDOK);
    EXPECT_EQ(train->EditProperties(&identity), 1);
    EXPECT_EQ(host.MessageBoxes().back().text, "Could not create clump " + missingCar);
    EXPECT_TRUE(train->m_strCarFile.IsEmpty());
    ASSERT_NE(train->m_hModel, nullptr);
    ASSERT_EQ(train->m_hModel->Children().size(), 1u);
    EXPECT_EQ(train->m_hModel->Children()[0]->Tag(), 30);

    // Cancel changes nothing.
    host.WhenModal("Train properties", [&](CWnd& dialog) {
        keys(dialog, IDC_TRAIN_CAR_COUNT, VK_LEFT, 4);
        dialog.SendMessage(WM_COMMAND, IDCANCEL);
    });
    // Cancel returns 0 and keeps the four cars set earlier, even though the bar was moved to 0.
    EXPECT_EQ(train->EditProperties(&identity), 0);
    EXPECT_EQ(train->m_nCarCount, 4);
}

TEST_F(Train3D, BrowsingForACarOpensTheTrainsFolderOnEveryModelKindAndShowsThePathAsThisSystemWritesIt) {
    CTestTrain* train = TrainWithModels(5000.0, -8000.0);
    // A second model kind in the folder, and a text file that the model filter should leave out.
    std::ofstream(folder / "TRAINS" / "wagon.rwx") << "ModelBegin\nModelEnd\n";
    std::ofstream(folder / "TRAINS" / "notes.txt") << "not a model";
    const fs::path car = folder / "TRAINS" / "cvncar.3ds";
    CString shownFolder, shownName, firstType, shownAfter;
    std::vector<CString> listed;
    host.WhenModal("Train properties", [&](CWnd& dialog) {
        // The Open handler is registered inside the properties handler, before the Browse click
        // that opens it.
        host.WhenModal("Open", [&](CWnd& open) {
            shownFolder = dynamic_cast<CFileDialog&>(open).GetFolderPath();
            open.GetDlgItem(edt1)->GetWindowText(shownName);
            static_cast<CComboBox*>(open.GetDlgItem(cmb1))->GetLBText(0, firstType);
            auto* files = static_cast<CListCtrl*>(open.GetDlgItem(lst1));
            for (int i = 0; i < files->GetItemCount(); ++i) listed.push_back(files->GetItemText(i, 0));
            // Return accepts the file name that is already shown, so the car file stays
            // cvncar.3ds.
            host.PressKey(VK_RETURN);
        });
        host.ClickClient(dialog.GetDlgItem(IDC_TRAIN_BROWSE_CAR), CPoint(3, 3));
        dialog.GetDlgItem(IDC_TRAIN_CAR_FILE)->GetWindowText(shownAfter);
        dialog.SendMessage(WM_COMMAND, IDOK);
    });
    const CPose identity;
    train->EditProperties(&identity);
    EXPECT_EQ(shownFolder, PathText(folder / "TRAINS"));
    EXPECT_EQ(shownName, "cvncar.3ds");
    EXPECT_EQ(firstType, "3D Model files (*.3ds;*.rwx;*.dxf)");
    // Listed alphabetically, with only .3ds and .rwx files; notes.txt is left out.
    EXPECT_EQ(listed, (std::vector<CString>{"cvncar.3ds", "cvnloco.3ds", "wagon.rwx"}));
    EXPECT_EQ(shownAfter, PathText(car));
    // The edit box shows the path as PathText writes it, while m_strCarFile keeps the
    // CWinPath::FromReal form.
    EXPECT_EQ(train->m_strCarFile, CWinPath::FromReal(car));
    // Empty only if both the properties and the Open handlers were used.
    EXPECT_TRUE(host.UnansweredModals().empty());
}
