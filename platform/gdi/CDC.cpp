/*
 * Implements a device context's setup, device capabilities, print calls, mapping modes, and the
 * selection, saving and restoring of its drawing state. A DC gets its surface from AttachSurface,
 * from the bitmap selected into a memory DC (CreateCompatibleDC, then SelectObject), or from the
 * page of a PrintJob made by CreatePrinterDC. All attributes live in the State that m_state owns,
 * so SaveDC and RestoreDC copy it whole. The print calls answer 1, or the job id for StartDoc, on
 * success and -1 on failure.
 */
#include "platform/gdi/CDC.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/CDCState.h"
#include "platform/gdi/PrintJob.h"
#include "platform/gdi/RasterOps.h"

IMPLEMENT_DYNAMIC(CDC, CObject)

namespace {
// Capabilities reported by a DC that is not a printer.
constexpr int kScreenDpi = 96;
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 1024;
// A DC holds at most one job, so StartDoc always answers this id on success.
constexpr int kJobId = 1;
constexpr int kSpError = -1;

// Rounds half up: 5/2 gives 3, and -5/2 gives -2.
long long RoundDiv(long long numerator, long long denominator) {
    const double q = static_cast<double>(numerator) / static_cast<double>(denominator);
    return static_cast<long long>(std::floor(q + 0.5));
}

// pixels * 25.4 / dpi, rounded; 1280 pixels at 96 dpi gives 338.67, so 339 mm.
int MillimetresOf(int pixels, int dpi) {
    return static_cast<int>(RoundDiv(pixels * 254LL, dpi * 10LL));
}
}  // namespace

bool CDC::Brush::HatchBitAt(int x, int y) const {
    return HatchBit(hatch, x, y);
}

// Selecting the stock pen, brush and font means the current objects are set from the start.
CDC::CDC() : m_state(std::make_unique<State>()) {
    m_state->font = CFont::DefaultLogFont();
    SelectStockObject(BLACK_PEN);
    SelectStockObject(WHITE_BRUSH);
    SelectStockObject(SYSTEM_FONT);
}

CDC::~CDC() = default;

BOOL CDC::CreateCompatibleDC(CDC* dc) {
    // A DC that already has a surface cannot become a memory DC.
    if (m_surface)
        return FALSE;
    m_memoryDC = true;
    m_dpi = dc ? dc->m_dpi : kScreenDpi;
    // The 1x1 bitmap gives the DC a surface until the caller selects its own bitmap.
    m_defaultBitmap.CreateBitmap(1, 1, 1, 1, nullptr);
    SelectObject(&m_defaultBitmap);
    m_hDC = m_hAttribDC = this;
    return TRUE;
}

void CDC::AttachSurface(std::shared_ptr<PixelSurface> surface, CPoint origin, const CRect& clip) {
    m_surface = std::move(surface);
    m_origin = origin;
    m_surfaceClip = clip;
    m_hDC = m_hAttribDC = this;
}

BOOL CDC::CreatePrinterDC(const CString& pdfPath, int dpi, int paperWidth, int paperHeight,
                          const CRect& margins, int copies) {
    // Margins must be non-negative and leave a positive width and height; 0LL + widens the sums so
    // large margins cannot overflow int.
    const bool marginsFit = margins.left >= 0 && margins.top >= 0 && margins.right >= 0 &&
                            margins.bottom >= 0 && 0LL + margins.left + margins.right < paperWidth &&
                            0LL + margins.top + margins.bottom < paperHeight;
    if (m_surface || dpi <= 0 || paperWidth <= 0 || paperHeight <= 0 || !marginsFit)
        return FALSE;
    auto job = std::make_unique<PrintJob>(pdfPath, dpi, CSize(paperWidth, paperHeight), margins, copies);
    // The job can still find no printable pixels once the sizes are converted at this dpi.
    if (!job->HasPrintableArea())
        return FALSE;
    m_printJob = std::move(job);
    m_dpi = dpi;
    // The printable area in tenths of a millimetre: A4 (2100 wide) with 50 on the left and right
    // leaves 2000.
    m_paper = CSize(paperWidth - margins.left - margins.right, paperHeight - margins.top - margins.bottom);
    AttachSurface(m_printJob->Page(), CPoint(), CRect(CPoint(), m_printJob->PagePixels()));
    return TRUE;
}

