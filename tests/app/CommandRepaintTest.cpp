#include <gtest/gtest.h>

#include "model/CPaint.h"
#include "model/CTool.h"
#include "platform/win/CMenu.h"
#include "resources/CommandIds.h"
#include "tests/app/PlanInProgram.h"

// Each command of the Edit menu, given through the main window, repaints the plan once: what it
// marked, or the whole plan when it changed the selection, never the one and then the other.

namespace {

// An object under the whole plan, on a locked layer so that no command but Select All takes it,
// that counts the passes over the layout reaching it; the handles of the selection are not one.
class RepaintProbe : public CPaint {
  public:
    void GetBounds(const CPose*, double& minX, double& minY, double& maxX, double& maxY) override {
        minX = minY = -kReach;
        maxX = maxY = kReach;
    }
    int Draw(const CPose* parent) override {
        const int drawn = CPaint::Draw(parent);
        if (drawn != 0)
            ++repaints;
        return drawn;
    }
    int DrawIfSelected(const CPose*) override { return 0; }
    int repaints = 0;

  private:
    static constexpr double kReach = 5.0e4;
};

class CommandRepaint : public PlanInProgram {
  protected:
    // A new layout of two lines grouped and copied and a box, all selected, and its probe.
    RepaintProbe& DrawLayout() {
        Command(ID_FILE_NEW);
        DrawLine(CPoint(100, 200), CPoint(250, 260));
        DrawLine(CPoint(100, 300), CPoint(250, 320));
        Command(ID_TOOL_SELECTOR);
        Command(ID_EDIT_SELECT_ALL);
        Command(ID_GROUP);
        Command(ID_EDIT_COPY);
        Command(ID_TOOL_BOX);
        Drag(CPoint(300, 100), CPoint(400, 200));
        Command(ID_TOOL_SELECTOR);
        Command(ID_EDIT_SELECT_ALL);
        CCVNDoc& layout = *ActiveLayout();
        auto* probe = new RepaintProbe;
        layout.m_tool.m_bLayerLocked[kProbeLayer] = 1;
        probe->SetTool(&layout.m_tool);
        probe->m_nLayer = kProbeLayer;
        layout.m_rootGroup.m_members.push_back(probe);
        probe->ComputeExtent(nullptr);
        probe->RecalcDeviceBounds();
        return *probe;
    }
    CMenu& EditMenu() {
        CMenu* bar = Main().GetMenu();
        for (int title = 0; title < bar->GetMenuItemCount(); ++title) {
            CString text;
            bar->GetMenuString(title, text, MF_BYPOSITION);
            if (text == "&Edit")
                return *bar->GetSubMenu(title);
        }
        ADD_FAILURE() << "no Edit menu";
        return *bar;
    }

    static constexpr int kProbeLayer = 5;
};

}  // namespace

TEST_F(CommandRepaint, EachEditCommandRepaintsThePlanOnce) {
    int repainting = 0;
    for (int item = 0; item < EditMenu().GetMenuItemCount(); ++item) {
        const UINT command = EditMenu().GetMenuItemID(item);
        if (command == 0 || command == static_cast<UINT>(-1))
            continue;
        RepaintProbe& probe = DrawLayout();
        // A dialog the command opens is closed unchanged.
        host.WhenModal("", [this](CWnd&) { host.PressKey(VK_ESCAPE); });
        probe.repaints = 0;
        Command(command);
        host.ForgetModalActions();
        EXPECT_LE(probe.repaints, 1) << "command " << command;
        repainting += probe.repaints;
    }
    // Undo, Cut, Paste, Delete, Duplicate and more each repaint the plan.
    EXPECT_GE(repainting, 5);
}

// A command a dialog gives the plan while another command holds that dialog open is shown at
// once, under the dialog, not when the dialog's command ends.
TEST_F(CommandRepaint, ACommandGivenUnderADialogRepaintsAtOnce) {
    RepaintProbe& probe = DrawLayout();
    int underDialog = -1;
    host.WhenModal("", [&](CWnd&) {
        probe.repaints = 0;
        View()->SendMessage(WM_COMMAND, ID_EDIT_DUPLICATE);
        underDialog = probe.repaints;
        host.PressKey(VK_ESCAPE);
    });
    Command(ID_EDIT_PROPERTIES);
    EXPECT_EQ(underDialog, 1);
}
