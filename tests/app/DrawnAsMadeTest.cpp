#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "model/LayoutFile.h"
#include "platform/gdi/PixelSurface.h"
#include "platform/win/CPrintInfo.h"
#include "resources/CommandTexts.h"
#include "resources/TextPropertiesTemplate.h"
#include "tests/app/EveryClassLayout.h"
#include "tests/app/LayoutInVersion.h"
#include "tests/support/FileBytes.h"
#include "tests/support/PdfPages.h"

// An object draws what it stores: made with its tool, it draws the same pixels read back from
// its file in every version, cloned, copied and pasted, duplicated, deleted and brought back by
// Undo, and after it was printed; and its printout is the printout of it read back.

namespace {

using Picture = std::vector<std::uint32_t>;

int DifferingPixels(const Picture& a, const Picture& b) {
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (std::size_t at = 0; at < a.size(); ++at) count += a[at] != b[at];
    return count;
}

// An object built with the default constructor and filled by CopyFrom from the original, with a
// group's members cloned in turn.
CPaint* BuiltByDefault(CPaint& original) {
    auto* copy = static_cast<CPaint*>(original.GetRuntimeClass()->CreateObject());
    copy->CopyFrom(&original);
    if (auto* group = dynamic_cast<CGroup*>(&original))
        for (auto member = group->m_members.rbegin(); member != group->m_members.rend(); ++member)
            static_cast<CGroup*>(copy)->m_members.push_front((*member)->Clone());
    return copy;
}

class DrawnAsMade : public EveryClassLayout {
  protected:
    void ExpectDrawnAsMade(const MadeObject& object, const Picture& empty,
                           const std::vector<std::string>& emptyPrint) {
        BuildObjects({object});
        ASSERT_EQ(Members().size(), 1u);
        CPaint* made = Members().front();
        m_classes.insert(made->GetClassName().c_str());
        const Picture asMade = PlanPicture();
        ASSERT_GT(DifferingPixels(asMade, empty), 0) << "the object draws nothing";
        {
            SCOPED_TRACE("cloned");
            CPaint* clone = made->Clone();
            // Built for its copy, it holds what an object built by default and filled by CopyFrom does.
            CPaint* byDefault = BuiltByDefault(*made);
            EXPECT_EQ(clone->StoredBytes(), byDefault->StoredBytes());
            // The copy starts in its original's group; filled again from an object of another
            // group, as a properties dialog's result fills an object, it stays in its own.
            EXPECT_EQ(clone->m_pOwnerGroup, made->m_pOwnerGroup);
            CGroup elsewhere;
            byDefault->m_pOwnerGroup = &elsewhere;
            clone->CopyFrom(byDefault);
            EXPECT_EQ(clone->m_pOwnerGroup, made->m_pOwnerGroup);
            byDefault->ReleaseData();
            delete byDefault;
            // Placed on the screen as every object is when the plan's mapping changes.
            clone->RecalcDeviceBounds();
            EXPECT_EQ(DifferingPixels(PictureOf(clone), asMade), 0);
            clone->ReleaseData();
            delete clone;
        }
        {
            SCOPED_TRACE("copied and pasted");
            ExpectCopyAsMade(made, {ID_EDIT_COPY, ID_EDIT_PASTE}, asMade);
        }
        {
            SCOPED_TRACE("duplicated");
            ExpectCopyAsMade(made, {ID_EDIT_DUPLICATE}, asMade);
        }
        {
            SCOPED_TRACE("deleted and brought back by Undo");
            SelectOnly(made);
            Command(ID_EDIT_DELETE);
            EXPECT_TRUE(Members().empty());
            Command(ID_EDIT_UNDO);
            Layout().m_tool.DeselectAll(0, 0);
            EXPECT_EQ(DifferingPixels(PlanPicture(), asMade), 0);
        }
        const std::vector<std::string> printedAsMade = PdfStreams(Printed("made.pdf"));
        {
            SCOPED_TRACE("printed to a file");
            ASSERT_FALSE(printedAsMade == emptyPrint) << "the object prints nothing";
            EXPECT_EQ(DifferingPixels(PlanPicture(), asMade), 0);
        }
        const std::vector<BYTE> saved = Stored(Layout());
        // Rewritten in its own version, the layout is its bytes again: every field was read as one.
        ASSERT_EQ(LayoutInVersion(saved, kLayoutFileVersion), saved);
        for (int version = 1; version <= kLayoutFileVersion; ++version) {
            SCOPED_TRACE("read in version " + std::to_string(version));
            ASSERT_NO_FATAL_FAILURE(ReadBack(saved, version));
            EXPECT_EQ(DifferingPixels(PlanPicture(), asMade), 0);
        }
        SCOPED_TRACE("read and printed to a file");
        EXPECT_TRUE(PdfStreams(Printed("read.pdf")) == printedAsMade) << "the printed pages differ";
    }
    // A text made without words draws nothing: it is given some, as a person types them.
    void AnswerAsking(CWnd& dialog) override {
        CString caption;
        dialog.GetWindowText(caption);
        if (caption != "Text properties")
            return EveryClassLayout::AnswerAsking(dialog);
        dialog.GetDlgItem(IDC_TEXT_EDIT)->SetWindowText("Aa");
        host.ClickClient(dialog.GetDlgItem(IDOK), CPoint(3, 3));
    }
    void TearDown() override {
        AfxSetPrintPrompt(nullptr);
        EveryClassLayout::TearDown();
    }
    // The plan window's pixels as the window shows them.
    Picture PlanPicture() {
        View()->InvalidateAll();
        View()->UpdateWindow();
        host.RunUntilIdle();
        CRect client;
        View()->GetClientRect(&client);
        View()->ClientToScreen(&client);
        CRect frame;
        Main().GetWindowRect(&frame);
        const PixelSurface& pixels = *Main().Surface();
        Picture picture;
        for (int y = client.top; y < client.bottom; ++y)
            for (int x = client.left; x < client.right; ++x)
                picture.push_back(pixels.At(x - frame.left, y - frame.top));
        return picture;
    }
    // The plan window with the object alone in the layout, the others set aside meanwhile.
    Picture PictureOf(CPaint* shown) {
        CPaintList others;
        Members().swap(others);
        Members().push_back(shown);
        const Picture picture = PlanPicture();
        Members().clear();
        Members().swap(others);
        return picture;
    }
    void SelectOnly(CPaint* object) {
        Layout().m_tool.DeselectAll(0, 0);
        object->SelectWithUndo(0, 0);
    }
    // The copy the commands made, put where the object lies and drawn alone; Undo takes it away.
    void ExpectCopyAsMade(CPaint* made, const std::vector<UINT>& commands, const Picture& asMade) {
        SelectOnly(made);
        for (UINT command : commands) Command(command);
        ASSERT_EQ(Members().size(), 2u);
        CPaint* copy = Members().front() != made ? Members().front() : Members().back();
        copy->RestorePlacement(made->m_pose);
        Layout().m_tool.DeselectAll(0, 0);
        EXPECT_EQ(DifferingPixels(PictureOf(copy), asMade), 0);
        Command(ID_EDIT_UNDO);
        EXPECT_TRUE(Members() == CPaintList{made});
    }
    std::filesystem::path Printed(const char* name) {
        const std::filesystem::path pdf = folder / name;
        AfxSetPrintPrompt([pdf](CPrintInfo& info) {
            info.m_strOutput = pdf.c_str();
            info.m_nDpi = 100;
            return TRUE;
        });
        View()->SendMessage(WM_COMMAND, ID_FILE_PRINT);
        host.RunUntilIdle();
        return pdf;
    }
    // The layout saved, rewritten as the version holds it and read back by the open of a file.
    void ReadBack(const std::vector<BYTE>& saved, int version) {
        const std::filesystem::path path = folder / ("version" + std::to_string(version) + ".cvn");
        WriteFileBytes(path, LayoutInVersion(saved, version));
        ASSERT_TRUE(Layout().OnOpenDocument(path.c_str()));
        host.RunUntilIdle();
        ASSERT_EQ(Members().size(), 1u);
    }

    std::set<std::string> m_classes;
};

}  // namespace

TEST_F(DrawnAsMade, EveryObjectDrawsAsItWasMadeOnEveryPath) {
    // A small window around the cell the objects are made in draws each picture quickly.
    Main().MDIGetActive()->MoveWindow(0, 0, 260, 220);
    host.RunUntilIdle();
    const Picture empty = PlanPicture();
    const std::vector<std::string> emptyPrint = PdfStreams(Printed("empty.pdf"));
    ASSERT_FALSE(emptyPrint.empty());
    const std::vector<MadeObject> objects = EveryMadeObject();
    for (const MadeObject& object : objects) {
        SCOPED_TRACE(MenuTextOf(object.command));
        // Each object alone in the layout, made where the first was.
        m_cells = 0;
        ExpectDrawnAsMade(object, empty, emptyPrint);
        Command(ID_EDIT_SELECT_ALL);
        Command(ID_EDIT_DELETE);
        ASSERT_TRUE(Members().empty());
    }
    EXPECT_EQ(m_classes, kStoredClasses);
    // Every version read without a word: nothing in what it holds had to be mended.
    EXPECT_TRUE(host.MessageBoxes().empty());
}
