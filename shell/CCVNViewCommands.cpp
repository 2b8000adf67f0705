/*
 * Carries out the plan view's editing commands and sets the state of their menu items and buttons.
 * Each command id reaches a handler through the message map below, but only after OnCmdMsg has
 * ended any held-button gesture and point entry. Most handlers call one operation on the
 * document's editing engine (Tool()) and then repaint. RedrawAndRepaint first raises the engine's
 * m_bRedraw flag; RepaintAfterCommand lets the main frame repaint, and falls back to this view's
 * RepaintDirty when the frame is missing or declines. The update handlers only read engine and
 * document state (selection count, group-edit depth, tool mode, snap mode) to enable, check or
 * mark items.
 */
#include "model/CCVNDoc.h"
#include "model/CGroup.h"
#include "model/CRunningTrain.h"
#include "model/CTerrainSurface.h"
#include "platform/win/AfxIds.h"
#include "platform/win/CCmdUI.h"
#include "platform/win/WindowManager.h"
#include "resources/CommandIds.h"
#include "shell/CCVNView.h"
#include "shell/CMainFrame.h"
#include "shell/CRotateByDegreesDialog.h"
#include "shell/PlanDialogs.h"

// The editing commands of the menus, tool bars, keys and context menu, handed to the
// document's editing engine.

namespace {

// A half turn in radians; the fixed rotations pass it whole, or halved and signed for the quarter
// turns.
constexpr double kHalfTurn = 3.1415926535;
// Values of the engine's m_nSnapMode. kSnapOff means no snap, and ToggleSnapMode is the only place
// here that stores it.
constexpr int kSnapTrack = 0;
constexpr int kSnapGrid = 2;
constexpr int kSnapCorners = 3;
constexpr int kSnapOff = -1;

}  // namespace