BOOL CDC::DeleteDC() {
    if (!m_surface)
        return FALSE;
    // A job started but never ended is aborted before it is destroyed.
    if (m_printJob && m_printJob->IsStarted())
        AbortDoc();
    m_printJob.reset();
    m_surface.reset();
    // Saved states are dropped along with the surface.
    m_saved.clear();
    m_hDC = m_hAttribDC = nullptr;
    return TRUE;
}

int CDC::GetDeviceCaps(int index) const {
    const bool printer = m_printJob != nullptr;
    // A printer reports the printable page in pixels; any other DC reports the fixed 1280x1024
    // screen.
    const int width = printer ? m_printJob->PagePixels().cx : kScreenWidth;
    const int height = printer ? m_printJob->PagePixels().cy : kScreenHeight;
    switch (index) {
        case LOGPIXELSX:
        case LOGPIXELSY:
            return m_dpi;
        case HORZRES:
            return width;
        case VERTRES:
            return height;
        case PHYSICALWIDTH:
            return printer ? m_printJob->SheetPixels().cx : width;
        case PHYSICALHEIGHT:
            return printer ? m_printJob->SheetPixels().cy : height;
        case HORZSIZE:
            // A printer's size in millimetres comes from the printable area and is truncated, so
            // 2000 tenths gives 200 mm.
            return printer ? m_paper.cx / 10 : MillimetresOf(width, m_dpi);
        case VERTSIZE:
            return printer ? m_paper.cy / 10 : MillimetresOf(height, m_dpi);
        case PHYSICALOFFSETX:
            return printer ? m_printJob->OffsetPixels().x : 0;
        case PHYSICALOFFSETY:
            return printer ? m_printJob->OffsetPixels().y : 0;
        case BITSPIXEL:
            return 32;
        case PLANES:
            return 1;
        case NUMCOLORS:
            return -1;
        case SIZEPALETTE:
        case RASTERCAPS:
            return 0;
        case TECHNOLOGY:
            return printer ? DT_RASPRINTER : DT_RASDISPLAY;
        default:
            // Indices not handled here answer 0.
            return 0;
    }
}

bool CDC::IsMonochrome() const {
    // Only a memory DC with a monochrome bitmap selected is monochrome.
    return m_memoryDC && m_state->bitmapMonochrome;
}

BOOL CDC::WritePng(const CString& path) const {
    if (!m_surface)
        return FALSE;
    // Only the drawing limit is written; an empty limit writes nothing and fails.
    const CRect limit = DrawingLimit();
    if (limit.IsRectEmpty())
        return FALSE;
    m_surface->PullFromDibSection();
    PixelSurface copy(limit.Width(), limit.Height());
    for (int y = 0; y < limit.Height(); ++y)
        for (int x = 0; x < limit.Width(); ++x)
            copy.Set(x, y, m_surface->At(limit.left + x + m_origin.x, limit.top + y + m_origin.y));
    return copy.WritePng(path) ? TRUE : FALSE;
}

// --- Printing ------------------------------------------------------------------------------

int CDC::StartDoc(const DOCINFO* docInfo) {
    // Only a printer DC whose job has not started yet can start a document.
    if (!m_printJob || m_printJob->IsStarted())
        return kSpError;
    // A null or empty lpszOutput becomes an empty string, so only a non-empty name reaches the job
    // as another file.
    const bool namesOutput = docInfo && docInfo->lpszOutput && *docInfo->lpszOutput;
    const CString output = namesOutput ? CString(docInfo->lpszOutput) : CString();
    return m_printJob->Start(output, docInfo ? docInfo->lpszDocName : nullptr) ? kJobId : kSpError;
}

int CDC::StartDoc(LPCTSTR docName) {
    // Only the size and the document name are set; no other output file is named.
    const DOCINFO info{sizeof(DOCINFO), docName, nullptr, nullptr, 0};
    return StartDoc(&info);
}

int CDC::StartPage() {
    // A DC that is not a printer answers -1 to every page and document call.
    return m_printJob && m_printJob->StartPage() ? 1 : kSpError;
}

int CDC::EndPage() {
    return m_printJob && m_printJob->EndPage() ? 1 : kSpError;
}

int CDC::EndDoc() {
    return m_printJob && m_printJob->Finish() ? 1 : kSpError;
}

int CDC::AbortDoc() {
    return m_printJob && m_printJob->Abort() ? 1 : kSpError;
}

// --- Mapping -------------------------------------------------------------------------------

