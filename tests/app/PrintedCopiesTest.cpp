#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "catalog/CCatalogItem.h"
#include "catalog/PartsFile.h"
#include "platform/cdlg/CPrintDialog.h"
#include "platform/cdlg/CommonDialogDefs.h"
#include "platform/ctl/CButton.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PrintJob.h"
#include "tests/app/EveryDialogTemplate.h"
#include "tests/app/MenuDialogsInProgram.h"
#include "tests/support/PdfPages.h"

namespace {

// A printout a person reaches: a command of the menu bar, in the plan window or the 3D window,
// that opens the print dialog, or a button that opens it in the dialog a command opens.
struct Printout {
    UINT command;
    UINT button;  // 0: the command itself opens the print dialog
    bool in3DWindow;
};

constexpr int kCopies[] = {1, 3};
// Enough to tell the pages apart, few enough dots to draw every copy quickly.
constexpr int kPictureDpi = 20;

class PrintedCopies : public MenuDialogsInProgram {
  protected:
    // The plan printed at a fixed scale over more than one sheet, so that its copies show their
    // order.
    void ShapeLayout() override {
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
        const CPose identity;
        Layout().m_rootGroup.GetBounds(&identity, minX, minY, maxX, maxY);
        Layout().m_nPrintScaleChoice = 1;
        Layout().m_fPrintScale = std::max(maxX - minX, maxY - minY) / 3000.0;
    }

    // A library holding a part and a parts file with its part marked, so that their dialogs open
    // without asking for one and have something to print.
    void ChooseAfterOpening() override {
        if (Layout().m_libraryGroup.m_members.empty())
            Layout().m_libraryGroup.m_members.push_front(Members().front()->Clone());
        std::ofstream(folder / "symbols.cvl", std::ios::binary);
        std::ofstream(folder / "parts.cvp", std::ios::binary) << "Track;Acme;HO;S;D;1;1;1.00;N;\r\n";
        Layout().m_strLibraryPath = CWinPath::FromReal(folder / "symbols.cvl");
        Layout().m_strLibraryFileName = "symbols.cvl";
        Layout().m_strPartsPath = CWinPath::FromReal(folder / "parts.cvp");
        Layout().m_strPartsFileName = "parts.cvp";
        if (Layout().m_partsCatalogue.empty() &&
            ReadPartsFile((folder / "parts.cvp").c_str(), Layout().m_partsCatalogue, [](UINT) {}))
            for (const auto& entry : Layout().m_partsCatalogue) CatalogItemOf(entry)->m_bChecked = 1;
    }

    // Every printout, found by walking the menus of the plan window, then the commands the 3D
    // window adds to them.
    std::vector<Printout> FindPrintouts() {
        std::vector<Printout> found;
        const std::vector<std::string> noSelection;
        WalkMenuDialogs(
            [&](CWnd& dialog, UINT command, const std::string&) { Look(dialog, command, false, found); },
            &noSelection);
        Restore("");
        const std::set<UINT> inPlanWindow = EnabledCommands();
        Command(ID_SHOW_3D_VIEW);
        for (UINT command : EnabledCommands())
            if (inPlanWindow.count(command) == 0)
                ChooseThen(command, [&](CWnd& dialog) {
                    Look(dialog, command, true, found);
                    if (dialog.InModalLoop())
                        dialog.EndModalLoop(IDCANCEL);
                });
        return found;
    }

    // The dialog is the print dialog, or holds buttons that open it.
    void Look(CWnd& dialog, UINT command, bool in3DWindow, std::vector<Printout>& found) {
        if (Caption(dialog) == "Print") {
            found.push_back({command, 0, in3DWindow});
            return;
        }
        for (CWnd* child : dialog.Children()) {
            CString text = Caption(*child);
            text.Remove('&');
            if (dynamic_cast<CButton*>(child) == nullptr || text.Left(5) != "Print")
                continue;
            const UINT button = static_cast<UINT>(child->GetDlgCtrlID());
            host.WhenModal("", [&](CWnd& opened) {
                if (Caption(opened) == "Print")
                    found.push_back({command, button, in3DWindow});
                opened.EndModalLoop(IDCANCEL);
            });
            ClickControl(dialog, button);
            // A button that opened nothing leaves no answer for a later window.
            host.ForgetModalActions();
        }
    }