// Several ids share one update handler, so the selection rules stay in one place. Both print ids
// run the base OnFilePrint, while print preview goes through the wrapper that pauses trains. The
// camera move and turn ids drive the selection nudges.
BEGIN_MESSAGE_MAP(CCVNView, CScrollView)
ON_COMMAND(ID_GROUP, OnGroup)
ON_COMMAND(ID_UNGROUP, OnUngroup)
ON_COMMAND(ID_EDIT_LOCK, OnLock)
ON_COMMAND(ID_EDIT_UNLOCK, OnUnlock)
ON_COMMAND(ID_EDIT_ENTER_GROUP, OnEnterGroup)
ON_COMMAND(ID_EDIT_EXIT_GROUP, OnExitGroup)
ON_COMMAND(ID_EDIT_SELECT_ALL, OnSelectAll)
ON_COMMAND(ID_EDIT_DELETE, OnDelete)
ON_UPDATE_COMMAND_UI(ID_EDIT_DELETE, OnUpdateNeedsSelectionOrTrain)
ON_COMMAND(ID_EDIT_DUPLICATE, OnDuplicate)
ON_UPDATE_COMMAND_UI(ID_EDIT_DUPLICATE, OnUpdateNeedsSelection)
ON_COMMAND(ID_EDIT_PROPERTIES, OnProperties)
ON_COMMAND(ID_TERRAIN_EDITOR, OnTerrainEditor)
ON_UPDATE_COMMAND_UI(ID_TERRAIN_EDITOR, OnUpdateTerrainEditor)
ON_UPDATE_COMMAND_UI(ID_EDIT_PROPERTIES, OnUpdateProperties)
ON_COMMAND(ID_EDIT_CUT, OnCut)
ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateNeedsSelection)
ON_COMMAND(ID_EDIT_COPY, OnCopy)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateNeedsSelection)
ON_COMMAND(ID_EDIT_PASTE, OnPaste)
ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdatePaste)
ON_COMMAND(ID_EDIT_UNDO, OnUndo)
ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateUndo)
ON_COMMAND(ID_SEND_TO_BACK, OnSendToBack)
ON_UPDATE_COMMAND_UI(ID_SEND_TO_BACK, OnUpdateNeedsSelection)
ON_COMMAND(ID_BRING_TO_FRONT, OnBringToFront)
ON_UPDATE_COMMAND_UI(ID_BRING_TO_FRONT, OnUpdateNeedsSelection)
ON_COMMAND(ID_ROTATE_180, OnRotate180)
ON_UPDATE_COMMAND_UI(ID_ROTATE_180, OnUpdateNeedsSelection)
ON_COMMAND(ID_ROTATE_LEFT, OnRotateLeft)
ON_UPDATE_COMMAND_UI(ID_ROTATE_LEFT, OnUpdateNeedsSelection)
ON_COMMAND(ID_ROTATE_RIGHT, OnRotateRight)
ON_UPDATE_COMMAND_UI(ID_ROTATE_RIGHT, OnUpdateNeedsSelection)
ON_COMMAND(ID_ROTATE_BY_DEGREES, OnRotateByDegrees)
ON_UPDATE_COMMAND_UI(ID_ROTATE_BY_DEGREES, OnUpdateNeedsSelection)
ON_COMMAND(ID_LAYERS, OnLayers)
ON_COMMAND(ID_FLIP_2D_HORIZONTAL, OnFlipHorizontal)
ON_UPDATE_COMMAND_UI(ID_FLIP_2D_HORIZONTAL, OnUpdateNeedsSelectionOutsideGroupEdit)
ON_COMMAND(ID_FLIP_2D_VERTICAL, OnFlipVertical)
ON_UPDATE_COMMAND_UI(ID_FLIP_2D_VERTICAL, OnUpdateNeedsSelectionOutsideGroupEdit)
ON_COMMAND(ID_TRACK_SNAP, OnTrackSnap)
ON_UPDATE_COMMAND_UI(ID_TRACK_SNAP, OnUpdateTrackSnap)
ON_COMMAND(ID_SNAP_TO_GRID, OnSnapToGrid)
ON_UPDATE_COMMAND_UI(ID_SNAP_TO_GRID, OnUpdateSnapToGrid)
ON_COMMAND(ID_SNAP_TO_OBJECT_CORNERS, OnSnapToCorners)
ON_UPDATE_COMMAND_UI(ID_SNAP_TO_OBJECT_CORNERS, OnUpdateSnapToCorners)
ON_COMMAND(ID_SHOW_GRID, OnShowGrid)
ON_UPDATE_COMMAND_UI(ID_SHOW_GRID, OnUpdateShowGrid)
ON_COMMAND(ID_TOOL_ZOOM_IN, OnToolZoomIn)
ON_UPDATE_COMMAND_UI(ID_TOOL_ZOOM_IN, OnUpdateZoomIn)
ON_COMMAND(ID_TOOL_ZOOM_OUT, OnToolZoomOut)
ON_UPDATE_COMMAND_UI(ID_TOOL_ZOOM_OUT, OnUpdateZoomOut)
ON_COMMAND(ID_ZOOM_IN, OnZoomIn)
ON_UPDATE_COMMAND_UI(ID_ZOOM_IN, OnUpdateZoomIn)
ON_COMMAND(ID_ZOOM_OUT, OnZoomOut)
ON_UPDATE_COMMAND_UI(ID_ZOOM_OUT, OnUpdateZoomOut)
ON_COMMAND(ID_ZOOM_FIT, OnZoomFit)
ON_COMMAND(ID_ZOOM_NORMAL, OnZoomNormal)
ON_UPDATE_COMMAND_UI(ID_ZOOM_NORMAL, OnUpdateZoomNormal)
ON_COMMAND(ID_CONNECT_USING_SPLINE, OnConnectSpline)
ON_UPDATE_COMMAND_UI(ID_CONNECT_USING_SPLINE, OnUpdateConnectSpline)
ON_COMMAND(ID_CONNECT_USING_CURVE_STRAIGHT, OnConnectCurveStraight)
ON_UPDATE_COMMAND_UI(ID_CONNECT_USING_CURVE_STRAIGHT, OnUpdateConnectCurveStraight)
ON_COMMAND(ID_CUT_TRACK, OnCutTrack)
ON_UPDATE_COMMAND_UI(ID_CUT_TRACK, OnUpdateCutTrack)
ON_COMMAND(ID_SELECT_TRACK_CHAIN, OnSelectTrackChain)
ON_COMMAND(ID_CREATE_PARALLEL_TRACK, OnCreateParallelTrack)
ON_UPDATE_COMMAND_UI(ID_CREATE_PARALLEL_TRACK, OnUpdateCreateParallelTrack)
ON_COMMAND(ID_SET_SELECTED_TRACK_ELEVATIONS, OnSetSelectedTrackElevations)
ON_UPDATE_COMMAND_UI(ID_SET_SELECTED_TRACK_ELEVATIONS, OnUpdateSetSelectedTrackElevations)
ON_COMMAND(ID_CHAIN_TRACK_ELEVATIONS, OnChainTrackElevations)
ON_UPDATE_COMMAND_UI(ID_CHAIN_TRACK_ELEVATIONS, OnUpdateChainTrackElevations)
ON_UPDATE_COMMAND_UI(ID_SELECT_TRACK_CHAIN, OnUpdateSelectTrackChain)
ON_COMMAND(ID_TOOL_TERRAIN, OnToolTerrain)
ON_UPDATE_COMMAND_UI(ID_TOOL_TERRAIN, OnUpdateToolTerrain)
ON_COMMAND(ID_STOP_TEST_TRAIN, OnStopTestTrain)
ON_COMMAND(ID_CAMERA_TURN_LEFT, OnNudgeLeft)
ON_COMMAND(ID_CAMERA_TURN_RIGHT, OnNudgeRight)
ON_COMMAND(ID_CAMERA_MOVE_FORWARD, OnNudgeUp)
ON_COMMAND(ID_CAMERA_MOVE_BACKWARD, OnNudgeDown)
ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreviewPaused)
ON_COMMAND(ID_PLAN_MATERIALS_REPORT, OnPlanMaterialsReport)
ON_COMMAND(ID_PLAN_PARTS_LIST, OnPlanPartsList)
END_MESSAGE_MAP()