void CDC::SetFixedScale(int mapMode) {
    // MM_LOMETRIC's 254 units per inch is the default, and MM_ISOTROPIC also starts from it.
    int unitsPerInch = 254;
    switch (mapMode) {
        case MM_HIMETRIC:
            unitsPerInch = 2540;
            break;
        case MM_LOENGLISH:
            unitsPerInch = 100;
            break;
        case MM_HIENGLISH:
            unitsPerInch = 1000;
            break;
        case MM_TWIPS:
            unitsPerInch = 1440;
            break;
        default:
            break;
    }
    m_state->windowExt = CSize(unitsPerInch, unitsPerInch);
    // The negative viewport y makes logical y grow upward. Under MM_LOENGLISH at 300 dpi the
    // extents are 100 and (300, -300), so 100 logical units map to 300 pixels.
    m_state->viewportExt = CSize(m_dpi, -m_dpi);
}

int CDC::SetMapMode(int mapMode) {
    // A mode out of range changes nothing and answers 0.
    if (mapMode < MM_TEXT || mapMode > MM_ANISOTROPIC)
        return 0;
    const int previous = m_state->mapMode;
    m_state->mapMode = mapMode;
    if (mapMode == MM_TEXT) {
        m_state->windowExt = m_state->viewportExt = CSize(1, 1);
    } else if (mapMode == MM_ISOTROPIC) {
        SetFixedScale(MM_LOMETRIC);
    } else if (mapMode != MM_ANISOTROPIC) {
        SetFixedScale(mapMode);
    }
    return previous;
}

int CDC::GetMapMode() const {
    return m_state->mapMode;
}

CPoint CDC::SetWindowOrg(int x, int y) {
    const CPoint previous = m_state->windowOrg;
    m_state->windowOrg = CPoint(x, y);
    return previous;
}

CPoint CDC::OffsetWindowOrg(int dx, int dy) {
    return SetWindowOrg(m_state->windowOrg.x + dx, m_state->windowOrg.y + dy);
}

CPoint CDC::GetWindowOrg() const {
    return m_state->windowOrg;
}

CPoint CDC::SetViewportOrg(int x, int y) {
    const CPoint previous = m_state->viewportOrg;
    m_state->viewportOrg = CPoint(x, y);
    return previous;
}

CPoint CDC::OffsetViewportOrg(int dx, int dy) {
    return SetViewportOrg(m_state->viewportOrg.x + dx, m_state->viewportOrg.y + dy);
}

CPoint CDC::GetViewportOrg() const {
    return m_state->viewportOrg;
}

CSize CDC::SetWindowExt(int cx, int cy) {
    const CSize previous = m_state->windowExt;
    // Extents change only in the two scalable modes; otherwise the call is ignored but still
    // answers the old extent.
    if (m_state->mapMode != MM_ISOTROPIC && m_state->mapMode != MM_ANISOTROPIC)
        return previous;
    // Zero extents are refused, since the mapping divides by them.
    if (cx == 0 || cy == 0)
        return previous;
    m_state->windowExt = CSize(cx, cy);
    AdjustIsotropic();
    return previous;
}

CSize CDC::GetWindowExt() const {
    return m_state->windowExt;
}

CSize CDC::SetViewportExt(int cx, int cy) {
    const CSize previous = m_state->viewportExt;
    if (m_state->mapMode != MM_ISOTROPIC && m_state->mapMode != MM_ANISOTROPIC)
        return previous;
    if (cx == 0 || cy == 0)
        return previous;
    m_state->viewportExt = CSize(cx, cy);
    AdjustIsotropic();
    return previous;
}

CSize CDC::GetViewportExt() const {
    return m_state->viewportExt;
}

// Equal units on both axes: the viewport extent of the axis that would scale more shrinks.
void CDC::AdjustIsotropic() {
    if (m_state->mapMode != MM_ISOTROPIC)
        return;
    CSize& we = m_state->windowExt;
    CSize& ve = m_state->viewportExt;
    const long long wx = std::llabs(we.cx), wy = std::llabs(we.cy);
    const long long vx = std::llabs(ve.cx), vy = std::llabs(ve.cy);
    // Window 1000x1000 with viewport 500x200: 500*1000 > 200*1000, so cx becomes
    // RoundDiv(200*1000, 1000) = 200, keeping its sign so the axis direction survives.
    if (vx * wy > vy * wx) {
        const long long adjusted = RoundDiv(vy * wx, wy);
        ve.cx = static_cast<LONG>(ve.cx < 0 ? -adjusted : adjusted);
    } else {
        const long long adjusted = RoundDiv(vx * wy, wx);
        ve.cy = static_cast<LONG>(ve.cy < 0 ? -adjusted : adjusted);
    }
}