    // Prints the printout into the file with the copies typed into the print dialog; answers the
    // most bytes of pixels its print job held at once.
    std::size_t PrintOut(const Printout& printout, const std::filesystem::path& pdf, int copies) {
        Restore("");
        if (printout.in3DWindow)
            Command(ID_SHOW_3D_VIEW);
        const auto print = [&](CWnd& dialog) {
            Retype(dialog, edt4, pdf.c_str());
            Retype(dialog, edt3, std::to_string(copies).c_str());
            host.PressKey(VK_RETURN);
        };
        const std::size_t before = PrintJob::HeldBytes();
        PrintJob::ResetPeakHeldBytes();
        ChooseThen(printout.command, [&](CWnd& dialog) {
            if (printout.button == 0) {
                print(dialog);
                return;
            }
            host.WhenModal("Print", print);
            ClickControl(dialog, printout.button);
            if (dialog.InModalLoop())
                dialog.EndModalLoop(IDCANCEL);
        });
        return PrintJob::PeakHeldBytes() - before;
    }

    // The bytes of one page's pixels on the session's printer.
    static std::size_t OnePageBytes() {
        CPrintDialog printer(FALSE);
        const CDC* dc = printer.CreatePrinterDC();
        return dc ? std::size_t{4} * dc->GetDeviceCaps(HORZRES) * dc->GetDeviceCaps(VERTRES) : 0;
    }

    // The print buttons of the program's dialogs, by their templates.
    static std::set<UINT> PrintButtonsOfTemplates() {
        std::set<UINT> buttons;
        for (const DialogTemplate* dialog : EveryDialogTemplate())
            for (const DialogItem& item : dialog->items) {
                CString text = item.text;
                text.Remove('&');
                if (CString(item.className) == WC_BUTTON && text == "Print")
                    buttons.insert(item.id);
            }
        return buttons;
    }

    std::set<UINT> EnabledCommands() {
        std::set<UINT> enabled;
        CMenu* bar = Main().GetMenu();
        for (int title = 0; title < bar->GetMenuItemCount(); ++title)
            for (int item = 0; item < bar->GetSubMenu(title)->GetMenuItemCount(); ++item)
                if (const UINT command = bar->GetSubMenu(title)->GetMenuItemID(item);
                    command != 0 && IsEnabled(command))
                    enabled.insert(command);
        return enabled;
    }
    static CString Caption(CWnd& window) {
        CString text;
        window.GetWindowText(text);
        return text;
    }
};

}  // namespace

// Each printout typed 1 and 3 copies into the print dialog's "Save as PDF": the file holds each
// copy's pages one copy after another, every page as the single copy printed it, and the job
// holds the pixels of one page at a time, however many pages and copies.
TEST_F(PrintedCopies, EveryPrintoutHoldsEachCopyCollatedInOnePagesMemory) {
    const std::size_t onePage = OnePageBytes();
    ASSERT_GT(onePage, 0u);
    const std::vector<Printout> printouts = FindPrintouts();
    bool inPlanWindow = false, in3DWindow = false, pagesInOrder = false;
    std::set<UINT> buttons;
    for (const Printout& printout : printouts) {
        inPlanWindow |= !printout.in3DWindow && printout.button == 0;
        in3DWindow |= printout.in3DWindow;
        if (printout.button != 0)
            buttons.insert(printout.button);
        const std::string row = "command " + std::to_string(printout.command) + " button " +
                                std::to_string(printout.button) + (printout.in3DWindow ? " in 3D" : "");
        std::vector<std::string> single;
        for (int copies : kCopies) {
            const std::filesystem::path pdf =
                folder / ("printout-" + std::to_string(printout.command) + "-" +
                          std::to_string(printout.button) + "-" + std::to_string(copies) + ".pdf");
            EXPECT_EQ(PrintOut(printout, pdf, copies), onePage) << row << ", " << copies << " copies";
            const std::vector<std::string> pages = PdfPagePictures(pdf, kPictureDpi);
            if (copies == 1) {
                single = pages;
                ASSERT_FALSE(single.empty()) << row;
                pagesInOrder |= single.size() > 1 && single.front() != single.back();
                continue;
            }
            ASSERT_EQ(pages.size(), single.size() * copies) << row;
            for (std::size_t page = 0; page < pages.size(); ++page)
                EXPECT_EQ(pages[page], single[page % single.size()]) << row << ", page " << page + 1;
        }
    }
    // The walk reached printouts in both windows and every dialog's print button, and one whose
    // pages differ shows their order.
    EXPECT_TRUE(inPlanWindow);
    EXPECT_TRUE(in3DWindow);
    EXPECT_EQ(buttons, PrintButtonsOfTemplates());
    EXPECT_TRUE(pagesInOrder);
}
