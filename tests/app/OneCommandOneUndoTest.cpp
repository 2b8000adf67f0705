#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "model/CCVNDoc.h"
#include "model/CGroup.h"
#include "platform/cdlg/CPreviewView.h"
#include "platform/win/Accelerators.h"
#include "platform/win/CCmdTarget.h"
#include "platform/win/CMenu.h"
#include "resources/CommandIds.h"
#include "resources/DrawingPropertiesTemplates.h"
#include "resources/ProgramMenus.h"
#include "shell/CToolBarEx.h"
#include "tests/app/LayoutInProgram.h"
#include "tests/support/DialogInput.h"

// Every command of the plan window, given after another command and with groups, nested groups
// and a mix selected, inside an edited group too: one Undo takes back exactly that command, the
// layout's bytes and the selection as they were before it, and giving the command again makes
// the same bytes it made the first time. Given in the middle of a gesture of the mouse, by its
// key, menu entry, tool bar button or context menu entry, a command ends the gesture as its
// release would, and one Undo takes back the command alone.

namespace {

// The commands a class's own table holds, Undo left out.
template <class Target>
struct OwnCommands : Target {
    static std::vector<UINT> All() {
        std::vector<UINT> ids;
        for (const CommandEntry* entry = Target::GetThisCommandMap()->entries;
             entry->kind != CommandEntry::End; ++entry)
            if (entry->kind == CommandEntry::Command && entry->firstId != ID_EDIT_UNDO)
                for (UINT id = entry->firstId; id <= entry->lastId; ++id) ids.push_back(id);
        return ids;
    }
};

// The plan window's commands and the layout's own.
std::vector<UINT> PlanCommands() {
    std::vector<UINT> ids = OwnCommands<CCVNView>::All();
    std::ranges::copy(OwnCommands<CCVNDoc>::All(), std::back_inserter(ids));
    return ids;
}

class OneCommandOneUndo : public LayoutInProgram {
  protected:
    CTool& Tool() { return layout->m_tool; }
    CPaintList Selection() { return layout->GetSelection(); }
    // What a save writes, the tool in hand left out: a command that takes up a tool keeps it.
    std::vector<BYTE> Bytes() {
        const int tool = std::exchange(Tool().m_toolMode.m_nMode, kToolSelector);
        std::vector<BYTE> bytes = Stored(*layout);
        Tool().m_toolMode.m_nMode = tool;
        return bytes;
    }
    void Choose(const std::vector<CPaint*>& objects) {
        Tool().DeselectAll(0, 0);
        for (CPaint* object : objects) object->SelectWithUndo(0, 0);
    }
    // A dialog the command opens is confirmed with a note typed where it takes one, and what it
    // opens in turn as it stands; printing and a dialog Return leaves open are cancelled.
    void Give(UINT command) {
        GiveBy(command, [this, command] { Command(command); });
    }
    template <class Delivery>
    void GiveBy(UINT command, Delivery deliver) {
        for (int dialogs = 0; dialogs < 3; ++dialogs)
            host.WhenModal("", [this](CWnd& dialog) {
                if (CWnd* note = dialog.GetDlgItem(IDC_PROPERTIES_NOTE))
                    DialogInput::Retype(host, note, "Noted by the walk");
                CString caption;
                dialog.GetWindowText(caption);
                host.PressKey(caption.Find("Print") >= 0 ? VK_ESCAPE : VK_RETURN);
                if (IsWindow(&dialog) && dialog.InModalLoop())
                    dialog.EndModalLoop(IDCANCEL);
            });
        deliver();
        host.ForgetModalActions();
        EXPECT_TRUE(host.UnansweredModals().empty()) << command;
    }
    CPaint* Grouped(const std::vector<CPaint*>& objects) {
        Choose(objects);
        Command(ID_GROUP);
        return Selection().front();
    }
    // Eight boxes side by side: two grouped, two grouped inside a group with two more, two alone.
    // A ninth lies off the page.
    void Build() {
        Command(ID_TOOL_BOX);
        for (int box = 0; box < 8; ++box) Drag(CPoint(60 + 90 * box, 200), CPoint(120 + 90 * box, 260));
        Command(ID_TOOL_SELECTOR);
        std::vector<CPaint*> boxes(layout->m_rootGroup.m_members.begin(),
                                   layout->m_rootGroup.m_members.end());
        ASSERT_EQ(boxes.size(), 8u);
        std::ranges::sort(boxes, {}, [](CPaint* box) { return box->m_fMinX; });
        pair = Grouped({boxes[0], boxes[1]});
        inner = Grouped({boxes[2], boxes[3]});
        nested = Grouped({inner, boxes[4], boxes[5]});
        box = boxes[4];
        loose = boxes[6];
        earlier = boxes[7];
        // A ninth box lies wholly off the page, for Get Lost Objects to bring back.
        Command(ID_TOOL_BOX);
        Drag(CPoint(60, 300), CPoint(120, 360));
        Command(ID_TOOL_SELECTOR);
        Choose({layout->m_rootGroup.m_members.front()});
        Tool().MoveSelection(-100000.0, 0.0, 0, 0, 0);
    }
    CPaint* pair = nullptr;
    CPaint* inner = nullptr;
    CPaint* nested = nullptr;
    CPaint* box = nullptr;
    CPaint* loose = nullptr;
    CPaint* earlier = nullptr;
};

// The ways a person gives a command, each found where it stands: the main window's key table,
// its menus, the tool bars and the plan's context menu.
enum class Route { Key, Menu, ToolBar, ContextMenu };

const char* NameOf(Route route) {
    constexpr const char* kNames[] = {"key", "menu", "tool bar", "context menu"};
    return kNames[static_cast<int>(route)];
}

void CollectMenuCommands(const CMenu& menu, std::vector<UINT>& ids) {
    for (int item = 0; item < menu.GetMenuItemCount(); ++item) {
        if (const CMenu* popup = menu.GetSubMenu(item))
            CollectMenuCommands(*popup, ids);
        else
            ids.push_back(menu.GetMenuItemID(item));
    }
}

bool Holds(const std::vector<UINT>& ids, UINT id) {
    return std::ranges::find(ids, id) != ids.end();
}

// The gestures a command may come in the middle of.
enum class Gesture { HandleDrag, Move, Rotate, RubberBand, PointEntry };

class CommandDuringGesture : public OneCommandOneUndo, public testing::WithParamInterface<Gesture> {
  protected:
    // A line and a box, drawn with their tools.
    void Draw() {
        Command(ID_TOOL_LINE);
        Drag(CPoint(100, 100), CPoint(220, 160));
        line = Newest();
        Command(ID_TOOL_BOX);
        Drag(CPoint(300, 100), CPoint(400, 180));
        box = Newest();
        Command(ID_TOOL_SELECTOR);
        zoom = plan->GetZoom();
        scroll = plan->GetScrollPosition();
    }
    CPaint* Newest() { return layout->m_rootGroup.m_members.front(); }
    // Every way each command of the plan can be given.
    std::vector<std::pair<UINT, Route>> Routes() {
        std::vector<UINT> menu, bars, context;
        CollectMenuCommands(*Main().GetMenu(), menu);
        for (CToolBarEx* bar : {&Main().GetMainToolBar(), &Main().GetToolsToolBar()})
            for (int slot = 0; slot < bar->GetCount(); ++slot)
                if ((bar->GetButtonStyle(slot) & CToolBarEx::kSeparator) == 0)
                    bars.push_back(bar->GetItemID(slot));
        const std::unique_ptr<CMenu> contextMenu = LoadMenuResource(IDR_CONTEXT_MENU);
        CollectMenuCommands(*contextMenu, context);
        std::vector<std::pair<UINT, Route>> routes;
        for (const UINT command : PlanCommands()) {
            if (KeyOf(command) != nullptr)
                routes.emplace_back(command, Route::Key);
            if (Holds(menu, command))
                routes.emplace_back(command, Route::Menu);
            if (Holds(bars, command))
                routes.emplace_back(command, Route::ToolBar);
            if (Holds(context, command))
                routes.emplace_back(command, Route::ContextMenu);
        }
        return routes;
    }
    const ACCEL* KeyOf(UINT command) {
        for (const ACCEL& key : Main().m_hAccelTable->entries)
            if (key.cmd == command)
                return &key;
        return nullptr;
    }
    // What each way sends: the key is pressed, a menu entry chosen posts its command to the main
    // window, as the context menu does to the window that owns it, and a button sends it to
    // the bar's owner.
    void Deliver(UINT command, Route route) {
        switch (route) {
            case Route::Key: {
                const ACCEL& key = *KeyOf(command);
                const std::vector<std::pair<BYTE, UINT>> modifiers = {
                    {FCONTROL, VK_CONTROL}, {FSHIFT, VK_SHIFT}, {FALT, VK_MENU}};
                for (const auto& [flag, vk] : modifiers)
                    if (key.fVirt & flag)
                        host.KeyDown(vk);
                host.PressKey(key.key);
                for (const auto& [flag, vk] : modifiers)
                    if (key.fVirt & flag)
                        host.KeyUp(vk);
                break;
            }
            case Route::Menu:
            case Route::ContextMenu:
                Main().PostMessage(WM_COMMAND, command, 0);
                break;
            case Route::ToolBar:
                Main().GetMainToolBar().GetOwner()->SendMessage(WM_COMMAND, command, 0);
                break;
        }
        host.RunUntilIdle();
    }
    CPoint Screen(CPoint client) {
        plan->ClientToScreen(&client);
        return client;
    }
    // The gesture as far as a command may come: the button still held, or the entry still open.
    void Begin(Gesture gesture) {
        Command(ID_TOOL_SELECTOR);
        Tool().m_nSnapMode = -1;
        if (plan->GetZoom() != zoom)
            plan->SetZoom(zoom);
        if (plan->GetScrollPosition() != scroll)
            plan->ScrollToPosition(scroll);
        host.RunUntilIdle();
        struct Path {
            Gesture gesture;
            std::vector<CPaint*> selected;
            std::vector<CPoint> points;
        };
        const Path paths[] = {
            {Gesture::HandleDrag, {line}, {{220, 160}, {235, 170}, {250, 190}}},
            {Gesture::Move, {box}, {{325, 100}, {340, 115}, {360, 130}}},
            {Gesture::Rotate, {box}, {{500, 300}, {590, 300}, {575, 340}, {560, 370}}},
            {Gesture::RubberBand, {}, {{60, 60}, {150, 120}, {260, 200}}},
            {Gesture::PointEntry, {}, {{500, 400}, {600, 420}, {620, 480}, {540, 500}}},
        };
        const Path& path = *std::ranges::find(paths, gesture, &Path::gesture);
        Choose(path.selected);
        last = Screen(path.points.back());
        host.AdvanceClock(1000);
        if (gesture == Gesture::PointEntry) {
            Command(ID_TOOL_POLYGON);
            for (size_t at = 0; at + 1 < path.points.size(); ++at) {
                host.AdvanceClock(1000);
                host.ClickClient(plan, path.points[at]);
            }
            host.MouseMove(last);
            host.RunUntilIdle();
            return;
        }
        if (gesture == Gesture::Rotate)
            Command(ID_TOOL_ROTATE_AROUND_ORIGIN);
        host.MouseDown(Screen(path.points.front()));
        for (size_t at = 1; at < path.points.size(); ++at) host.MouseMove(Screen(path.points[at]));
        host.RunUntilIdle();
    }
    // The gesture's own end: the release of the button, or Escape for the entry.
    void End(Gesture gesture) {
        if (gesture == Gesture::PointEntry)
            host.PressKey(VK_ESCAPE);
        else
            host.MouseUp(last);
        host.RunUntilIdle();
    }
    void UndoTo(int steps) {
        while (Tool().GetUndoCount() > steps) Command(ID_EDIT_UNDO);
    }
    // The places of the selected objects among the layout's: the objects a gesture makes are
    // new each time.
    std::vector<int> SelectedPlaces() {
        std::vector<int> places;
        int place = 0;
        for (CPaint* member : layout->m_rootGroup.m_members) {
            if (member->IsSelected())
                places.push_back(place);
            ++place;
        }
        return places;
    }