BOOL CCVNView::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
    // Only a command that runs ends the gesture and the entry; the update and handler probes
    // do not.
    if (code == CN_COMMAND && handlerInfo == nullptr) {
        // A held train stays held: the command (Delete, say) is for it.
        if (WindowManager::Instance().GetCapture() == this && Tool().m_bButtonDown != 0 &&
            Tool().IsTrainSelected() == 0) {
            ReleaseHeldButton();
            m_bReleaseTaken = true;
        }
        // Runs for every executed id, whether or not this view's map handles it, and even when no
        // button is held.
        EndPointEntry();
    }
    // The base class does the routing; its answer says whether any target handled the id.
    return CScrollView::OnCmdMsg(id, code, extra, handlerInfo);
}

// For commands whose change the engine only shows after a full redraw; the flag is raised before
// the repaint so that the repaint sees it.
void CCVNView::RedrawAndRepaint() {
    Tool().m_bRedraw = 1;
    RepaintAfterCommand();
}

void CCVNView::RepaintAfterCommand() {
    CMainFrame* main = MainFrame();
    // A missing main frame, or a frame that reports it did not repaint, leaves the repaint to this
    // view alone.
    if (main == nullptr || !main->RepaintAfterCommand(GetDocument()))
        RepaintDirty();
}

void CCVNView::OnGroup() {
    // The engine answers whether it grouped anything; a refused group causes no repaint.
    if (Tool().GroupSelection(1))
        RepaintAfterCommand();
}

void CCVNView::OnUngroup() {
    if (Tool().UngroupSelection(1))
        RepaintAfterCommand();
}

void CCVNView::OnLock() {
    // Unlike grouping, locking and the commands below it repaint whether or not anything changed.
    Tool().LockSelection(1);
    RepaintAfterCommand();
}

void CCVNView::OnUnlock() {
    Tool().UnlockSelection(1);
    RepaintAfterCommand();
}

