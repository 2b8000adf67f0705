/*
 * Drives CDocumentSetupDialog in a headless host against a document in millimetres with a 100000
 * by 20000 page, view scale 10 and fixed print scale 2. Each test first registers a script with
 * WhenModal, which the host runs once the "Document setup" window opens inside DoModal. The script
 * clicks, types into fields and presses Enter or Escape. Before a press that should be refused it
 * pre-answers the message box, then reads the box's text and the focused control. After DoModal,
 * SaveToDocument shows what the dialog writes back. The page appears to be stored in tenths of a
 * millimetre: 320000 shows as 32000.000 mm.
 */
#include "model/CCVNDoc.h"
#include "platform/ctl/CComboBox.h"
#include "resources/CommandIds.h"
#include "resources/DocumentSetupTemplate.h"
#include "shell/CDocumentSetupDialog.h"
#include "shell/PlanDialogs.h"
#include "tests/shell/DialogDriving.h"

namespace {
constexpr int kMillimetres = 8;

class DocumentSetupDialogTest : public DialogDriving {
  protected:
    void SetUp() override {
        DialogDriving::SetUp();
        // In MFC, keeps the framework from deleting this document, which the fixture owns.
        document.m_bAutoDelete = false;
        document.m_nUnitIndex = kMillimetres;
        document.m_fPageWidth = 100000.0;
        document.m_fPageHeight = 20000.0;
        document.m_fViewScale = 10.0;
        document.m_nPrintScaleChoice = 1;
        document.m_fPrintScale = 2.0;
    }
    // Types each view scale and presses OK: every one but the last is refused, and the
    // refusal's text and the control with the focus are kept.
    struct Refusal {
        CString text;
        int focusId = 0;
    };
    // For each scale: click the combo, select its whole text, type the scale, then press Enter.
    // Each scale but the last pre-answers OK to the refusal box and records that box's text and
    // the focused control's id. The last one is expected to be accepted and to close the dialog.
    std::vector<Refusal> TryScales(CDocumentSetupDialog& dialog, std::vector<CString> scales) {
        std::vector<Refusal> refusals;
        host.WhenModal("Document setup", [&, scales](CWnd&) {
            for (size_t i = 0; i < scales.size(); ++i) {
                auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(IDC_SETUP_VIEW_SCALE));
                host.ClickClient(combo, CPoint(3, 3));
                combo->SetEditSel(0, -1);
                host.Type(scales[i]);
                const bool last = i + 1 == scales.size();
                if (!last)
                    host.AnswerMessageBox(IDOK);
                host.PressKey(VK_RETURN);
                if (!last)
                    refusals.push_back({host.MessageBoxes().back().text, CWnd::GetFocus()->GetDlgCtrlID()});
            }
        });
        return refusals;
    }

    CCVNDoc document;
};
}  // namespace

