/*
 * Handles the menu and tool-bar commands of a layout document: the message map routes each command
 * id to a handler and an update handler that enables, checks or radio-marks its item. Tool
 * commands turn into tool modes through a lookup table. Page setup resets zoom, derives a new 3D
 * scale divisor and rebuilds the 3D models only when that divisor changes. The layer, draw-style
 * and terrain commands change state held in m_tool, then rebuild the 3D models or repaint the
 * views. Dialogs run through function objects stored once, for all documents, by InstallDialogs.
 */
#include <algorithm>
#include <array>
#include <utility>

#include "model/CCVNDoc.h"
#include "model/CMainFrameServices.h"
#include "model/CPlanViewServices.h"
#include "model/ObjectFactory.h"
#include "platform/r3d/Clump.h"
#include "platform/r3d/Scene.h"
#include "platform/win/CCmdUI.h"
#include "platform/win/CView.h"

// The menu and tool-bar commands that concern the whole layout rather than one window.

namespace {

// Pairs a tool command id with the tool mode it selects.
struct ToolCommand {
    UINT id;
    int mode;
};

// Order does not matter: ToolModeOfCommand searches the whole table for an id.
constexpr std::array<ToolCommand, 25> kToolCommands = {{
    {ID_TOOL_SELECTOR, kToolSelector},
    {ID_TOOL_ROTATE_AROUND_ORIGIN, kToolRotateAroundOrigin},
    {ID_TOOL_MEASURE_LINE, kToolMeasureLine},
    {ID_TOOL_MEASURE_BOX, kToolMeasureBox},
    {ID_TOOL_TEXT, kToolText},
    {ID_TOOL_SKETCH, kToolSketch},
    {ID_TOOL_LINE, kToolLine},
    {ID_TOOL_BOX, kToolBox},
    {ID_TOOL_ROUND_BOX, kToolRoundBox},
    {ID_TOOL_ARC, kToolArc},
    {ID_TOOL_OVAL, kToolOval},
    {ID_TOOL_POLYGON, kToolPolygon},
    {ID_TOOL_SPLINE, kToolSpline},
    {ID_TOOL_DIMENSION_LINE, kToolDimensionLine},
    {ID_TOOL_DIMENSION_ANGLE, kToolDimensionAngle},
    {ID_TOOL_CAMERA, kToolCamera},
    {ID_TOOL_BITMAP_PICTURE, kToolBitmapPicture},
    {ID_TOOL_3D_OBJECT, kTool3DObject},
    {ID_TOOL_STRAIGHT_TRACK, kToolStraightTrack},
    {ID_TOOL_CURVE_TRACK, kToolCurveTrack},
    {ID_TOOL_OVAL_TRACK, kToolOvalTrack},
    {ID_TOOL_SPLINE_TRACK, kToolSplineTrack},
    {ID_TOOL_3D_BITMAP, kTool3DBitmap},
    {ID_TOOL_BENCHWORK, kToolBenchwork},
    {ID_TOOL_RUN_TEST_TRAIN, kToolRunTestTrain},
}};

// Linear search; any id not in the table gives -1, which callers treat as no tool.
int ToolModeOfCommand(UINT id) {
    for (const ToolCommand& command : kToolCommands)
        if (command.id == id)
            return command.mode;
    return -1;
}

// Draw-style values kept in m_n3DDrawStyle; On3DWireframe toggles between these two.
constexpr int kSolidStyle = 4;
constexpr int kWireframeStyle = 2;
// Multiplies the larger page side to give the 3D scale divisor, e.g. a page of 800 by 600 gives
// max(50, 37.5) = 50.
constexpr double kScaleDivisorFactor = 0.0625;

// Matches exact class names only, so a class derived from one of these under another name is not
// collected; C3D and CSprite count only when include3D is nonzero.
bool IsCollectedClass(const CString& name, BOOL include3D) {
    for (const char* kind : {"CTrack", "CArcTrack", "CCircTrack", "CSplineTrack", "CCamera"})
        if (name == kind)
            return true;
    return include3D && (name == "C3D" || name == "CSprite");
}

}  // namespace

