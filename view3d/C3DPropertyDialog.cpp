/*
 * Edits a 3D shape's settings on a clone of it, with a spinning preview of its model that the user
 * may turn by mouse or by typed tilt, pan and revolve. SetObject must come first: it clones the
 * shape that OnInitDialog reads and OnOK writes back into, and GetResult hands out a further clone
 * that carries the preview's turn. The dialog owns the preview's scene, light and model, and
 * rebuilds the model whenever the model file or the orientation is reset. EulerAngles and
 * FromEulerAngles tie the typed angles to the kept orientation, while m_fLastTilt, m_fLastPan and
 * m_fLastRevolve hold the angles the fields last showed.
 */
#include "view3d/C3DPropertyDialog.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "model/AssetLoaders.h"
#include "model/CDataFolders.h"
#include "model/CTool.h"
#include "model/CToolHost.h"
#include "platform/base/CStringTable.h"
#include "platform/base/CWinPath.h"
#include "platform/cdlg/CFileDialog.h"
#include "platform/ctl/CButton.h"
#include "platform/ctl/CEdit.h"
#include "platform/ctl/DataExchange.h"
#include "platform/r3d/Clump.h"
#include "platform/r3d/Light.h"
#include "platform/r3d/Scene.h"
#include "platform/r3d/Texture.h"
#include "platform/win/MessageBoxes.h"
#include "resources/Objects3DPictures.h"
#include "resources/Objects3DTemplates.h"
#include "resources/StringTable.h"
#include "ui/CFileDialogWithPreview.h"
#include "ui/DataFolderFileDialog.h"
#include "view3d/C3D.h"
#include "view3d/TextureMask.h"

IMPLEMENT_DYNAMIC(C3DPropertyDialog, CObject3DDialog)

BEGIN_MESSAGE_MAP(C3DPropertyDialog, CObject3DDialog)
ON_BN_CLICKED(IDC_3D_MODEL_BROWSE, OnBrowseModel)
ON_BN_CLICKED(IDC_3D_TEXTURE_BROWSE, OnBrowseTexture)
ON_BN_CLICKED(IDC_3D_FORWARD, OnForward)
ON_BN_CLICKED(IDC_3D_BACKWARD, OnBackward)
ON_BN_CLICKED(IDC_3D_PREVIEW_SPIN, OnPreview)
ON_BN_CLICKED(IDC_3D_ADJUST, OnAdjustOrientation)
ON_BN_CLICKED(IDC_3D_RESTORE, OnRestoreObject)
ON_EN_KILLFOCUS(IDC_3D_TILT, OnOrientationChanged)
ON_EN_KILLFOCUS(IDC_3D_PAN, OnOrientationChanged)
ON_EN_KILLFOCUS(IDC_3D_REVOLVE, OnOrientationChanged)
ON_EN_KILLFOCUS(IDC_3D_HEIGHT, OnKillFocusHeight)
END_MESSAGE_MAP()

namespace {

// Turns radians, as asin and atan2 give them, into degrees.
constexpr double kDegrees = 180.0 / 3.1415926535;
// The turns, in degrees, that the kept orientation gives back as they were typed: a tilt past
// upright, or a turn of more than half a turn either way, comes back as another set of angles.
constexpr FieldRange kTiltRange{-90.0, 90.0};
constexpr FieldRange kTurnRange{-180.0, 180.0};
// Half the last shown digit: angles closer than this show alike.
constexpr double kShownDegree = 0.005;
constexpr const char* kRangePattern = "Please enter a number between %s and %s";
constexpr const char* kKeptTurnMessage =
    "At a tilt of 90 or -90, pan and revolve turn about one axis: the fields now show the turn as it is "
    "kept.";
constexpr const char* kBitmapFilter = "Bitmap Files (*.bmp)|*.bmp||";

// Degrees with two places; a turn that rounds to nothing shows as 0.00, never -0.00.
CFieldFormat Degrees() {
    return CFieldFormat::Hundredths();
}

}  // namespace