void CCVNView::OnEnterGroup() {
    if (Tool().EnterGroupEdit(1))
        RepaintAfterCommand();
}

void CCVNView::OnExitGroup() {
    if (Tool().ExitGroupEdit(1))
        RepaintAfterCommand();
}

void CCVNView::OnSelectAll() {
    Tool().SelectAll(1);
    RepaintAfterCommand();
}

void CCVNView::OnDelete() {
    Tool().DeleteSelection(1);
    RepaintAfterCommand();
}

void CCVNView::OnDuplicate() {
    // Duplicate, cut, reorder, rotate, flip and nudge use the redraw path; copy, paste, undo,
    // delete and select all use only the plain repaint.
    Tool().DuplicateSelection();
    RedrawAndRepaint();
}

void CCVNView::OnProperties() {
    Tool().ShowProperties();
    RedrawAndRepaint();
}

void CCVNView::OnTerrainEditor() {
    // The target is the document's selected mount, not the engine's selection.
    CPaint* mount = GetDocument()->GetSelectedMount();
    CTerrainSurface* terrain = mount != nullptr ? mount->TerrainSurface() : nullptr;
    // With no mount selected, or a mount with no terrain surface, the command does nothing and
    // nothing is repainted.
    if (terrain == nullptr)
        return;
    terrain->RunEditor();
    RedrawAndRepaint();
}

void CCVNView::OnUpdateTerrainEditor(CCmdUI* cmdUI) {
    // Enabled whenever a mount is selected, whether or not it has a terrain surface; for a mount
    // without one, OnTerrainEditor returns at once.
    cmdUI->Enable(GetDocument()->GetSelectedMount() != nullptr);
}

void CCVNView::OnCut() {
    Tool().Cut();
    RedrawAndRepaint();
}

void CCVNView::OnCopy() {
    Tool().CopySelection();
    RepaintAfterCommand();
}

void CCVNView::OnPaste() {
    Tool().Paste();
    RepaintAfterCommand();
}

void CCVNView::OnUndo() {
    Tool().Undo();
    RepaintAfterCommand();
}

void CCVNView::OnSendToBack() {
    Tool().SendToBack();
    RedrawAndRepaint();
}

void CCVNView::OnBringToFront() {
    Tool().BringToFront();
    RedrawAndRepaint();
}

void CCVNView::RotateSelectionBy(double angle) {
    CTool& tool = Tool();
    tool.RotateSelection(angle, nullptr, 0, 1, 1);
    CGroup* current = tool.GetCurrentGroup();
    // Inside an edited group the members have turned, so the group's frame and extent are
    // recomputed in that order and the group is invalidated, making it enclose its turned members.
    // The root group gets none of this.
    if (current != nullptr && !tool.IsRootGroup(current)) {
        current->RecalcFrame();
        current->ComputeExtent(nullptr);
        current->Invalidate();
    }
    RedrawAndRepaint();
}

void CCVNView::OnRotate180() {
    RotateSelectionBy(kHalfTurn);
}

void CCVNView::OnRotateLeft() {
    // Left passes plus a quarter turn and right passes minus a quarter turn; the engine's sign
    // convention decides which way each turns on screen.
    RotateSelectionBy(kHalfTurn * 0.5);
}

void CCVNView::OnRotateRight() {
    RotateSelectionBy(kHalfTurn * -0.5);
}

// Unlike the fixed turns, the current group's frame is left as it is.
void CCVNView::OnRotateByDegrees() {
    CRotateByDegreesDialog dialog(this);
    // A cancelled dialog leaves the selection as it was and repaints nothing.
    if (dialog.DoModal() != IDOK)
        return;
    Tool().RotateSelection(dialog.AngleInRadians(), nullptr, 0, 1, 1);
    RedrawAndRepaint();
}

void CCVNView::OnLayers() {
    CCVNDoc* document = GetDocument();
    // A false answer (no change made) skips the invalidation and the 3D update.
    if (!RunLayerProperties(*document, this))
        return;
    document->InvalidateAllViews();
    // Only when a 3D window exists are the root group's members updated in 3D for the new layer
    // settings.
    if (document->Has3DWindow())
        static_cast<CGroup*>(document->GetRootGroup())->UpdateMembers3DByLayer();
}

