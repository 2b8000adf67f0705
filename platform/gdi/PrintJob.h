#pragma once

#include <cstddef>
#include <memory>

#include "platform/base/CString.h"
#include "platform/gdi/CRect.h"

class PixelSurface;
struct _cairo_surface;

// One document printed into a PDF file: the sheet, the printable area drawn one raster page at a
// time, and the copies the file holds one after another. Each page goes into the file, its
// picture compressed there, as it ends; each later copy shows those pictures again, so that the
// job holds the pixels of the one page it draws, however many pages and copies it prints.
class PrintJob {
  public:
    // A printer at dpi dots per inch on paper of the given size (tenths of a millimetre), its
    // printable area inside the margins (tenths of a millimetre from each edge).
    PrintJob(CString path, int dpi, CSize paper, const CRect& margins, int copies);
    ~PrintJob();
    PrintJob(const PrintJob&) = delete;
    PrintJob& operator=(const PrintJob&) = delete;

    // The printable area holds at least one dot each way.
    bool HasPrintableArea() const { return m_pagePixels.cx > 0 && m_pagePixels.cy > 0; }
    // The raster page the DC draws on: the printable area, white at each page's start.
    const std::shared_ptr<PixelSurface>& Page() const { return m_page; }
    CSize PagePixels() const { return m_pagePixels; }
    CSize SheetPixels() const { return m_sheetPixels; }
    CPoint OffsetPixels() const { return m_offsetPixels; }

    // The document starts, in the file output names when it names one; its title goes into it.
    bool Start(const CString& output, const char* title);
    bool IsStarted() const { return m_pdf != nullptr; }
    bool StartPage();
    bool EndPage();
    // Ends an open page, adds the copies after the first and closes the file.
    bool Finish();
    // Closes the file and removes it.
    bool Abort();

    // The bytes of pixels every print job holds now, and the most they held at once since the
    // last reset: the measure a job's memory is kept within.
    static std::size_t HeldBytes();
    static std::size_t PeakHeldBytes();
    static void ResetPeakHeldBytes();

  private:
    void ShowPage(int number);
    static void Hold(std::size_t bytes);
    static void Release(std::size_t bytes);

    CString m_path;
    int m_dpi;
    CSize m_paper;
    CSize m_sheetPixels;
    CPoint m_offsetPixels;
    CSize m_pagePixels;
    int m_copies;
    std::shared_ptr<PixelSurface> m_page;
    std::size_t m_pageBytes = 0;
    _cairo_surface* m_pdf = nullptr;
    bool m_pageOpen = false;
    int m_pagesEnded = 0;
};