C3DPropertyDialog::C3DPropertyDialog(CWnd* parent) : CObject3DDialog(Object3DPropertiesTemplate(), parent) {
    m_pScene = std::make_unique<r3d::Scene>();
    // The light shines along (1, -1, -1) at full brightness.
    m_pLight = m_pScene->AddLight(std::make_unique<r3d::Light>(r3d::Vec3{1.0f, -1.0f, -1.0f}, 1.0f));
    m_preview.Attach(m_pScene.get(), m_pLight);
    // The turn listener keeps the angle fields following the preview while the user turns it with
    // the mouse.
    m_preview.SetTurnListener([this] { ShowOrientation(); });
}

C3DPropertyDialog::~C3DPropertyDialog() {
    // The model is let go in the body, so it goes before the scene it was added to is destroyed
    // with the members.
    m_pModel.reset();
    if (m_pCopy != nullptr) {
        // The copy is owned here: its data is released before it is deleted.
        m_pCopy->ReleaseData();
        delete m_pCopy;
    }
}

void C3DPropertyDialog::SetObject(C3D* object, BOOL multiple, const CPose* pose) {
    // The dialog works on a clone, so a cancelled dialog leaves the shape untouched; an object
    // whose clone is no C3D leaves m_pCopy null, and OnInitDialog then loads nothing.
    m_pCopy = object != nullptr ? dynamic_cast<C3D*>(object->Clone()) : nullptr;
    m_bNoClickPose = pose == nullptr ? 1 : 0;
    // Apply mode is 1 only when a pose comes together with several shapes; otherwise it is 0.
    m_nApplyMode = pose != nullptr && multiple ? 1 : 0;
    CToolHost* host = object != nullptr && object->m_pTool != nullptr ? object->m_pTool->m_pHost : nullptr;
    // The host's unit index sets how lengths show; a shape without a tool or host falls back to
    // kDefaultUnitIndex.
    m_nUnit = host != nullptr ? host->GetUnitIndex() : kDefaultUnitIndex;
}

BOOL C3DPropertyDialog::GetResult(C3D*& result, int& mode) {
    // Without a copy, mode -1 and FALSE tell the caller there is nothing to apply.
    if (m_pCopy == nullptr) {
        mode = -1;
        return FALSE;
    }
    // The preview's turn is taken last, so a turn made by mouse after the fields were read still
    // counts.
    TakeOrientationFromPreview();
    m_pCopy->SetOrientation(m_orientation);
    result = dynamic_cast<C3D*>(m_pCopy->Clone());
    mode = m_nApplyMode;
    return result != nullptr;
}

void C3DPropertyDialog::TakeOrientationFromPreview() {
    // The preview only shifts the model after turning it: the turn is the matrix without its shift.
    if (m_pModel == nullptr)
        return;
    m_orientation = m_pModel->LocalMatrix();
    m_orientation.SetRow(3, {0.0f, 0.0f, 0.0f});
}

// ---- Euler angles ----

// Turned about y by pan, then x by tilt, then z by revolve (points as rows):
// row 1 is (-cos t sin r, cos t cos r, sin t), column 2 of rows 0 and 2 is (-sin p cos t, cos p cos t).
void C3DPropertyDialog::EulerAngles(const r3d::Matrix& m, double& tilt, double& pan, double& revolve) {
    // The sine of the tilt is clamped, since a rounded matrix entry just past ±1 would make asin
    // give NaN.
    const double sinTilt = std::clamp(static_cast<double>(m.m[1][2]), -1.0, 1.0);
    tilt = std::asin(sinTilt);
    // Near upright (|sin t| at least 0.9999995, a tilt within about 0.06 degrees of ±90) cos t is
    // too small to tell pan from revolve; revolve is then taken as 0 and pan carries the whole
    // turn about the one shared axis.
    if (std::fabs(sinTilt) < 0.9999995) {
        revolve = std::atan2(-m.m[1][0], m.m[1][1]);
        pan = std::atan2(-m.m[0][2], m.m[2][2]);
    } else {
        revolve = 0.0;
        pan = std::atan2(m.m[2][0], m.m[0][0]);
    }
    // All three leave in degrees, the unit the fields show and FromEulerAngles takes back.
    tilt *= kDegrees;
    pan *= kDegrees;
    revolve *= kDegrees;
}

