/*
 * Tests the benchwork and terrain property page through a headless host. Each test registers a
 * callback under a window title, opens the object's dialog through EditProperties, and switches to
 * its second tab. It then types and clicks, and checks both the return value and what was written
 * back to the model. Refused types a value, queues an OK for the expected message box, and checks
 * that validation fails with that exact text and that focus returns to the field. Expected texts
 * come from CLengthFormat with the same unit index that SetUp puts on the host, so they follow the
 * page's own formatting.
 */
#include <gtest/gtest.h>

#include "drawing/C2DPropertyDialog.h"
#include "drawing/DrawingPropertiesDialog.h"
#include "model/CLengthFormat.h"
#include "platform/ctl/CTabCtrl.h"
#include "platform/host/HeadlessHost.h"
#include "resources/DrawingPropertiesTemplates.h"
#include "resources/TerrainEditorTemplates.h"
#include "terrain/CBenchworkPage.h"
#include "terrain/CTerrainEditorDialog.h"
#include "tests/support/DialogInput.h"
#include "tests/terrain/TerrainPlan.h"

namespace {

// The unit index is given both to the host and to CLengthFormat. The expected texts only match
// when the two agree.
constexpr int kMillimetres = 8;

class BenchworkPageTest : public ::testing::Test {
  protected:
    // Runs before every test body, so the registration and the unit are in place before any dialog
    // opens.
    void SetUp() override {
        RegisterDrawingPropertiesDialog();
        plan.host.m_nUnitIndex = kMillimetres;
    }
    void ClickTab(C2DPropertyDialog& dialog, int index) {
        DialogInput::ClickTab(host, dialog.GetDlgItem(IDC_PROPERTIES_TABS), index);
    }
    void Retype(CWnd* control, const CString& text) { DialogInput::Retype(host, control, text); }
    // The page of the dialog's second tab, shown.
    CBenchworkPage& OpenPage(CWnd& window) {
        auto& dialog = *dynamic_cast<C2DPropertyDialog*>(&window);
        // These are EXPECT rather than ASSERT checks, because gtest's ASSERT macros cannot be used
        // in a function that returns a reference.
        EXPECT_EQ(dialog.GetPageCount(), 2);
        ClickTab(dialog, 1);
        auto* page = dynamic_cast<CBenchworkPage*>(dialog.GetPage(1));
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(page->IsWindowVisible());
        return *page;
    }
    static CString Text(CWnd& page, int id) {
        CString text;
        page.GetDlgItem(id)->GetWindowText(text);
        return text;
    }
    static CString Length(double value) {
        CString text;
        // Formats the value exactly as the page should show it, so no test has to hard-code the
        // unit's text.
        CLengthFormat(kMillimetres).FormatLength(text, value);
        return text;
    }
    // Types the text, leaves the field for another and expects the message, or none.
    void Refused(CBenchworkPage& page, int id, const CString& text, const CString& message) {
        // Counts the boxes already shown, so the check covers only the one this retype causes.
        const size_t shown = host.MessageBoxes().size();
        Retype(page.GetDlgItem(id), text);
        // The answer is queued before Validate raises the box, which lets the modal message close
        // as soon as it appears.
        host.AnswerMessageBox(IDOK);
        EXPECT_FALSE(page.Validate()) << text;
        ASSERT_EQ(host.MessageBoxes().size(), shown + 1) << text;
        EXPECT_EQ(host.MessageBoxes().back().text, message);
        // Once the box closes, the refused field must have the focus back.
        EXPECT_EQ(CWnd::GetFocus(), page.GetDlgItem(id));
    }

    HeadlessHost host;
    TerrainPlan plan;
};

}  // namespace