DeviceMapping CDC::Mapping() const {
    const State& s = *m_state;
    return DeviceMapping(s.windowOrg, s.windowExt, s.viewportOrg, s.viewportExt);
}

double CDC::DeviceX(double x) const {
    return Mapping().X(x);
}

double CDC::DeviceY(double y) const {
    return Mapping().Y(y);
}

CPoint CDC::ToDevice(int x, int y) const {
    return Mapping()(x, y);
}

CRect CDC::DeviceRect(int x1, int y1, int x2, int y2) const {
    CRect r(ToDevice(x1, y1), ToDevice(x2, y2));
    r.NormalizeRect();
    return r;
}

void CDC::LPtoDP(POINT* points, int count) const {
    const DeviceMapping mapping = Mapping();
    for (int i = 0; points && i < count; ++i) points[i] = mapping(points[i]);
}

void CDC::LPtoDP(SIZE* size) const {
    const State& s = *m_state;
    // Sizes are scaled by the extents only; the origins play no part.
    size->cx = DeviceMapping::Round(static_cast<double>(size->cx) * s.viewportExt.cx / s.windowExt.cx);
    size->cy = DeviceMapping::Round(static_cast<double>(size->cy) * s.viewportExt.cy / s.windowExt.cy);
}

void CDC::DPtoLP(POINT* points, int count) const {
    const State& s = *m_state;
    for (int i = 0; points && i < count; ++i) {
        // The mapping inverted and worked in double: the viewport origin is subtracted, the value
        // is scaled back and the window origin is added, with one rounding at the end.
        points[i].x = DeviceMapping::Round((static_cast<double>(points[i].x) - s.viewportOrg.x) *
                                               s.windowExt.cx / s.viewportExt.cx +
                                           s.windowOrg.x);
        points[i].y = DeviceMapping::Round((static_cast<double>(points[i].y) - s.viewportOrg.y) *
                                               s.windowExt.cy / s.viewportExt.cy +
                                           s.windowOrg.y);
    }
}

void CDC::DPtoLP(SIZE* size) const {
    const State& s = *m_state;
    size->cx = DeviceMapping::Round(static_cast<double>(size->cx) * s.windowExt.cx / s.viewportExt.cx);
    size->cy = DeviceMapping::Round(static_cast<double>(size->cy) * s.windowExt.cy / s.viewportExt.cy);
}

// --- Objects and attributes ----------------------------------------------------------------

CPen* CDC::SelectObject(CPen* pen) {
    // An object without a handle is refused with null, and the state stays as it was.
    if (!pen || !pen->GetSafeHandle())
        return nullptr;
    CPen* previous = m_state->penObject;
    // The logical pen is copied into the state; the pointer is kept for GetCurrentPen and for
    // returning to the caller.
    m_state->pen = pen->LogPen();
    m_state->penObject = pen;
    return previous;
}

CBrush* CDC::SelectObject(CBrush* brush) {
    if (!brush || !brush->GetSafeHandle())
        return nullptr;
    CBrush* previous = m_state->brushObject;
    m_state->brush = brush->LogBrush();
    m_state->brushPattern = brush->Pattern();
    m_state->brushPatternMonochrome = brush->PatternIsMonochrome();
    m_state->brushObject = brush;
    return previous;
}

CFont* CDC::SelectObject(CFont* font) {
    if (!font || !font->GetSafeHandle())
        return nullptr;
    CFont* previous = m_state->fontObject;
    m_state->font = font->LogFont();
    m_state->fontObject = font;
    return previous;
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
    // Only a memory DC takes a bitmap.
    if (!m_memoryDC || !bitmap || !bitmap->GetSafeHandle())
        return nullptr;
    CBitmap* previous = m_state->bitmapObject;
    m_state->bitmapObject = bitmap;
    m_state->bitmapSurface = bitmap->Surface();
    m_state->bitmapMonochrome = bitmap->IsMonochrome();
    // The bitmap's surface becomes the DC's surface, with origin (0, 0) and the whole bitmap as
    // the clip.
    m_surface = m_state->bitmapSurface;
    m_origin = CPoint();
    m_surfaceClip = CRect(0, 0, m_surface->Width(), m_surface->Height());
    return previous;
}