// Builds the turn in the order EulerAngles undoes: pan about y, then tilt about x, then revolve
// about z, each combined after the one before. The angles come in as the degrees EulerAngles gives
// out.
r3d::Matrix C3DPropertyDialog::FromEulerAngles(double tilt, double pan, double revolve) {
    r3d::Matrix m = r3d::Matrix::Rotation({0.0f, 1.0f, 0.0f}, static_cast<float>(pan));
    m.Rotate({1.0f, 0.0f, 0.0f}, static_cast<float>(tilt), r3d::Combine::After);
    m.Rotate({0.0f, 0.0f, 1.0f}, static_cast<float>(revolve), r3d::Combine::After);
    return m;
}

// ---- Controls ----

void C3DPropertyDialog::DoDataExchange(CDataExchange* dx) {
    CObject3DDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_3D_PREVIEW, m_preview);
    DDX_PathText(dx, IDC_3D_MODEL_NAME, m_strModelFile);
    DDX_PathText(dx, IDC_3D_TEXTURE_NAME, m_strTexture);
    // Only the height's text is exchanged; TakeLength reads and checks it as a length at OK.
    DDX_Text(dx, IDC_3D_HEIGHT, m_height.m_text);
    // Each angle field is refused while its text is no number or lies outside its range. The
    // degrees read here are thrown away, since ApplyTypedOrientation applies the typed turn.
    for (auto [id, text, range] :
         {std::tuple{IDC_3D_TILT, &m_strTilt, kTiltRange}, std::tuple{IDC_3D_PAN, &m_strPan, kTurnRange},
          std::tuple{IDC_3D_REVOLVE, &m_strRevolve, kTurnRange}}) {
        double degrees = 0.0;
        DDX_Text(dx, id, *text);
        CTypedField::Refuse(dx, *text, Degrees(), range, Degrees().RangeText(kRangePattern, range), degrees);
    }
    DDX_Check(dx, IDC_3D_EXCLUDE, m_bExclude);
}

BOOL C3DPropertyDialog::OnInitDialog() {
    if (m_pCopy != nullptr) {
        ShowCatalogue(*m_pCopy);
        m_bExclude = m_pCopy->m_bExcludeFromConforming;
        m_strModelFile = m_pCopy->m_strModelFile;
        m_strTexture = m_pCopy->m_strTexture;
        m_bShowOn2DPlan = m_pCopy->m_bShowOn2DPlan;
        LoadLength(m_elevation, m_pCopy->m_fElevation);
        LoadLength(m_height, m_pCopy->m_fHeight);
        m_bHideBox = m_pCopy->m_bShowBoxWhenGrouped ? 0 : 1;
        m_orientation = m_pCopy->GetOrientation();
    }
    // The fields and the last shown angles start from the copy's kept orientation.
    EulerAngles(m_orientation, m_fLastTilt, m_fLastPan, m_fLastRevolve);
    m_strTilt = Degrees().Show(m_fLastTilt);
    m_strPan = Degrees().Show(m_fLastPan);
    m_strRevolve = Degrees().Show(m_fLastRevolve);
    const BOOL result = CObject3DDialog::OnInitDialog();
    FillChoices();
    static_cast<CButton*>(GetDlgItem(IDC_3D_FORWARD))->SetIcon(Objects3DPicture(IDI_PREVIEW_FORWARD));
    static_cast<CButton*>(GetDlgItem(IDC_3D_BACKWARD))->SetIcon(Objects3DPicture(IDI_PREVIEW_BACKWARD));
    // The camera must exist before BuildPreviewModel frames the model; no height is proposed here,
    // so the kept height stays.
    m_preview.CreateCamera();
    BuildPreviewModel(true, false);
    m_preview.SetSpin(true);
    m_preview.Redraw();
    OnApplyMode();
    return result;
}