TEST_F(DocumentSetupDialogTest, ATenMetreLayoutIsRefusedAtScaleOneAndAcceptedAtFive) {
    CDocumentSetupDialog dialog;
    dialog.LoadFromDocument(&document);
    // 100000 / 1 is far over the 32000 scaled-unit bound; at 5 the side is 20000 and fits.
    const std::vector<Refusal> refusals = TryScales(dialog, {"1", "0", "-3", "5x", "12.5", "5"});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(refusals.size(), 5U);
    EXPECT_EQ(refusals[0].text, "Document size too large for current scale.");
    ASSERT_EQ(host.MessageBoxes().size(), 5U);
    EXPECT_EQ(host.MessageBoxes()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
    // At 0 no page fits; below it the scale would turn the plan over; a text that is no number is none.
    EXPECT_EQ(refusals[1].text, refusals[0].text);
    // -3, "5x" and 12.5 all fail the range check; 0 instead fails the size check.
    EXPECT_EQ(refusals[2].text, "The view scale must be between 1 and 1000000000.");
    EXPECT_EQ(refusals[3].text, refusals[2].text);
    // A whole-number field takes no fraction: it would be cut.
    EXPECT_EQ(refusals[4].text, refusals[2].text);
    // After each refusal the focus returns to the scale combo, ready for retyping.
    for (const Refusal& refusal : refusals) EXPECT_EQ(refusal.focusId, IDC_SETUP_VIEW_SCALE);

    // Only the view scale changes; page and print settings come back as loaded.
    dialog.SaveToDocument(&document);
    EXPECT_EQ(document.m_fViewScale, 5.0);
    EXPECT_EQ(document.m_fPageWidth, 100000.0);
    EXPECT_EQ(document.m_fPageHeight, 20000.0);
    EXPECT_EQ(document.m_fPrintScale, 2.0);
    EXPECT_EQ(document.m_nPrintScaleChoice, 1);
}

// 64000 / 2 = 32000 exactly, so the bound is inclusive and no box appears.
TEST_F(DocumentSetupDialogTest, ASideOfExactlyThirtyTwoThousandScaledUnitsIsAccepted) {
    document.m_fPageWidth = 64000.0;
    document.m_fPageHeight = 64000.0;
    CDocumentSetupDialog dialog;
    dialog.LoadFromDocument(&document);
    TryScales(dialog, {"2"});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(host.MessageBoxes().empty());
    EXPECT_EQ(dialog.ViewScale(), 2.0);
}

TEST_F(DocumentSetupDialogTest, APageWithoutWidthOrHeightIsRefusedAtItsField) {
    CDocumentSetupDialog dialog;
    dialog.LoadFromDocument(&document);
    std::vector<Refusal> refusals;
    host.WhenModal("Document setup", [&](CWnd&) {
        // Each bad value is typed back to its original text before the next field is tried, so
        // only one field is wrong at each Enter.
        for (auto [id, typed] : {std::pair{IDC_SETUP_WIDTH, "0"}, std::pair{IDC_SETUP_HEIGHT, "-20"}}) {
            const CString before = TextOf(dialog.GetDlgItem(id));
            Retype(dialog.GetDlgItem(id), typed);
            host.AnswerMessageBox(IDOK);
            host.PressKey(VK_RETURN);
            refusals.push_back({host.MessageBoxes().back().text, CWnd::GetFocus()->GetDlgCtrlID()});
            Retype(dialog.GetDlgItem(id), before);
        }
        host.PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(refusals.size(), 2U);
    // The lower limit of 0.100 mm is one stored unit; the upper limit is the 32000-unit bound
    // times view scale 10.
    EXPECT_EQ(refusals[0].text, "Please enter a document width between 0.100 and 32000.000.");
    EXPECT_EQ(refusals[0].focusId, IDC_SETUP_WIDTH);
    EXPECT_EQ(refusals[1].text, "Please enter a document height between 0.100 and 32000.000.");
    EXPECT_EQ(refusals[1].focusId, IDC_SETUP_HEIGHT);
}

// After the first dialog accepts and saves 12, the second dialog opens with print choice 0 (fit to
// page).
TEST_F(DocumentSetupDialogTest, ATypedScaleIsShownAgainAndFitToPageDisablesThePrintScale) {
    CDocumentSetupDialog first;
    first.LoadFromDocument(&document);
    TryScales(first, {"12"});
    EXPECT_EQ(first.DoModal(), IDOK);
    first.SaveToDocument(&document);
    EXPECT_EQ(document.m_fViewScale, 12.0);

    document.m_nPrintScaleChoice = 0;
    CDocumentSetupDialog second;
    second.LoadFromDocument(&document);
    CString shownScale;
    int shownIndex = 0;
    BOOL printScaleEnabled = TRUE;
    std::vector<CString> printScaleRefusals;
    host.WhenModal("Document setup", [&](CWnd&) {
        auto* scales = static_cast<CComboBox*>(second.GetDlgItem(IDC_SETUP_VIEW_SCALE));
        shownScale = TextOf(scales);
        // 12 is shown though it is not one of the combo's entries, so no entry is selected (-1).
        shownIndex = scales->GetCurSel();
        printScaleEnabled = second.GetDlgItem(IDC_SETUP_PRINT_SCALE)->IsWindowEnabled();
        // "1:" enables the print scale and moves the focus there; its range is 1 to 300.
        host.ClickClient(second.GetDlgItem(IDC_SETUP_FIXED_SCALE), CPoint(3, 3));
        EXPECT_TRUE(second.GetDlgItem(IDC_SETUP_PRINT_SCALE)->IsWindowEnabled());
        EXPECT_EQ(CWnd::GetFocus(), second.GetDlgItem(IDC_SETUP_PRINT_SCALE));
        // 0.5 is below the print range and 301 is above it; each gets the same range text, and 300
        // is then accepted as mode 1.
        for (const char* typed : {"0.5", "301"}) {
            Retype(second.GetDlgItem(IDC_SETUP_PRINT_SCALE), typed);
            host.AnswerMessageBox(IDOK);
            host.PressKey(VK_RETURN);
            printScaleRefusals.push_back(host.MessageBoxes().back().text);
        }
        Retype(second.GetDlgItem(IDC_SETUP_PRINT_SCALE), "300");
        host.PressKey(VK_RETURN);
    });
    EXPECT_EQ(second.DoModal(), IDOK);
    EXPECT_EQ(shownScale, "12");
    EXPECT_EQ(shownIndex, -1);
    EXPECT_FALSE(printScaleEnabled);
    EXPECT_EQ(printScaleRefusals, (std::vector<CString>{"Please enter a number between 1 and 300.",
                                                        "Please enter a number between 1 and 300."}));
    EXPECT_EQ(second.m_nPrintScaleMode, 1);
    EXPECT_EQ(second.m_fPrintScale, 300.0);

    // A file's scale that is no whole number shows cut, as the plan uses it.
    document.m_fViewScale = 10.7;
    CDocumentSetupDialog third;
    third.LoadFromDocument(&document);
    host.WhenModal("Document setup", [&](CWnd&) {
        shownScale = TextOf(third.GetDlgItem(IDC_SETUP_VIEW_SCALE));
        host.PressKey(VK_ESCAPE);
    });
    EXPECT_EQ(third.DoModal(), IDCANCEL);
    EXPECT_EQ(shownScale, "10");
}

TEST_F(DocumentSetupDialogTest, ThePageSetupCommandRunsTheInstalledDialogAndKeepsWhatItAccepts) {
    // From here the document's setup command opens the real dialog. "5" with Enter is kept; "2"
    // with Escape is discarded.
    InstallPlanDialogs();
    for (const char* scale : {"5", "2"}) {
        host.WhenModal("Document setup", [&](CWnd& modal) {
            auto* combo = static_cast<CComboBox*>(modal.GetDlgItem(IDC_SETUP_VIEW_SCALE));
            host.ClickClient(combo, CPoint(3, 3));
            combo->SetEditSel(0, -1);
            host.Type(scale);
            host.PressKey(*scale == '5' ? VK_RETURN : VK_ESCAPE);
        });
        document.OnCmdMsg(ID_DOCUMENT_SETUP, CN_COMMAND, nullptr, nullptr);
    }
    // Hands the document an empty set of dialogs again once both rounds have run.
    CCVNDoc::InstallDialogs({});
    EXPECT_EQ(document.m_fViewScale, 5.0);
    EXPECT_EQ(document.m_fPageWidth, 100000.0);
    // The 3D world is measured from the new page.
    EXPECT_EQ(document.m_f3DScaleDivisor, 100000.0 * 0.0625);
    // Both scripts were used, so each command did open the dialog.
    EXPECT_TRUE(host.UnansweredModals().empty());
}

// Enter at once keeps the page exactly as it was in every unit, however the unit rounds it.
TEST_F(DocumentSetupDialogTest, EnterWithoutTypingKeepsThePageExactly) {
    // Each unit is loaded, accepted with a bare Enter and saved; the page must stay at exactly
    // 21590 by 27940 rather than be read back from its shown text.
    document.m_fPageWidth = 21590.0;
    document.m_fPageHeight = 27940.0;
    for (int unit : {kMillimetres, 4, 3}) {
        document.m_nUnitIndex = unit;
        CDocumentSetupDialog dialog;
        dialog.LoadFromDocument(&document);
        host.WhenModal("Document setup", [&](CWnd&) { host.PressKey(VK_RETURN); });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        dialog.SaveToDocument(&document);
        EXPECT_EQ(document.m_fPageWidth, 21590.0) << unit;
        EXPECT_EQ(document.m_fPageHeight, 27940.0) << unit;
    }
}

// The largest side a refusal names is the largest the dialog takes, at every view scale: the
// scale's bound, and the file's limit only where the scale allows more.
TEST_F(DocumentSetupDialogTest, TheLargestSideARefusalNamesIsTakenAtEveryViewScale) {
    // Each row gives the bound in the shown unit and the stored side it means. Millimetres at
    // scale 10: 32000 * 10 = 320000, shown as 32000.000. At scale 3125: 32000 * 3125 = 1e8 stored,
    // which is 10000000.000 mm or 393700.787 inches. At 31249 the bound is 999968000. From 31250
    // upward it reaches the 1e9 limit, so the file's limit caps it.
    constexpr int kInches = 4;
    const struct {
        int unit;
        const char* scale;
        const char* largest;
        double side;
    } rows[] = {
        {kMillimetres, "10", "32000.000", 320000.0}, {kMillimetres, "3125", "10000000.000", 1e8},
        {kInches, "3125", "393700.787", 1e8},        {kInches, "31249", "3936881.890", 31249 * 32000.0},
        {kInches, "31250", "3937007.874", 1e9},      {kInches, "1000000000", "3937007.874", 1e9},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.scale);
        document.m_nUnitIndex = row.unit;
        CDocumentSetupDialog dialog;
        dialog.LoadFromDocument(&document);
        const size_t boxes = host.MessageBoxes().size();
        host.WhenModal("Document setup", [&](CWnd&) {
            auto* combo = static_cast<CComboBox*>(dialog.GetDlgItem(IDC_SETUP_VIEW_SCALE));
            host.ClickClient(combo, CPoint(3, 3));
            combo->SetEditSel(0, -1);
            host.Type(row.scale);
            // 1e300 is refused, and its box names the largest width. Typing exactly that text then
            // has to be accepted without a second box.
            Retype(dialog.GetDlgItem(IDC_SETUP_WIDTH), "1e300");
            host.AnswerMessageBox(IDOK);
            host.PressKey(VK_RETURN);
            Retype(dialog.GetDlgItem(IDC_SETUP_WIDTH), row.largest);
            host.PressKey(VK_RETURN);
        });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        ASSERT_EQ(host.MessageBoxes().size(), boxes + 1);
        // The inch minimum 0.004 is one stored unit rounded to three places, as 0.100 is in
        // millimetres.
        EXPECT_EQ(host.MessageBoxes().back().text, CString("Please enter a document width between ") +
                                                       (row.unit == kInches ? "0.004" : "0.100") + " and " +
                                                       row.largest + ".");
        dialog.SaveToDocument(&document);
        // The saved width equals the row's stored side, so the named bound converts back with no
        // loss.
        EXPECT_EQ(document.m_fPageWidth, row.side);
    }
}