int CDC::SelectObject(CRgn* region) {
    return SelectClipRgn(region);
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
    // Dispatches on the object's dynamic type; a type not listed here gives null.
    if (auto* pen = dynamic_cast<CPen*>(object))
        return SelectObject(pen);
    if (auto* brush = dynamic_cast<CBrush*>(object))
        return SelectObject(brush);
    if (auto* font = dynamic_cast<CFont*>(object))
        return SelectObject(font);
    if (auto* bitmap = dynamic_cast<CBitmap*>(object))
        return SelectObject(bitmap);
    if (auto* palette = dynamic_cast<CPalette*>(object))
        return SelectPalette(palette, FALSE);
    return nullptr;
}

CGdiObject* CDC::SelectStockObject(int index) {
    return SelectObject(StockObject(index));
}

CPalette* CDC::SelectPalette(CPalette* palette, BOOL) {
    CPalette* previous = m_state->paletteObject;
    // With no palette selected yet, the stock default palette is answered, so the previous palette
    // is never null.
    if (!previous)
        previous = static_cast<CPalette*>(StockObject(DEFAULT_PALETTE));
    m_state->paletteObject = palette;
    return previous;
}

CPen* CDC::GetCurrentPen() const {
    return m_state->penObject;
}
CBrush* CDC::GetCurrentBrush() const {
    return m_state->brushObject;
}
CFont* CDC::GetCurrentFont() const {
    return m_state->fontObject;
}
CBitmap* CDC::GetCurrentBitmap() const {
    return m_state->bitmapObject;
}

int CDC::SetBkMode(int mode) {
    const int previous = m_state->bkMode;
    // Modes other than these two are ignored, and the old mode is still answered.
    if (mode == TRANSPARENT || mode == OPAQUE)
        m_state->bkMode = mode;
    return previous;
}
int CDC::GetBkMode() const {
    return m_state->bkMode;
}

COLORREF CDC::SetBkColor(COLORREF color) {
    const COLORREF previous = m_state->bkColor;
    // The top byte is masked off, so only the red, green and blue bytes are kept.
    m_state->bkColor = color & 0xFFFFFF;
    return previous;
}
COLORREF CDC::GetBkColor() const {
    return m_state->bkColor;
}

COLORREF CDC::SetTextColor(COLORREF color) {
    const COLORREF previous = m_state->textColor;
    m_state->textColor = color & 0xFFFFFF;
    return previous;
}
COLORREF CDC::GetTextColor() const {
    return m_state->textColor;
}

UINT CDC::SetTextAlign(UINT flags) {
    const UINT previous = m_state->textAlign;
    m_state->textAlign = flags;
    return previous;
}
UINT CDC::GetTextAlign() const {
    return m_state->textAlign;
}

int CDC::SetROP2(int mode) {
    const int previous = m_state->rop2;
    // Modes outside R2_BLACK..R2_WHITE are ignored.
    if (mode >= R2_BLACK && mode <= R2_WHITE)
        m_state->rop2 = mode;
    return previous;
}
int CDC::GetROP2() const {
    return m_state->rop2;
}

int CDC::SetPolyFillMode(int mode) {
    const int previous = m_state->polyFillMode;
    if (mode == ALTERNATE || mode == WINDING)
        m_state->polyFillMode = mode;
    return previous;
}
int CDC::GetPolyFillMode() const {
    return m_state->polyFillMode;
}

int CDC::SetStretchBltMode(int mode) {
    const int previous = m_state->stretchMode;
    // Any value is stored without a check.
    m_state->stretchMode = mode;
    return previous;
}

CPoint CDC::SetBrushOrg(int x, int y) {
    const CPoint previous = m_state->brushOrg;
    m_state->brushOrg = CPoint(x, y);
    return previous;
}

int CDC::SaveDC() {
    m_saved.push_back(*m_state);
    // Answers the 1-based level of this save.
    return static_cast<int>(m_saved.size());
}

BOOL CDC::RestoreDC(int savedDC) {
    const int count = static_cast<int>(m_saved.size());
    // A positive value names a level, and a negative one counts back from the latest. With three
    // saves, -1 and 3 both give index 2.
    const int index = savedDC < 0 ? count + savedDC : savedDC - 1;
    if (index < 0 || index >= count)
        return FALSE;
    *m_state = m_saved[index];
    // The restored state and every later save are dropped.
    m_saved.resize(index);
    // Selecting a bitmap changes m_surface outside the State, so the surface of the restored
    // bitmap is put back here.
    if (m_memoryDC && m_state->bitmapSurface) {
        m_surface = m_state->bitmapSurface;
        m_surfaceClip = CRect(0, 0, m_surface->Width(), m_surface->Height());
    }
    return TRUE;
}