void C3DPropertyDialog::EnableCatalogue(BOOL editable) {
    CObject3DDialog::EnableCatalogue(editable);
    // The height goes read-only along with the catalogue fields.
    GetDlgItem(IDC_3D_HEIGHT_LABEL)->EnableWindow(editable);
    static_cast<CEdit*>(GetDlgItem(IDC_3D_HEIGHT))->SetReadOnly(!editable);
}

// ---- Preview model ----

void C3DPropertyDialog::BuildPreviewModel(bool applyTexture, bool proposeHeight) {
    // Without a model file nothing is loaded, and any earlier preview model stays.
    if (m_strModelFile.IsEmpty())
        return;
    m_pModel.reset();
    CString name = m_strModelFile;
    m_pModel = LoadModelFile(name);
    // A file that cannot be loaded is dropped: its name is cleared from the member and the field,
    // and m_pModel stays null, so later turns and textures do nothing.
    if (m_pModel == nullptr) {
        AfxMessageBox(CStringTable::Text(IDS_COULD_NOT_CREATE_CLUMP) + " " + CWinPath::Native(m_strModelFile),
                      MB_OK | MB_ICONEXCLAMATION);
        m_strModelFile.Empty();
        SetDlgItemText(IDC_3D_MODEL_NAME, "");
        return;
    }
    m_pModel->SetTag(C3D::kModelTag);
    if (applyTexture)
        ApplyPreviewTexture();
    r3d::Box bounds = m_pModel->Bounds();
    // The proposed height keeps the model's proportions: the box's diagonal from point 1 to point
    // 3, times the model's height over its ground diagonal. A box diagonal of 1000 and a model 3
    // by 4 across and 2 high give 1000 × 2 / 5 = 400; a model with no ground extent proposes 0.
    if (proposeHeight && m_pCopy != nullptr && m_pCopy->m_points.GetSize() >= 4) {
        const CDoublePoint &a = m_pCopy->m_points[1], &b = m_pCopy->m_points[3];
        const double ground = std::hypot(bounds.max.x - bounds.min.x, bounds.max.z - bounds.min.z);
        const double proposed =
            ground > 0.0 ? std::hypot(a.x - b.x, a.y - b.y) * (bounds.max.y - bounds.min.y) / ground : 0.0;
        // A proposal is judged at OK as if typed.
        m_height.m_text = FormatLength(proposed);
        SetDlgItemText(IDC_3D_HEIGHT, m_height.m_text);
    }
    // The model joins the scene before it is turned and moved, and it is framed from its bounds as
    // turned.
    m_pScene->Add(*m_pModel);
    m_pModel->Orient(m_orientation, r3d::Combine::Replace);
    const r3d::Vec3 position = m_pModel->Position();
    m_pModel->Transform(r3d::Matrix::Translation(-position), r3d::Combine::Replace);
    bounds = m_pModel->Bounds();
    const r3d::Vec3 extent = bounds.max - bounds.min;
    const float largest = std::max({extent.x, extent.y, extent.z});
    // The frame size lies halfway between the largest extent and the mean one: extents 2, 1 and 3
    // give (3 + 2) / 2 = 2.5, so FrameModel gets 6.5 about the bounds' centre.
    const float size = (largest + (extent.x + extent.y + extent.z) / 3.0f) * 0.5f;
    m_preview.SetModel(m_pModel.get());
    m_preview.FrameModel(size * 2.6f, bounds.Centre());
}

bool C3DPropertyDialog::ApplyPreviewTexture() {
    // False when there is no model, no texture name, or the file fails to load. The mask is laid
    // on the texture before the model takes it.
    if (m_pModel == nullptr || m_strTexture.IsEmpty())
        return false;
    CString name = m_strTexture;
    std::shared_ptr<r3d::Texture> texture = LoadTextureFile(name);
    if (texture == nullptr)
        return false;
    ApplyTextureMask(name, *texture);
    m_pModel->SetTexture(texture);
    return true;
}