void CCVNView::Flip(bool vertical) {
    CTool& tool = Tool();
    // Flips act only at edit depth 1, outside any entered group; the update handler disables them
    // otherwise, yet the repaint below runs either way.
    if (tool.GetGroupEditDepth() == 1)
        vertical ? tool.FlipVertical(1) : tool.FlipHorizontal(1);
    RedrawAndRepaint();
}

void CCVNView::OnFlipHorizontal() {
    Flip(false);
}

void CCVNView::OnFlipVertical() {
    Flip(true);
}

void CCVNView::ToggleSnapMode(int mode) {
    int& snap = Tool().m_nSnapMode;
    // Choosing the active mode again turns snapping off; choosing another replaces it. For
    // example, with snap 2 (grid), the grid command gives -1, while the corners command gives 3.
    snap = snap == mode ? kSnapOff : mode;
}

void CCVNView::OnTrackSnap() {
    ToggleSnapMode(kSnapTrack);
}

void CCVNView::OnSnapToGrid() {
    ToggleSnapMode(kSnapGrid);
}

void CCVNView::OnSnapToCorners() {
    ToggleSnapMode(kSnapCorners);
}

void CCVNView::OnShowGrid() {
    CCVNDoc* doc = GetDocument();
    // The flag belongs to the document, but only this view is invalidated here.
    doc->m_bGridShown = doc->m_bGridShown ? 0 : 1;
    Invalidate(TRUE);
}

void CCVNView::OnToolZoomIn() {
    // The zoom tools are set outright; choosing one again does not return to the selector as
    // ToggleToolMode does.
    Tool().m_toolMode.Set(kToolZoomIn);
}

void CCVNView::OnToolZoomOut() {
    Tool().m_toolMode.Set(kToolZoomOut);
}

void CCVNView::ToggleToolMode(int mode) {
    CTool& tool = Tool();
    // Choosing the connect mode already active returns to the selector, with m_bConnectDrag left
    // untouched.
    if (tool.m_toolMode == mode) {
        tool.m_toolMode.Set(kToolSelector);
        return;
    }
    tool.m_toolMode.Set(mode);
    // A newly chosen connect mode starts with m_bConnectDrag cleared.
    tool.m_bConnectDrag = 0;
}

void CCVNView::OnConnectSpline() {
    ToggleToolMode(kToolConnectSpline);
}

void CCVNView::OnConnectCurveStraight() {
    ToggleToolMode(kToolConnectCurveStraight);
}

void CCVNView::OnCutTrack() {
    constexpr UINT kCutTrackCursor = 427;
    Tool().m_toolMode.Set(kToolCutTrack);
    Tool().m_bRedraw = 1;
    // Installs the mode's cursor at once, not captured, instead of waiting for the next mouse
    // move.
    InstallCursor(kCutTrackCursor, false);
    RepaintAfterCommand();
}

void CCVNView::OnSelectTrackChain() {
    Tool().m_toolMode.Set(kToolSelectTrackChain);
}

// The next press on a piece starts the chain the new track is laid beside.
void CCVNView::OnCreateParallelTrack() {
    CTool& tool = Tool();
    // The selector is set even at a deeper edit depth, where the engine call below is skipped.
    tool.m_toolMode.Set(kToolSelector);
    // The parallel track is laid beside the layout's own track, never inside an edited group.
    if (tool.GetGroupEditDepth() == 1)
        tool.OnCreateParallelTrack();
    RedrawAndRepaint();
}

void CCVNView::OnSetSelectedTrackElevations() {
    Tool().m_toolMode.Set(kToolSetTrackElevations);
}

