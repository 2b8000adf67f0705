/*
 * Prints a document into a PDF file through cairo. The constructor converts the sheet and margins
 * from tenths of a millimetre to dots, allocates one white raster page and adds its bytes to a
 * tally shared by all jobs. Calls go Start, then StartPage and EndPage around each page's drawing,
 * then Finish or Abort. EndPage and Finish draw each page into the PDF as a picture tagged with
 * its page number.
 */
#include "platform/gdi/PrintJob.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/base/FileSystemText.h"
#include "platform/base/Windows1252.h"
#include "platform/gdi/PixelSurface.h"

namespace {
// 72 points per inch divided by 254 tenths of a millimetre per inch.
constexpr double kPointsPerTenth = 72.0 / 254.0;

struct HeldPixels {
    std::size_t now = 0;
    std::size_t peak = 0;
};
HeldPixels& Held() {
    // One tally is shared by every PrintJob in the process.
    static HeldPixels held;
    return held;
}

int DotsOf(long long tenths, int dpi) {
    // The product is formed in long long and rounded half up. For example, 2100 tenths at 300 dpi
    // gives 630000 / 254 ≈ 2480.3, which becomes 2480.
    return static_cast<int>(std::floor(static_cast<double>(tenths * dpi) / 254.0 + 0.5));
}

// Marks a picture of the file by the page it shows: a PDF file embeds the pictures of one mark
// once, and every later picture of that mark shows the embedded one.
void MarkAsPage(cairo_surface_t* picture, int number) {
    // The string lives on the heap because cairo keeps the pointer as the mime data until it calls
    // the closure, which deletes it.
    auto* mark = new std::string("page " + std::to_string(number));
    cairo_surface_set_mime_data(
        picture, CAIRO_MIME_TYPE_UNIQUE_ID, reinterpret_cast<const unsigned char*>(mark->data()),
        mark->size(), [](void* closure) { delete static_cast<std::string*>(closure); }, mark);
}
}  // namespace

PrintJob::PrintJob(CString path, int dpi, CSize paper, const CRect& margins, int copies)
    : m_path(std::move(path)), m_dpi(dpi), m_paper(paper), m_copies(std::max(1, copies)) {
    m_sheetPixels = CSize(DotsOf(paper.cx, dpi), DotsOf(paper.cy, dpi));
    m_offsetPixels = CPoint(DotsOf(margins.left, dpi), DotsOf(margins.top, dpi));
    // The right and bottom margins are turned into edge positions before rounding, so each edge
    // rounds once and the width is the difference of two rounded positions.
    m_pagePixels = CSize(DotsOf(paper.cx - margins.right, dpi) - m_offsetPixels.x,
                         DotsOf(paper.cy - margins.bottom, dpi) - m_offsetPixels.y);
    // Without a printable area no page is allocated and m_pageBytes stays 0, so Start later fails
    // and the destructor releases nothing.
    if (!HasPrintableArea())
        return;
    m_page = std::make_shared<PixelSurface>(m_pagePixels.cx, m_pagePixels.cy, 0xFFFFFF);
    m_pageBytes = static_cast<std::size_t>(m_pagePixels.cx) * static_cast<std::size_t>(m_pagePixels.cy) * 4;
    Hold(m_pageBytes);
}

PrintJob::~PrintJob() {
    if (m_pdf)
        cairo_surface_destroy(m_pdf);
    Release(m_pageBytes);
}

bool PrintJob::Start(const CString& output, const char* title) {
    if (m_pdf || !m_page)
        return false;
    if (!output.IsEmpty())
        m_path = output;
    // The PDF page size is the whole sheet in points, not just the printable area.
    m_pdf = cairo_pdf_surface_create(DiskPath(m_path).c_str(), m_paper.cx * kPointsPerTenth,
                                     m_paper.cy * kPointsPerTenth);
    // On failure the surface is dropped and m_pdf reset, so IsStarted stays false and Start can be
    // tried again.
    if (cairo_surface_status(m_pdf) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(m_pdf);
        m_pdf = nullptr;
        return false;
    }
    if (title)
        cairo_pdf_surface_set_metadata(m_pdf, CAIRO_PDF_METADATA_TITLE, AnsiToUtf8(title).c_str());
    return true;
}

bool PrintJob::StartPage() {
    if (!m_pdf || m_pageOpen)
        return false;
    m_page->Fill(0xFFFFFF);
    m_pageOpen = true;
    return true;
}

bool PrintJob::EndPage() {
    if (!m_pageOpen)
        return false;
    m_pageOpen = false;
    // Pages are numbered from 1 in the order they end, and this number is what each copy shows
    // again.
    ShowPage(++m_pagesEnded);
    return cairo_surface_status(m_pdf) == CAIRO_STATUS_SUCCESS;
}

// The page goes into the file as the raster page's picture, compressed there; for a page shown
// before, the file shows the picture it embedded then, and the raster's pixels are not read.
void PrintJob::ShowPage(int number) {
    // The raster's pixels are wrapped, not copied, as RGB24 with four bytes per pixel.
    cairo_surface_t* picture = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(m_page->Data()), CAIRO_FORMAT_RGB24, m_page->Width(),
        m_page->Height(), m_page->Width() * 4);
    MarkAsPage(picture, number);
    cairo_t* cr = cairo_create(m_pdf);
    // The scale maps printer dots to PDF points, and the offset places the printable area at the
    // margins.
    cairo_scale(cr, 72.0 / m_dpi, 72.0 / m_dpi);
    cairo_set_source_surface(cr, picture, m_offsetPixels.x, m_offsetPixels.y);
    // Nearest-neighbour filtering keeps each dot sharp instead of blending it with its neighbours.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_show_page(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(picture);
}

bool PrintJob::Finish() {
    if (!m_pdf)
        return false;
    if (m_pageOpen)
        EndPage();
    // Each copy after the first shows pages 1 to m_pagesEnded again in order.
    for (int copy = 1; copy < m_copies; ++copy)
        for (int page = 1; page <= m_pagesEnded; ++page) ShowPage(page);
    cairo_surface_finish(m_pdf);
    // The result reflects the surface's status after finishing, that is, whether the file was
    // written.
    const bool written = cairo_surface_status(m_pdf) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(m_pdf);
    m_pdf = nullptr;
    return written;
}

bool PrintJob::Abort() {
    if (!m_pdf)
        return false;
    cairo_surface_destroy(m_pdf);
    m_pdf = nullptr;
    m_pageOpen = false;
    // The partly written file is removed by the same path it was created under.
    std::remove(DiskPath(m_path).c_str());
    return true;
}

std::size_t PrintJob::HeldBytes() {
    return Held().now;
}

std::size_t PrintJob::PeakHeldBytes() {
    return Held().peak;
}

void PrintJob::ResetPeakHeldBytes() {
    // Setting the peak to the current total makes later peaks count from now.
    Held().peak = Held().now;
}

void PrintJob::Hold(std::size_t bytes) {
    Held().now += bytes;
    Held().peak = std::max(Held().peak, Held().now);
}

void PrintJob::Release(std::size_t bytes) {
    Held().now -= bytes;
}