void C3DPropertyDialog::ShowOrientation() {
    double tilt = 0.0, pan = 0.0, revolve = 0.0;
    // Without a model the fields show 0.00 for all three angles.
    if (m_pModel != nullptr) {
        TakeOrientationFromPreview();
        EulerAngles(m_orientation, tilt, pan, revolve);
    }
    ShowAngles(tilt, pan, revolve);
}

void C3DPropertyDialog::ShowAngles(double tilt, double pan, double revolve) {
    m_strTilt = Degrees().Show(tilt);
    m_strPan = Degrees().Show(pan);
    m_strRevolve = Degrees().Show(revolve);
    // The last angles are read back from the shown texts, so they hold the rounded values the
    // fields show: a tilt of 12.3456 shows as 12.35 and is kept as 12.35. ApplyTypedOrientation
    // compares typed values with these, so leaving a field unchanged turns nothing.
    Degrees().Read(m_strTilt, m_fLastTilt);
    Degrees().Read(m_strPan, m_fLastPan);
    Degrees().Read(m_strRevolve, m_fLastRevolve);
    ShowAngleText(IDC_3D_TILT, m_strTilt);
    ShowAngleText(IDC_3D_PAN, m_strPan);
    ShowAngleText(IDC_3D_REVOLVE, m_strRevolve);
}

// A field that shows its text already keeps its selection, so that what is typed into the
// field just tabbed to replaces its text.
void C3DPropertyDialog::ShowAngleText(int id, const CString& text) {
    CString shown;
    GetDlgItemText(id, shown);
    if (shown == text)
        return;
    SetDlgItemText(id, text);
    if (CWnd::GetFocus() == GetDlgItem(id))
        static_cast<CEdit*>(GetDlgItem(id))->SetSel(0, -1);
}

void C3DPropertyDialog::OnOrientationChanged() {
    ApplyTypedOrientation();
}

// False only when the turn could not be kept as typed. True, with nothing changed, when a field is
// no angle in its range or when all three angles equal the last shown ones.
bool C3DPropertyDialog::ApplyTypedOrientation() {
    CString tiltText, panText, revolveText;
    GetDlgItemText(IDC_3D_TILT, tiltText);
    GetDlgItemText(IDC_3D_PAN, panText);
    GetDlgItemText(IDC_3D_REVOLVE, revolveText);
    // A text that is no angle in the range (yet) leaves the model as it is turned; OK refuses it.
    double tilt = 0.0, pan = 0.0, revolve = 0.0;
    const CFieldFormat degrees = Degrees();
    if (!degrees.ReadInRange(tiltText, kTiltRange, tilt) || !degrees.ReadInRange(panText, kTurnRange, pan) ||
        !degrees.ReadInRange(revolveText, kTurnRange, revolve))
        return true;
    // Exact comparison holds because both sides come from reading the same texts in the same
    // format.
    if (tilt == m_fLastTilt && pan == m_fLastPan && revolve == m_fLastRevolve)
        return true;
    m_orientation = FromEulerAngles(tilt, pan, revolve);
    if (m_pModel != nullptr)
        m_pModel->Orient(m_orientation, r3d::Combine::Replace);
    // The fields show the angles the orientation keeps, which upright pan and revolve share.
    double keptTilt = 0.0, keptPan = 0.0, keptRevolve = 0.0;
    EulerAngles(m_orientation, keptTilt, keptPan, keptRevolve);
    ShowAngles(keptTilt, keptPan, keptRevolve);
    m_preview.Redraw();
    // This is false only when a kept angle drifts from the typed one by more than half a shown
    // hundredth, as at a tilt of ±90. There a typed tilt 90, pan 30, revolve 20 comes back with
    // revolve 0, so OnOK warns.
    return std::fabs(keptTilt - tilt) <= kShownDegree && std::fabs(keptPan - pan) <= kShownDegree &&
           std::fabs(keptRevolve - revolve) <= kShownDegree;
}

void C3DPropertyDialog::OnPreview() {
    m_preview.SetSpin(true);
}