// ID_TOOL_CAMERA and ID_TOOL_3D_BITMAP also get single-id ranges routed to the same two tool
// handlers.
BEGIN_MESSAGE_MAP(CCVNDoc, CDocument)
ON_COMMAND_RANGE(ID_TOOL_SELECTOR, ID_TOOL_RUN_TEST_TRAIN, OnToolCommand)
ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_SELECTOR, ID_TOOL_RUN_TEST_TRAIN, OnUpdateToolCommand)
ON_COMMAND_RANGE(ID_TOOL_CAMERA, ID_TOOL_CAMERA, OnToolCommand)
ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_CAMERA, ID_TOOL_CAMERA, OnUpdateToolCommand)
ON_COMMAND_RANGE(ID_TOOL_3D_BITMAP, ID_TOOL_3D_BITMAP, OnToolCommand)
ON_UPDATE_COMMAND_UI_RANGE(ID_TOOL_3D_BITMAP, ID_TOOL_3D_BITMAP, OnUpdateToolCommand)
ON_COMMAND(ID_DOCUMENT_SETUP, OnDocumentSetup)
ON_COMMAND(ID_PREFERENCES, OnPreferences)
ON_COMMAND(ID_LIBRARY_GET_OBJECT, OnGetObjectFromLibrary)
ON_UPDATE_COMMAND_UI(ID_LIBRARY_GET_OBJECT, OnUpdateLibraryCommand)
ON_COMMAND(ID_LIBRARY_PUT_SELECTION, OnPutSelectionIntoLibrary)
ON_UPDATE_COMMAND_UI(ID_LIBRARY_PUT_SELECTION, OnUpdateLibraryCommand)
ON_COMMAND(ID_MATERIALS_REPORT, OnMaterialsReport)
ON_COMMAND(ID_PARTS_LIST, OnPartsList)
ON_COMMAND(ID_3D_WIREFRAME, On3DWireframe)
ON_UPDATE_COMMAND_UI(ID_3D_WIREFRAME, OnUpdate3DWireframe)
ON_COMMAND(ID_TRACK_WIZARD, OnTrackWizard)
ON_COMMAND(ID_GET_LOST_OBJECTS, OnGetLostObjects)
ON_COMMAND(ID_OPEN_2D_VIEW, OnOpen2DView)
ON_UPDATE_COMMAND_UI(ID_OPEN_2D_VIEW, OnUpdateOpen2DView)
ON_UPDATE_COMMAND_UI(ID_CHOOSE_ACTIVE_LAYER, OnUpdateChooseActiveLayer)
ON_COMMAND_RANGE(ID_LAYER_SHOW_HIDE_0, ID_LAYER_SHOW_HIDE_7, OnShowHideLayer)
ON_UPDATE_COMMAND_UI_RANGE(ID_LAYER_SHOW_HIDE_0, ID_LAYER_SHOW_HIDE_7, OnUpdateShowHideLayer)
ON_COMMAND(ID_CONFORM_TRACKS_TO_TERRAIN, OnConformTracksToTerrain)
ON_UPDATE_COMMAND_UI(ID_CONFORM_TRACKS_TO_TERRAIN, OnUpdateConformTracksToTerrain)
ON_COMMAND(ID_CONFORM_TERRAIN, OnConformTerrain)
ON_UPDATE_COMMAND_UI(ID_CONFORM_TERRAIN, OnUpdateTerrainCommand)
ON_COMMAND(ID_RESTORE_TERRAIN, OnRestoreTerrain)
ON_UPDATE_COMMAND_UI(ID_RESTORE_TERRAIN, OnUpdateTerrainCommand)
END_MESSAGE_MAP()

// ---- Dialogs ----

namespace {

// Function-local static built on first call, so every document shares one set of installed
// dialogs.
CCVNDoc::DocumentDialogs& InstalledDialogs() {
    static CCVNDoc::DocumentDialogs dialogs;
    return dialogs;
}

}  // namespace

// Replaces the whole set at once; any dialog missing from the new set becomes empty.
void CCVNDoc::InstallDialogs(DocumentDialogs dialogs) {
    InstalledDialogs() = std::move(dialogs);
}

