/*
 * Tests polygon and rectangle regions and printing to a PDF. Polygon regions are compared row by
 * row with a reference scan (SpansAskingEveryEdge), read back through SpansOfRows, for both fill
 * modes and for degenerate, self-crossing and oversized shapes. The printing tests draw two pages
 * through a printer CDC, count the pages of the resulting PDF, and, when pdfinfo runs, check its
 * page count, A4 size and title. The CRgn tests cover point membership, combining, bounding boxes
 * and FillRgn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/RectRegion.h"

#include "tests/gdi/Canvas.h"
#include "tests/support/PdfPages.h"
#include "tests/support/TestFolder.h"

namespace {
// Runs pdfinfo on the file through the shell with stderr discarded, and returns its output, or an
// empty string when popen fails or nothing is printed; the unique_ptr calls pclose on every return
// path.
std::string PdfInfo(const std::filesystem::path& pdf) {
    const std::string command = "pdfinfo '" + pdf.string() + "' 2>/dev/null";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    char buffer[256];
    while (pipe && fgets(buffer, sizeof buffer, pipe.get())) out += buffer;
    return out;
}

using Spans = std::vector<std::pair<int, int>>;

// A row's spans as the region took them before it kept an edge table: every edge asked at every
// row, the pixels whose centres lie right of each crossing.
Spans SpansAskingEveryEdge(const std::vector<POINT>& points, int fillMode, long y) {
    // Each row is sampled at its centre y + 0.5, a half-integer, so with integer vertices a row
    // never passes exactly through one.
    const double yc = y + 0.5;
    std::vector<std::pair<double, int>> crossings;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const POINT& p = points[i];
        const POINT& q = points[(i + 1) % points.size()];
        // Horizontal edges are never crossed, and the half-open test counts an edge only for rows
        // between its ends; the direction (+1 downward, -1 upward) feeds the winding count.
        if (p.y != q.y && yc >= std::min(p.y, q.y) && yc < std::max(p.y, q.y))
            crossings.emplace_back(
                p.x + (yc - p.y) * (static_cast<double>(q.x) - p.x) / (static_cast<double>(q.y) - p.y),
                q.y > p.y ? 1 : -1);
    }
    std::sort(crossings.begin(), crossings.end());
    Spans spans;
    int winding = 0;
    // Each interval between consecutive sorted crossings is filled when the count accumulated so
    // far is non-zero (WINDING) or odd (ALTERNATE), where ALTERNATE counts every crossing as 1.
    for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
        winding += fillMode == WINDING ? crossings[i].second : 1;
        // ceil(x - 0.5) is the first pixel whose centre lies at or right of a crossing at x: a
        // crossing at 3.2 gives ceil(2.7) = 3, whose centre 3.5 is right of it. The clamp keeps
        // the cast to int in range for very distant crossings.
        const int from = static_cast<int>(std::clamp(std::ceil(crossings[i].first - 0.5), -2e9, 2e9));
        const int to = static_cast<int>(std::clamp(std::ceil(crossings[i + 1].first - 0.5), -2e9, 2e9));
        if ((fillMode == WINDING ? winding != 0 : (winding & 1) != 0) && to > from) {
            // An interval that starts at or before the end of the previous span extends it, so
            // each row's spans are disjoint and non-touching.
            if (!spans.empty() && spans.back().second >= from)
                spans.back().second = std::max(spans.back().second, to);
            else
                spans.emplace_back(from, to);
        }
    }
    return spans;
}

// The spans the region holds in each row from top to bottom - 1.
std::vector<Spans> SpansOfRows(const RectRegion& region, long top, long bottom) {
    // Rows outside the region's rectangles stay empty, and bottom <= top yields no rows at all.
    std::vector<Spans> rows(static_cast<std::size_t>(std::max(bottom - top, 0L)));
    // Spans are appended in the order Rects lists them, so the comparison with the sorted
    // reference also requires each row's rectangles to run left to right.
    for (const CRect& r : region.Rects())
        for (long y = std::max<long>(r.top, top); y < std::min<long>(r.bottom, bottom); ++y)
            rows[static_cast<std::size_t>(y - top)].emplace_back(r.left, r.right);
    return rows;
}

// A closed zigzag of many points: every row crosses many of its edges.
std::vector<POINT> Comb(int teeth) {
    std::vector<POINT> points;
    // The teeth alternate between y 0 and 300 + i % 13 every 7 units, and two points at y 400
    // close the shape underneath.
    for (int i = 0; i < teeth; ++i) points.push_back({i * 7, i % 2 == 0 ? 0 : 300 + i % 13});
    points.push_back({teeth * 7, 400});
    points.push_back({0, 400});
    return points;
}

}  // namespace

// Every polygon's region holds, row by row, the spans of asking every edge at every row.
TEST(Regions, PolygonsHoldTheSpansOfEveryEdgeAtEveryRow) {
    const std::vector<std::vector<POINT>> polygons = {
        {{50, 5}, {79, 95}, {2, 39}, {98, 39}, {21, 95}},          // crossing itself
        {{0, 0}, {40, 0}, {40, 30}, {20, 30}, {20, 10}, {0, 10}},  // horizontal edges
        {{0, 0}, {10, 0}, {20, 0}, {20, 20}, {20, 40}, {0, 40}},   // collinear points
        {{0, 0}, {100, 0}, {50, 0}},                               // no area
        {{5, 5}, {5, 5}, {30, 8}, {30, 8}, {12, 40}},              // repeated points
        {{0, 0}, {60, 60}, {0, 60}, {60, 0}},                      // a bow tie
        {{0, 0}, {30, 0}, {30, 30}, {0, 30}, {0, 0}, {10, 10}, {10, 20}, {20, 20}, {20, 10}, {10, 10}},
        {{-200000, -3}, {200000, 5}, {3, 200000}},  // beyond the row limit
        {{3, 7}, {11, 2}, {19, 40}, {-4, 33}, {25, 18}, {-9, 9}, {14, 45}},
        Comb(2001),
    };
    // Every polygon is checked under both fill modes.
    for (const int fillMode : {WINDING, ALTERNATE})
        for (std::size_t index = 0; index < polygons.size(); ++index) {
            const std::vector<POINT>& points = polygons[index];
            const RectRegion region =
                RectRegion::FromPolygon(points.data(), static_cast<int>(points.size()), fillMode);
            long top = points[0].y, bottom = points[0].y;
            for (const POINT& p : points)
                top = std::min<long>(top, p.y), bottom = std::max<long>(bottom, p.y);
            // Rows are compared only within ±65536, which cuts the 200000-unit triangle down; the
            // region's bounds must still fall inside this window.
            top = std::max(top, -(1L << 16)), bottom = std::min(bottom, 1L << 16);
            const std::vector<Spans> rows = SpansOfRows(region, top, bottom);
            int differing = 0;
            for (long y = top; y < bottom; ++y)
                differing +=
                    rows[static_cast<std::size_t>(y - top)] != SpansAskingEveryEdge(points, fillMode, y);
            EXPECT_TRUE(region.Bounds().top >= top && region.Bounds().bottom <= bottom) << index;
            EXPECT_EQ(differing, 0) << "polygon " << index << " fill mode " << fillMode;
            // Only the zero-area polygon, index 3, gives an empty region.
            EXPECT_EQ(region.IsEmpty(), index == 3) << index;
        }
}

TEST(Printing, TwoPagesMakeATwoPagePdf) {
    TestFolder folder;
    const auto pdf = folder / "layout.pdf";
    CDC printer;
    // A printer DC is created directly on a PDF path, and the pages are written to that file.
    ASSERT_TRUE(printer.CreatePrinterDC(pdf.string().c_str()));
    // The document title "Layout" is what pdfinfo is expected to report below.
    DOCINFO info{sizeof(DOCINFO), "Layout", nullptr, nullptr, 0};
    ASSERT_GT(printer.StartDoc(&info), 0);
    for (int page = 0; page < 2; ++page) {
        ASSERT_GT(printer.StartPage(), 0);
        printer.SetMapMode(MM_LOMETRIC);
        // The rectangle is given in tenths of a millimetre, with negative y running down the page.
        printer.Rectangle(100, -100, 2000, -2800);
        printer.TextOut(200, -200, page == 0 ? CString("First page") : CString("Second page"));
        // Printing draws the same pixels as the screen: 1 cm is 118 dots at 300 dpi.
        POINT cm{100, -100};
        printer.LPtoDP(&cm);
        EXPECT_EQ(cm.x, 118);
        // GetPixel takes logical coordinates, so (100, -100) is the rectangle's top-left corner,
        // drawn with the black pen.
        EXPECT_EQ(printer.GetPixel(100, -100), kBlack);
        ASSERT_GT(printer.EndPage(), 0);
    }
    ASSERT_GT(printer.EndDoc(), 0);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    // The page count is checked independently of pdfinfo, which may not be installed.
    EXPECT_EQ(CountPdfPages(pdf), 2);
    const std::string details = PdfInfo(pdf);
    // pdfinfo's details are checked only when it produced output.
    if (!details.empty()) {
        EXPECT_NE(details.find("Pages:           2"), std::string::npos) << details;
        EXPECT_NE(details.find("595.276 x 841.89"), std::string::npos) << details;  // A4 in points
        EXPECT_NE(details.find("Title:           Layout"), std::string::npos) << details;
    }
}

TEST(Printing, AnUnwritableOutputFailsToStart) {
    CDC printer;
    // Creating the printer DC succeeds even for a folder that does not exist; the failure only
    // shows when StartDoc returns a negative value.
    ASSERT_TRUE(printer.CreatePrinterDC("/nonexistent-folder/out.pdf"));
    EXPECT_LT(printer.StartDoc("Layout"), 0);
}

TEST(Regions, PointsRectanglesAndPolygons) {
    CRgn rect;
    rect.CreateRectRgn(10, 10, 20, 20);
    EXPECT_TRUE(rect.PtInRegion(10, 10));
    EXPECT_TRUE(rect.PtInRegion(19, 19));
    EXPECT_FALSE(rect.PtInRegion(20, 15));  // right and bottom edges are outside
    EXPECT_FALSE(rect.PtInRegion(15, 20));

    // In this five-pointed star the central pentagon is wound twice, so WINDING includes (50, 55)
    // and ALTERNATE leaves it out, while (50, 20) lies in a point of the star, wound once, and is
    // inside under both modes.
    const POINT star[] = {{50, 5}, {79, 95}, {2, 39}, {98, 39}, {21, 95}};
    CRgn winding, alternate;
    winding.CreatePolygonRgn(star, 5, WINDING);
    alternate.CreatePolygonRgn(star, 5, ALTERNATE);
    EXPECT_TRUE(winding.PtInRegion(50, 55));
    EXPECT_FALSE(alternate.PtInRegion(50, 55));
    EXPECT_TRUE(alternate.PtInRegion(50, 20));

    CRgn both;
    // An empty region is created so that CombineRgn has a target to write the union into.
    both.CreateRectRgn(0, 0, 0, 0);
    // COMPLEXREGION reports that the union of the rectangle and the star needs more than one
    // rectangle.
    EXPECT_EQ(both.CombineRgn(&rect, &winding, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(both.PtInRegion(12, 12));
    EXPECT_TRUE(both.PtInRegion(50, 55));
    CRect box;
    both.GetRgnBox(&box);
    EXPECT_EQ(box.left, 3);
    EXPECT_EQ(box.top, 7);  // the first row whose pixel centres fall inside the tip

    // Degenerate and very large figures.
    const POINT line[] = {{0, 0}, {100, 0}, {50, 0}};
    CRgn flat;
    flat.CreatePolygonRgn(line, 3, ALTERNATE);
    // A polygon with no area yields a region whose box is reported as NULLREGION.
    EXPECT_EQ(flat.GetRgnBox(&box), NULLREGION);
    // Coordinates near the int limits must still produce a region that contains the origin and
    // distant points.
    const POINT huge[] = {{-2000000000, -2000000000},
                          {2000000000, -2000000000},
                          {2000000000, 2000000000},
                          {-2000000000, 2000000000}};
    CRgn large;
    large.CreatePolygonRgn(huge, 4, WINDING);
    EXPECT_TRUE(large.PtInRegion(0, 0));
    EXPECT_TRUE(large.PtInRegion(1000000, -1000));

    Canvas canvas(30, 30);
    CBrush red(kRed);
    canvas.dc.FillRgn(&rect, &red);
    // The 10 by 10 rectangle, with its right and bottom edges excluded, fills exactly 100 pixels.
    EXPECT_EQ(canvas.CountColor(kRed, CRect(0, 0, 30, 30)), 100);
}