// The next press starts picking the chain whose elevations are set.
void CCVNView::OnChainTrackElevations() {
    CTool& tool = Tool();
    // The selection is cleared and shown cleared before the mode changes, so the chain is picked
    // starting from an empty selection.
    tool.DeselectAll(1, 1);
    RedrawAndRepaint();
    tool.m_toolMode.Set(kToolChainTrackElevations);
    // Raised after the mode is set, as the engine's mark that the chain tool is in use.
    tool.m_bChainToolActive = 1;
}

void CCVNView::OnToolTerrain() {
    Tool().m_toolMode.Set(kToolTerrain);
}

void CCVNView::OnStopTestTrain() {
    // The main frame's train timer stops first; then every test train of the engine's host that is
    // a running train is stopped, and any other items are skipped.
    if (CMainFrame* main = MainFrame())
        main->StopTrainTimer();
    // Without a host only the timer is stopped.
    if (CToolHost* host = Tool().m_pHost)
        for (CPaint* train : host->GetTestTrains())
            if (CRunningTrain* running = CRunningTrain::Of(train))
                running->Stop();
}

// The arrow keys nudge the selection by one logical unit of this view at its zoom.
void CCVNView::Nudge(double dx, double dy) {
    CTool& tool = Tool();
    // The engine serves every plan view, so it is given this view's zoom right before it converts
    // the one-unit device step into layout units.
    TellEngineZoom();
    const CDoublePoint step = tool.DeviceToLayout(dx, dy);
    // The converted step moves the selection; the status is refreshed afterwards so that it shows
    // the new position.
    tool.MoveSelection(step.x, step.y, 0, 1, 1);
    tool.UpdateStatus();
    RedrawAndRepaint();
}

void CCVNView::OnNudgeLeft() {
    Nudge(-1.0, 0.0);
}

void CCVNView::OnNudgeRight() {
    Nudge(1.0, 0.0);
}

void CCVNView::OnNudgeUp() {
    Nudge(0.0, 1.0);
}

void CCVNView::OnNudgeDown() {
    Nudge(0.0, -1.0);
}

void CCVNView::OnFilePrintPreviewPaused() {
    CMainFrame* main = MainFrame();
    // Trains are paused around the preview call and resumed when it returns; with no main frame
    // the preview runs without pausing them.
    if (main != nullptr)
        main->SetTrainPause(TRUE);
    OnFilePrintPreview();
    if (main != nullptr)
        main->SetTrainPause(FALSE);
}

// ---- Update handlers ----

void CCVNView::OnUpdateNeedsSelection(CCmdUI* cmdUI) {
    cmdUI->Enable(Tool().GetSelectedCount() > 0);
}

void CCVNView::OnUpdateNeedsSelectionOrTrain(CCmdUI* cmdUI) {
    // A selected train enables Delete even when no object is selected.
    cmdUI->Enable(Tool().GetSelectedCount() > 0 || Tool().IsTrainSelected());
}

// A group entered after Select All has no member selected: there is nothing to open.
void CCVNView::OnUpdateProperties(CCmdUI* cmdUI) {
    cmdUI->Enable(Tool().HasPropertiesTarget());
}

void CCVNView::OnUpdateNeedsSelectionOutsideGroupEdit(CCmdUI* cmdUI) {
    cmdUI->Enable(Tool().GetSelectedCount() > 0 && Tool().GetGroupEditDepth() == 1);
}

void CCVNView::OnUpdatePaste(CCmdUI* cmdUI) {
    const CPaintList* clipboard = GetDocument()->GetClipboard();
    // Needs a document clipboard holding objects and no selected train.
    cmdUI->Enable(clipboard != nullptr && !clipboard->empty() && !Tool().IsTrainSelected());
}

void CCVNView::OnUpdateUndo(CCmdUI* cmdUI) {
    cmdUI->Enable(Tool().GetUndoCount() > 0);
}

void CCVNView::OnUpdateTrackSnap(CCmdUI* cmdUI) {
    cmdUI->SetRadio(Tool().m_nSnapMode == kSnapTrack);
}

void CCVNView::OnUpdateSnapToGrid(CCmdUI* cmdUI) {
    cmdUI->SetRadio(Tool().m_nSnapMode == kSnapGrid);
}