    CPaint* line = nullptr;
    CPaint* box = nullptr;
    double zoom = 1.0;
    CPoint scroll;
    CPoint last;
};

}  // namespace

TEST_F(OneCommandOneUndo, EveryCommandIsTakenBackByOneUndoWithItsSelection) {
    ASSERT_NO_FATAL_FAILURE(Build());
    const int start = Tool().GetUndoCount();
    struct Case {
        const char* name;
        bool insideGroup;
        std::vector<CPaint*> selected;
    };
    const std::vector<Case> cases = {{"a group first", false, {pair, loose}},
                                     {"only groups", false, {pair, nested}},
                                     {"nested groups", false, {nested}},
                                     {"a mix", false, {loose, nested, pair}},
                                     {"inside an edited group", true, {inner, box}},
                                     {"a box inside an edited group", true, {box}}};
    int taken = 0;
    for (const Case& selection : cases)
        for (const UINT command : PlanCommands()) {
            SCOPED_TRACE(testing::Message() << selection.name << ", command " << command);
            // An earlier command the Undo must leave alone.
            Choose({earlier});
            Command(ID_EDIT_DELETE);
            if (selection.insideGroup) {
                Choose({nested});
                Command(ID_EDIT_ENTER_GROUP);
            }
            Choose(selection.selected);
            const std::vector<BYTE> before = Bytes();
            const CPaintList chosen = Selection();
            const int steps = Tool().GetUndoCount();
            Give(command);
            if (Tool().GetUndoCount() != steps) {
                ++taken;
                const std::vector<BYTE> after = Bytes();
                Command(ID_EDIT_UNDO);
                EXPECT_EQ(Tool().GetUndoCount(), steps);
                EXPECT_TRUE(Bytes() == before);
                EXPECT_TRUE(Selection() == chosen);
                Give(command);
                EXPECT_TRUE(Bytes() == after);
            }
            while (Tool().GetUndoCount() > start) Command(ID_EDIT_UNDO);
            Command(ID_TOOL_SELECTOR);
        }
    // Duplicate, Cut, Delete, the groupings, locks, turns, flips, order and group edits recorded.
    EXPECT_GE(taken, 6 * 10);
}

