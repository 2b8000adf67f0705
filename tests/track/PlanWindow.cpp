/*
 * Gives tests a window-sized drawing surface and its pixels. The constructor builds a memory DC
 * over a 32-bit bitmap in MM_LOMETRIC and stores the client rectangle in logical units. Paint
 * points the document's tool at that DC for one pass and clips it to the requested area. It then
 * clears the DC and the clip again, so each paint starts fresh. PictureDigest and Pixels read the
 * bitmap back for comparison.
 */
#include "tests/track/PlanWindow.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gdi/CRgn.h"
#include "tests/support/ByteDigest.h"

PlanWindow::PlanWindow(int width, int height) : m_client(0, 0, width, height) {
    m_dc.CreateCompatibleDC(nullptr);
    m_bitmap.CreateBitmap(width, height, 1, 32, nullptr);
    m_dc.SelectObject(&m_bitmap);
    m_dc.SetMapMode(MM_LOMETRIC);
    // MM_LOMETRIC has y growing upward, so after this conversion the client rectangle's bottom
    // lies below its top in logical units.
    m_dc.DPtoLP(&m_client);
}

double PlanWindow::FittingZoom(const CCVNDoc& doc) const {
    // Each ratio says how many windows the page needs along one axis at this view scale; fabs
    // drops the sign that the flipped logical y axis brings. For example, rx 2.3 and ry 1.2 give
    // ceil(2.3) = 3 and a zoom of 1/3.
    const double rx = std::fabs(doc.m_fPageWidth / (m_client.Width() * doc.m_fViewScale));
    const double ry = std::fabs(doc.m_fPageHeight / (m_client.Height() * doc.m_fViewScale));
    return 1.0 / std::ceil(std::max(rx, ry));
}

void PlanWindow::Repaint(CCVNDoc& doc, double zoom) {
    RepaintArea(doc, zoom, m_client);
}

void PlanWindow::RepaintArea(CCVNDoc& doc, double zoom, const CRect& area) {
    Paint(doc, zoom, area, Part::Layout);
}

void PlanWindow::Paint(CCVNDoc& doc, double zoom, const CRect& area, Part part) {
    CTool& tool = doc.m_tool;
    tool.SetViewScale(zoom, doc.m_fViewScale);
    CRect clip = area;
    // Clip regions take device units, while area comes in logical units; NormalizeRect puts left
    // before right and top before bottom whichever way the caller ordered them.
    m_dc.LPtoDP(&clip);
    clip.NormalizeRect();
    CRgn region;
    region.CreateRectRgnIndirect(&clip);
    m_dc.SelectClipRgn(&region);
    // The fill uses the logical area because the DC maps it itself, and the clip keeps the fill
    // inside.
    m_dc.FillSolidRect(&area, doc.m_crBackground);
    tool.SetTargetDC(&m_dc, &m_dc);
    CRect update = area;
    update.NormalizeRect();
    // The update rectangle the tool tests objects against is the normalised logical area, not the
    // device clip.
    tool.m_rcUpdate = DeviceRect{update.left, update.top, update.right, update.bottom};
    // Unselected draws only the objects outside the selection; Selection draws the selection
    // alone; Layout draws the selection and then the layout.
    if (part == Part::Unselected) {
        tool.DrawUnselectedObjects();
    } else {
        tool.DrawSelection();
        if (part == Part::Layout)
            tool.DrawLayout();
    }
    // Detaching the tool and dropping the clip keeps later paints and pixel reads of the whole
    // window from being limited to this area.
    tool.SetTargetDC(nullptr, nullptr);
    m_dc.SelectClipRgn(nullptr);
}

std::uint64_t PlanWindow::PictureDigest() const {
    BITMAP size{};
    m_bitmap.GetBitmap(&size);
    // bmWidthBytes includes any row padding, so the buffer holds exactly what GetBitmapBits
    // copies.
    std::vector<BYTE> bits(static_cast<size_t>(size.bmWidthBytes) * static_cast<size_t>(size.bmHeight));
    m_bitmap.GetBitmapBits(static_cast<DWORD>(bits.size()), bits.data());
    return ByteDigest(bits);
}

std::vector<std::uint32_t> PlanWindow::Pixels() const {
    BITMAP size{};
    m_bitmap.GetBitmap(&size);
    // At 32 bits per pixel each row is a whole number of DWORDs, so width times height 32-bit
    // values is the full bitmap.
    std::vector<std::uint32_t> pixels(static_cast<size_t>(size.bmWidth) * static_cast<size_t>(size.bmHeight));
    m_bitmap.GetBitmapBits(static_cast<DWORD>(pixels.size() * sizeof(std::uint32_t)), pixels.data());
    return pixels;
}