// The member pointer picks one dialog out of the set; an empty function object yields FALSE, which
// callers read as the dialog cancelled.
BOOL CCVNDoc::RunInstalled(DocumentDialog DocumentDialogs::*dialog) {
    const DocumentDialog& run = InstalledDialogs().*dialog;
    return run ? run(*this) : FALSE;
}

// ---- Tools ----

void CCVNDoc::OnToolCommand(UINT id) {
    // Ids between the tools' ids select nothing.
    const int mode = ToolModeOfCommand(id);
    if (mode < 0)
        return;
    // The mode is set before the rotate case clears its flag, so that clear is the final value.
    m_tool.m_toolMode.Set(mode);
    // Rotating about the press point is marked by the mode record's second value being clear.
    if (mode == kToolRotateAroundOrigin)
        m_tool.m_toolMode.m_bFlag = 0;
}

// The item is radio-marked when the tool's current mode equals the item's mode; the selector shows
// unmarked while a parallel tool is active.
void CCVNDoc::OnUpdateToolCommand(CCmdUI* cmdUI) {
    const int mode = ToolModeOfCommand(cmdUI->m_nID);
    bool checked = m_tool.m_toolMode == mode;
    if (mode == kToolSelector)
        checked = checked && !m_tool.m_bParallelToolActive;
    // A tool whose objects no class makes yet would draw nothing: it waits, greyed.
    const int kind = GetCreateKindForTool(mode);
    // Kind 0 enables the tool without asking for a maker.
    const bool makesObjects = kind == 0 || HasObjectMakerForKind(kind);
    // The test train needs a registered CTestTrain class and is greyed while a group is being
    // edited.
    if (mode == kToolRunTestTrain)
        cmdUI->Enable(CRuntimeClass::FromName("CTestTrain") != nullptr && !IsEditingGroup());
    else
        cmdUI->Enable(makesObjects);
    cmdUI->SetRadio(checked);
}

// ---- Page, preferences, library, reports ----

void CCVNDoc::OnDocumentSetup() {
    // A cancelled or absent setup dialog leaves zoom, scale and views untouched.
    if (!RunDocumentSetupDialog())
        return;
    // Every plan view and the tool go back to zoom 1 before the page sizes are recomputed.
    for (CPlanViewServices* plan : PlanViews()) plan->SetZoom(1.0);
    m_tool.SetViewScale(1.0, m_fViewScale);
    // std::exchange stores the new divisor and hands back the old one for the comparison below.
    const double divisorBefore = std::exchange(
        m_f3DScaleDivisor, std::max(m_fPageWidth * kScaleDivisorFactor, m_fPageHeight * kScaleDivisorFactor));
    // A build stores the paths its textures were found under, so only a new 3D scale rebuilds.
    if (m_f3DScaleDivisor != divisorBefore)
        UpdateLayout3D(true);
    RefreshGroundPlane();
    // Zoomed size is page size times numerator over denominator, e.g. numerator 2, denominator 1
    // and width 800 give 1600.
    m_fZoomedPageWidth = m_tool.m_fZoomNumerator / m_tool.m_fZoomDenominator * m_fPageWidth;
    m_fZoomedPageHeight = m_fPageHeight / m_tool.m_fZoomDenominator * m_tool.m_fZoomNumerator;
    // Device bounds are taken from the new zoomed sizes, so they must follow both assignments
    // above.
    m_tool.UpdateDeviceBounds();
    UpdateAllViews();
    InvalidateAllViews();
}

void CCVNDoc::OnPreferences() {
    RunPreferencesSheet();
}

void CCVNDoc::OnGetObjectFromLibrary() {
    // The command id is recorded before the browse, so it is set even when browsing is cancelled.
    m_nLibraryReportCommand = ID_LIBRARY_GET_OBJECT;
    // The library is browsed for only when no path is known; a cancelled browse ends the command.
    if (m_strLibraryPath.IsEmpty() && !BrowseLibrary())
        return;
    // The flag pauses the trains and clears the hint while the dialog is up; dirty views are
    // repainted before it is lowered.
    SetModalDialogFlag(TRUE);
    RunLibraryDialog();
    RepaintDirtyViews();
    SetModalDialogFlag(FALSE);
}