void CCVNView::OnUpdateSnapToCorners(CCmdUI* cmdUI) {
    cmdUI->SetRadio(Tool().m_nSnapMode == kSnapCorners);
}

void CCVNView::OnUpdateShowGrid(CCmdUI* cmdUI) {
    cmdUI->SetRadio(GetDocument()->m_bGridShown != 0);
}

void CCVNView::OnUpdateZoomIn(CCmdUI* cmdUI) {
    const bool allowed = Tool().CanZoomIn() != 0;
    // A zoom the engine cannot do is disabled and never shown checked, even while its tool mode is
    // active.
    cmdUI->SetCheck(allowed && Tool().m_toolMode == kToolZoomIn ? 1 : 0);
    cmdUI->Enable(allowed);
}

void CCVNView::OnUpdateZoomOut(CCmdUI* cmdUI) {
    const bool allowed = Tool().CanZoomOut() != 0;
    cmdUI->SetCheck(allowed && Tool().m_toolMode == kToolZoomOut ? 1 : 0);
    cmdUI->Enable(allowed);
}

void CCVNView::OnUpdateZoomNormal(CCmdUI* cmdUI) {
    // An exact comparison: any zoom other than exactly 1.0 enables the reset.
    cmdUI->Enable(m_fZoom != 1.0);
}

void CCVNView::OnUpdateCutTrack(CCmdUI* cmdUI) {
    cmdUI->SetRadio(Tool().m_toolMode == kToolCutTrack);
}

void CCVNView::OnUpdateSelectTrackChain(CCmdUI* cmdUI) {
    cmdUI->SetCheck(Tool().m_toolMode == kToolSelectTrackChain ? 1 : 0);
}

void CCVNView::OnUpdateToolTerrain(CCmdUI* cmdUI) {
    cmdUI->SetRadio(Tool().m_toolMode == kToolTerrain);
}

void CCVNView::OnUpdateConnectSpline(CCmdUI* cmdUI) {
    cmdUI->SetRadio(Tool().m_toolMode == kToolConnectSpline);
}

void CCVNView::OnUpdateConnectCurveStraight(CCmdUI* cmdUI) {
    cmdUI->SetRadio(Tool().m_toolMode == kToolConnectCurveStraight);
}

void CCVNView::OnUpdateCreateParallelTrack(CCmdUI* cmdUI) {
    cmdUI->Enable(Tool().GetGroupEditDepth() == 1);
    // Enabled only outside group edits, like the command, but checked by the engine's own flag
    // rather than by the tool mode.
    cmdUI->SetCheck(Tool().m_bParallelToolActive ? 1 : 0);
}

// Enabled when the selection holds track, not only cameras.
void CCVNView::OnUpdateSetSelectedTrackElevations(CCmdUI* cmdUI) {
    // The visit stops early only at a piece that is no camera.
    const auto cameraOnly = [](CPaint* object) { return object->GetClassName() == "CCamera"; };
    // The visit's answer, true when the selection holds a piece that is no camera, both enables
    // the item and allows it to be checked.
    const bool track = CCVNDoc::VisitObjectsByClass(GetDocument()->GetSelection(), FALSE, cameraOnly);
    cmdUI->Enable(track);
    cmdUI->SetCheck(track && Tool().m_toolMode == kToolSetTrackElevations ? 1 : 0);
}

void CCVNView::OnUpdateChainTrackElevations(CCmdUI* cmdUI) {
    cmdUI->SetCheck(Tool().m_toolMode == kToolChainTrackElevations ? 1 : 0);
}

void CCVNView::OnPlanMaterialsReport() {
    // Sent to the document as an executed command (CN_COMMAND, no handler info). The point entry
    // already ended when the plan id passed through this view's OnCmdMsg.
    GetDocument()->OnCmdMsg(ID_MATERIALS_REPORT, CN_COMMAND, nullptr, nullptr);
}

void CCVNView::OnPlanPartsList() {
    GetDocument()->OnCmdMsg(ID_PARTS_LIST, CN_COMMAND, nullptr, nullptr);
}