TEST_P(CommandDuringGesture, OneUndoTakesBackTheCommandAloneWhicheverWayItCame) {
    ASSERT_NO_FATAL_FAILURE(Draw());
    const Gesture gesture = GetParam();
    const int start = Tool().GetUndoCount();
    int taken = 0;
    for (const auto& [command, route] : Routes()) {
        SCOPED_TRACE(testing::Message() << "command " << command << " by " << NameOf(route));
        // The gesture alone, ended where the command will end it.
        Begin(gesture);
        End(gesture);
        const std::vector<BYTE> ended = Bytes();
        const std::vector<int> endedSelection = SelectedPlaces();
        const int steps = Tool().GetUndoCount();
        EXPECT_GT(steps, start);
        UndoTo(start);

        Begin(gesture);
        GiveBy(command, [&] { Deliver(command, route); });
        // The print preview takes the plan's place until it is closed.
        if (auto* preview = dynamic_cast<CPreviewView*>(CWnd::GetFocus())) {
            preview->SendMessage(WM_CLOSE);
            host.RunUntilIdle();
        }
        // The button's release finds the gesture ended by the command.
        if (gesture != Gesture::PointEntry)
            End(gesture);
        if (Tool().GetUndoCount() > steps) {
            ++taken;
            Command(ID_EDIT_UNDO);
            EXPECT_EQ(Tool().GetUndoCount(), steps);
            EXPECT_TRUE(Bytes() == ended);
            EXPECT_TRUE(SelectedPlaces() == endedSelection);
        }
        UndoTo(start);
    }
    // Duplicate, Cut, Delete, the groupings, locks, turns, flips and order, by every way.
    EXPECT_GE(taken, 10);
}

INSTANTIATE_TEST_SUITE_P(EachGesture, CommandDuringGesture,
                         testing::Values(Gesture::HandleDrag, Gesture::Move, Gesture::Rotate,
                                         Gesture::RubberBand, Gesture::PointEntry));