void CCVNDoc::OnPutSelectionIntoLibrary() {
    // With nothing selected the command returns before anything is recorded.
    if (m_selection.empty())
        return;
    m_nLibraryReportCommand = ID_LIBRARY_PUT_SELECTION;
    if (m_strLibraryPath.IsEmpty() && !BrowseLibrary())
        return;
    // Only selected members of the current group are cloned; a current group that is not a CGroup
    // copies nothing, yet the notice still runs.
    auto* group = dynamic_cast<CGroup*>(GetCurrentGroup());
    if (group != nullptr) {
        for (CPaint* member : group->m_members) {
            if (!member->IsSelected())
                continue;
            CPaint* copy = member->Clone();
            if (copy != nullptr)
                m_libraryGroup.m_members.push_front(copy);
        }
    }
    RunLibraryNotice();
    // Set even when no copy was added.
    m_bLibraryModified = 1;
}

void CCVNDoc::OnUpdateLibraryCommand(CCmdUI* cmdUI) {
    cmdUI->Enable(TRUE);
}

void CCVNDoc::OnMaterialsReport() {
    m_nLibraryReportCommand = ID_MATERIALS_REPORT;
    SetModalDialogFlag(TRUE);
    RunMaterialsReport();
    // The entry of an entered group holds its world placement already; composing the group's
    // own placement onto it again would place the members twice over.
    const CPose world = m_groupEditStack.front().m_pose;
    // Reads the front of m_groupEditStack, so the stack must hold at least one entry; cameras are
    // left out of the 3D update.
    for (CPaint* member : m_groupEditStack.front().m_pGroup->m_members) {
        member->SetEditState(-1);
        if (member->GetClassName() != "CCamera")
            member->Update3D(&world);
    }
    SetModalDialogFlag(FALSE);
}

void CCVNDoc::OnPartsList() {
    m_nLibraryReportCommand = ID_PARTS_LIST;
    SetModalDialogFlag(TRUE);
    RunPartsList();
    SetModalDialogFlag(FALSE);
}

void CCVNDoc::OnGetLostObjects() {
    m_tool.BringLostObjectsIntoView();
}

// ---- 3D ----

void CCVNDoc::On3DWireframe() {
    // Solid becomes wireframe; wireframe or any other value becomes solid, e.g. 4 gives 2, 2 gives
    // 4.
    m_n3DDrawStyle = m_n3DDrawStyle == kSolidStyle ? kWireframeStyle : kSolidStyle;
    UpdateLayout3D(false);
    // UpdateLayout3D walks only the bottom group's members, so the test trains in m_testTrains get
    // the new render mode here.
    for (CPaint* train : m_testTrains) train->ApplyRenderMode();
    UpdateAllViews();
}

void CCVNDoc::OnUpdate3DWireframe(CCmdUI* cmdUI) {
    // Checked only in wireframe style.
    cmdUI->SetCheck(m_n3DDrawStyle == kWireframeStyle ? 1 : 0);
}

void CCVNDoc::UpdateLayout3D(bool rebuild) {
    // The bottom of the stack, not the group being edited: rebuilding only that group's members
    // would leave every other model at the old 3D scale or draw style.
    const CGroupEditEntry& bottom = m_groupEditStack.back();
    // Members are placed under the bottom group's own pose composed onto its entry's pose.
    const CPose world = bottom.m_pGroup->WorldPose(&bottom.m_pose);
    for (CPaint* member : bottom.m_pGroup->m_members) {
        // Each member's edit state is reset before it is rebuilt or re-rendered.
        member->SetEditState(-1);
        if (rebuild)
            member->Update3D(&world);
        else
            member->ApplyRenderMode();
    }
}

// ---- Layers ----

void CCVNDoc::SetLayerVisible(int layer, int visible) {
    // Out-of-range layers are ignored silently.
    if (layer >= 0 && layer < CTool::kLayerCount)
        m_tool.m_bLayerShown[layer] = visible;
}