TEST_F(BenchworkPageTest, BenchworkShowsThicknessAndRefusesElevationsOutsideTheRange) {
    auto* bench = plan.Outline<CBenchwork>(Rectangle(0, 0, 3000, 2000));
    bench->m_fElevation = 500.0;
    bench->m_fThickness = 120.0;
    // The tests below show typed numbers being stored ten times larger: 3200 typed gives the
    // maximum of 32000, so 3200.01 is just over it.
    const CString outside = "Please enter a number between 0 and " + Length(32000.0);
    host.WhenModal("Benchwork properties", [&](CWnd& window) {
        CBenchworkPage& page = OpenPage(window);
        // A benchwork shows its thickness and hides the terrain-only controls; the terrain test
        // checks the reverse.
        EXPECT_TRUE(page.GetDlgItem(IDC_BENCHWORK_THICKNESS)->IsWindowVisible());
        EXPECT_FALSE(page.GetDlgItem(IDC_GRID_SPACING)->IsWindowVisible());
        EXPECT_FALSE(page.GetDlgItem(IDC_OPEN_TERRAIN_EDITOR)->IsWindowVisible());
        EXPECT_EQ(Text(page, IDC_TEXTURE_LABEL), "Benchwork texture:");
        EXPECT_EQ(Text(page, IDC_BENCHWORK_ELEVATION), Length(500.0));
        // A bare number shows again as a length once the field is left.
        Retype(page.GetDlgItem(IDC_BENCHWORK_ELEVATION), "25");
        host.ClickClient(page.GetDlgItem(IDC_BENCHWORK_THICKNESS), CPoint(3, 3));
        // The typed 25 comes back as the formatted length of a stored 250.
        EXPECT_EQ(Text(page, IDC_BENCHWORK_ELEVATION), Length(250.0));
        // -0.1 is just below the lower bound of zero.
        Refused(page, IDC_BENCHWORK_ELEVATION, "-0.1", outside);
        Refused(page, IDC_BENCHWORK_ELEVATION, "3200.01", outside);
        // A refused length stays as typed when the message takes the focus.
        EXPECT_EQ(Text(page, IDC_BENCHWORK_ELEVATION), "3200.01");
        // The page keeps its tab while a value is refused.
        host.AnswerMessageBox(IDOK);
        // Leaving for the first tab raises the refusal again, which the OK queued just before
        // answers, and the benchwork page stays in front.
        ClickTab(*dynamic_cast<C2DPropertyDialog*>(&window), 0);
        EXPECT_TRUE(page.IsWindowVisible());
        // 3200 is the largest accepted elevation and is stored as 32000, as checked after the
        // dialog closes.
        Retype(page.GetDlgItem(IDC_BENCHWORK_ELEVATION), "3200");
        Refused(page, IDC_BENCHWORK_THICKNESS, "-0.1", outside);
        // A text that is no length is told the unit's forms too.
        Refused(page, IDC_BENCHWORK_THICKNESS, "abc",
                outside + "\n\nType a number of millimeters, as 12.5 or 1e3.");
        // Zero sits on the lower bound and is accepted.
        Retype(page.GetDlgItem(IDC_BENCHWORK_THICKNESS), "0");
        EXPECT_TRUE(page.Validate());
        host.ClickClient(window.GetDlgItem(IDOK), CPoint(5, 5));
    });
    // A return of 1 means the dialog was closed with OK.
    ASSERT_EQ(bench->EditProperties(nullptr), 1);
    EXPECT_EQ(bench->m_fElevation, 32000.0);
    EXPECT_EQ(bench->m_fThickness, 0.0);
}

TEST_F(BenchworkPageTest, TerrainShowsItsGridControlsAndChecksSpacingAndTextureScale) {
    CMount* terrain = plan.Terrain(Rectangle(0, 0, 6000, 4000), 500.0);
    // The knot count before any change, used to show that a wider spacing rebuilds a smaller grid.
    const int knots = terrain->Grid().GetSize();
    host.WhenModal("Terrain properties", [&](CWnd& window) {
        CBenchworkPage& page = OpenPage(window);
        EXPECT_FALSE(page.GetDlgItem(IDC_BENCHWORK_THICKNESS)->IsWindowVisible());
        EXPECT_FALSE(page.GetDlgItem(IDC_THICKNESS_LABEL)->IsWindowVisible());
        for (int id : {IDC_GRID_SPACING, IDC_OPEN_TERRAIN_EDITOR, IDC_TEXTURE_SCALE, IDC_ALLOW_CONFORM,
                       IDC_FIXED_BORDER})
            EXPECT_TRUE(page.GetDlgItem(id)->IsWindowVisible()) << id;
        EXPECT_EQ(Text(page, IDC_TEXTURE_LABEL), "Terrain texture");
        EXPECT_EQ(Text(page, IDC_GRID_SPACING), Length(500.0));
        // The texture scale shows as a bare number, not as a length.
        EXPECT_EQ(Text(page, IDC_TEXTURE_SCALE), "20");
        // 7.9 lies inside 1 to 32 but is still refused: this field takes whole numbers only.
        Refused(page, IDC_TEXTURE_SCALE, "7.9", "Please enter a number between 1 and 32");
        Refused(page, IDC_TEXTURE_SCALE, "0", "Please enter a number between 1 and 32");
        Refused(page, IDC_TEXTURE_SCALE, "33", "Please enter a number between 1 and 32");
        Refused(page, IDC_TEXTURE_SCALE, "5x", "Please enter a number between 1 and 32");
        Retype(page.GetDlgItem(IDC_TEXTURE_SCALE), "7");
        // 14.9 typed would be stored as 149, just under the minimum of 150.
        Refused(page, IDC_GRID_SPACING, "14.9",
                "Please enter a number between " + Length(150.0) + " and " + Length(7500.0));
        // 100 typed is stored as a spacing of 1000, which the checks after OK confirm.
        Retype(page.GetDlgItem(IDC_GRID_SPACING), "100");
        EXPECT_TRUE(page.Validate());
        host.ClickClient(window.GetDlgItem(IDOK), CPoint(5, 5));
    });
    ASSERT_EQ(terrain->EditProperties(nullptr), 1);
    EXPECT_EQ(terrain->m_fTextureScale, 7.0);
    EXPECT_EQ(terrain->m_fGridSpacing, 1000.0);
    EXPECT_LT(terrain->Grid().GetSize(), knots);
}