void C3DPropertyDialog::OnAdjustOrientation() {
    // Stopping the spin leaves the model as it turned, and the fields then show that turn.
    m_preview.SetSpin(false);
    ShowOrientation();
}

void C3DPropertyDialog::OnRestoreObject() {
    m_pModel.reset();
    // The turn goes back to the identity matrix. The model is rebuilt from its file with its
    // texture, but no height is proposed.
    m_orientation = r3d::Matrix();
    BuildPreviewModel(true, false);
    ShowOrientation();
    m_preview.Redraw();
}

void C3DPropertyDialog::OnForward() {
    m_preview.MoveCloser();
}

void C3DPropertyDialog::OnBackward() {
    m_preview.MoveAway();
}

void C3DPropertyDialog::OnKillFocusHeight() {
    Reformat(m_height, IDC_3D_HEIGHT);
}

// ---- Files ----

void C3DPropertyDialog::OnBrowseModel() {
    // Without a model the list shows every kind of model, not only the first type's.
    CFileDialog dialog(TRUE, "3ds", m_strModelFile, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kModelFileFilter,
                       this);
    // Cancel leaves the model, the texture and the turn as they were.
    if (RunFileDialogIn(dialog, CDataFolders::Scripts, m_strModelFile) != IDOK)
        return;
    SetDlgItemText(IDC_3D_MODEL_NAME, CWinPath::Native(m_strModelFile));
    m_pModel.reset();
    // A new model drops the texture and the turn, and gets a height proposed from the box.
    m_strTexture.Empty();
    SetDlgItemText(IDC_3D_TEXTURE_NAME, "");
    m_orientation = r3d::Matrix();
    BuildPreviewModel(true, true);
    ShowOrientation();
    m_preview.Redraw();
}

void C3DPropertyDialog::OnBrowseTexture() {
    // Without a texture the dialog opens on *.bmp, so it lists bitmaps.
    CFileDialogWithPreview dialog(TRUE, "bmp", m_strTexture.IsEmpty() ? "*.bmp" : m_strTexture.c_str(),
                                  OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kBitmapFilter, this);
    if (RunFileDialogIn(dialog, CDataFolders::Textures, m_strTexture) != IDOK)
        return;
    SetDlgItemText(IDC_3D_TEXTURE_NAME, CWinPath::Native(m_strTexture));
    // The preview redraws only when a model took the texture.
    if (ApplyPreviewTexture())
        m_preview.Redraw();
}

// ---- OK ----

void C3DPropertyDialog::OnOK() {
    // UpdateData checks the angle fields against their ranges first. A dialog without a copy does
    // nothing on OK.
    if (!UpdateData(TRUE) || m_pCopy == nullptr)
        return;
    // At a tilt of ±90 the turn is kept with other pan and revolve values than those typed. The
    // fields already show the kept values and the dialog stays open. A second OK passes, since the
    // shown angles now equal the last ones.
    if (!ApplyTypedOrientation()) {
        MessageBox(kKeptTurnMessage, "Corvane", MB_OK | MB_ICONINFORMATION);
        GotoDlgCtrl(GetDlgItem(IDC_3D_PAN));
        return;
    }
    // The elevation gets -kLargestLength as its lower bound and the height gets 0; a refused
    // length keeps the dialog open.
    if (!TakeLength(m_elevation, -kLargestLength, IDC_3D_ELEVATION, m_pCopy->m_fElevation) ||
        !TakeLength(m_height, 0.0, IDC_3D_HEIGHT, m_pCopy->m_fHeight))
        return;
    if (!TakeCatalogue(*m_pCopy))
        return;
    TakeSwitches(*m_pCopy, m_pCopy->m_bShowOn2DPlan, m_pCopy->m_bShowBoxWhenGrouped);
    m_pCopy->m_bExcludeFromConforming = m_bExclude;
    // The file names and the exclude switch are written only after every check has passed.
    m_pCopy->m_strModelFile = m_strModelFile;
    m_pCopy->m_strTexture = m_strTexture;
    EndDialog(IDOK);
}