void CCVNDoc::SetLayerLocked(int layer, int locked) {
    if (layer < 0 || layer >= CTool::kLayerCount)
        return;
    m_tool.m_bLayerLocked[layer] = locked;
    // Locking also deselects what lies on that layer; unlocking deselects nothing.
    if (locked)
        m_tool.ExecuteDeselect(layer);
}

void CCVNDoc::OnShowHideLayer(UINT id) {
    // The id's offset from ID_LAYER_SHOW_HIDE_0 is the layer, e.g. the fourth id gives 3; the
    // message map range is what keeps it in bounds.
    const int layer = static_cast<int>(id - ID_LAYER_SHOW_HIDE_0);
    // The active layer never hides: a shown active layer stays shown, and any hidden layer becomes
    // shown.
    const bool hide = m_tool.m_bLayerShown[layer] && layer != m_tool.m_nActiveLayer;
    m_tool.m_bLayerShown[layer] = hide ? 0 : 1;
    m_tool.UpdateStatus();
    UpdateLayout3D(true);
    InvalidateAllViews();
}

void CCVNDoc::OnUpdateShowHideLayer(CCmdUI* cmdUI) {
    const int layer = static_cast<int>(cmdUI->m_nID - ID_LAYER_SHOW_HIDE_0);
    cmdUI->SetCheck(m_tool.m_bLayerShown[layer] ? 1 : 0);
}

// The new active layer is forced visible, and the main window, when there is one, is told which
// layer is active.
void CCVNDoc::OnActiveLayerChanged() {
    const int layer = m_tool.m_nActiveLayer;
    if (CMainFrameServices* services = GetMainFrameServices())
        services->ShowActiveLayer(layer);
    if (layer >= 0 && layer < CTool::kLayerCount)
        m_tool.m_bLayerShown[layer] = 1;
    UpdateLayout3D(true);
    InvalidateAllViews();
}

// ---- Terrain ----

void CCVNDoc::OnConformTracksToTerrain() {
    // While a group is being edited the command does nothing.
    if (!IsEditingGroup())
        m_tool.ConformTracksToTerrain();
}

void CCVNDoc::OnUpdateConformTracksToTerrain(CCmdUI* cmdUI) {
    // Enabled by a non-empty selection alone, even while a group is edited.
    cmdUI->Enable(!m_selection.empty());
}

void CCVNDoc::OnConformTerrain() {
    if (!IsEditingGroup())
        m_tool.ConformTerrain();
    // The change is marked even when editing a group skipped the conform.
    m_tool.MarkChangedOutsideUndo();
}

void CCVNDoc::OnUpdateTerrainCommand(CCmdUI* cmdUI) {
    cmdUI->Enable(TRUE);
}

void CCVNDoc::OnRestoreTerrain() {
    if (!IsEditingGroup())
        m_tool.RestoreTerrain();
    m_tool.MarkChangedOutsideUndo();
}

// ---- Views and objects ----

void CCVNDoc::CollectObjectsByClass(CPaintList& output, const CPaintList& source, BOOL include3D) {
    // The visitor always returns true, so the walk never stops early and every matching object is
    // appended.
    VisitObjectsByClass(source, include3D, [&output](CPaint* object) {
        output.push_back(object);
        return true;
    });
}

// Depth-first walk through nested groups; true means the visitor stopped it, and that true is
// passed up through every level. Groups themselves are never visited, and other classes are
// skipped.
bool CCVNDoc::VisitObjectsByClass(const CPaintList& source, BOOL include3D,
                                  const std::function<bool(CPaint*)>& visit) {
    for (CPaint* object : source) {
        const CString name = object->GetClassName();
        if (IsCollectedClass(name, include3D)) {
            if (!visit(object))
                return true;
        } else if (name == "CGroup") {
            auto* group = dynamic_cast<CGroup*>(object);
            if (group != nullptr && VisitObjectsByClass(group->m_members, include3D, visit))
                return true;
        }
    }
    return false;
}

CPaint* CCVNDoc::GetSelectedMount() {
    // Yields a mount only when exactly one object is selected and it is a CMount.
    if (m_selection.size() != 1 || m_selection.front()->GetClassName() != "CMount")
        return nullptr;
    return m_selection.front();
}