TEST_F(BenchworkPageTest, TheTerrainEditorButtonTakesTheSpacingWhichCancelGivesBack) {
    plan.Open3D();
    CMount* terrain = plan.Terrain(Rectangle(0, 0, 6000, 4000), 500.0);
    // These are the heights before any change, compared again after Cancel.
    const std::vector<float> heights = TerrainPlan::Heights(*terrain);
    int editors = 0;
    host.WhenModal("Terrain properties", [&](CWnd& window) {
        CBenchworkPage& page = OpenPage(window);
        // The spacing is only typed here. The editor callback checks that the button stores it
        // before opening the editor.
        Retype(page.GetDlgItem(IDC_GRID_SPACING), "100");
        // Registered before the click that opens the editor, and run while the property dialog is
        // still modal.
        host.WhenModal("Terrain Editor", [&](CWnd& editor) {
            ++editors;
            // The editor works on the terrain with the page's spacing.
            EXPECT_EQ(terrain->m_fGridSpacing, 1000.0);
            EXPECT_NE(TerrainPlan::Heights(*terrain).size(), heights.size());
            host.ClickClient(editor.GetDlgItem(IDOK), CPoint(5, 5));
        });
        host.ClickClient(page.GetDlgItem(IDC_OPEN_TERRAIN_EDITOR), CPoint(5, 5));
        // Cancel, even after the editor's OK, must restore both the spacing and the heights.
        host.ClickClient(window.GetDlgItem(IDCANCEL), CPoint(5, 5));
    });
    // A return of 0 means the dialog was cancelled.
    EXPECT_EQ(terrain->EditProperties(nullptr), 0);
    EXPECT_EQ(editors, 1);
    EXPECT_EQ(terrain->m_fGridSpacing, 500.0);
    EXPECT_EQ(TerrainPlan::Heights(*terrain), heights);
}

// Passing through a field without typing leaves its text as shown and its value exact, even a
// texture scale the field shows whole.
TEST_F(BenchworkPageTest, FieldsLeftUntouchedKeepTheirValuesExactly) {
    CMount* terrain = plan.Terrain(Rectangle(0, 0, 6000, 4000), 500.0);
    // These values carry more digits than the fields show, so any reparse of the shown text on
    // leaving a field would change them.
    terrain->m_fElevation = 10.2327927;
    terrain->m_fGridSpacing = 1234.56789;
    terrain->m_fTextureScale = 2.5;
    std::vector<CString> before, after;
    host.WhenModal("Terrain properties", [&](CWnd& window) {
        CBenchworkPage& page = OpenPage(window);
        for (int id : {IDC_BENCHWORK_ELEVATION, IDC_GRID_SPACING, IDC_TEXTURE_SCALE}) {
            before.push_back(Text(page, id));
            host.ClickClient(page.GetDlgItem(id), CPoint(3, 3));
            // Clicking the field and then the texture control enters and leaves it without typing
            // anything.
            host.ClickClient(page.GetDlgItem(IDC_BENCHWORK_TEXTURE), CPoint(3, 3));
            after.push_back(Text(page, id));
        }
        host.ClickClient(window.GetDlgItem(IDOK), CPoint(5, 5));
    });
    ASSERT_EQ(terrain->EditProperties(nullptr), 1);
    EXPECT_EQ(after, before);
    EXPECT_EQ(before.back(), "2");  // cut, as the scale has always shown
    EXPECT_EQ(terrain->m_fElevation, 10.2327927);
    EXPECT_EQ(terrain->m_fGridSpacing, 1234.56789);
    EXPECT_EQ(terrain->m_fTextureScale, 2.5);
}
