/*
 * Checks line drawing on a Canvas test surface: that the end pixel is left out and the current
 * position moves, pen widths, dash and dot patterns under both background modes, widths scaled by
 * the mapping mode, and very wide geometric pens with each end cap. Each test draws through the
 * canvas's dc and reads pixels back with At or CountColor, comparing them with the named colours.
 */
#include <gtest/gtest.h>

#include "tests/gdi/Canvas.h"

TEST(Lines, EndPixelIsExcludedAndPositionMoves) {
    Canvas canvas(40, 40);
    CDC& dc = canvas.dc;
    dc.MoveTo(2, 5);
    dc.LineTo(12, 5);
    // A ten-unit segment from x 2 to 12 paints exactly ten pixels, 2 through 11.
    for (int x = 2; x < 12; ++x) EXPECT_EQ(canvas.At(x, 5), kBlack) << x;
    EXPECT_EQ(canvas.At(12, 5), kWhite);
    EXPECT_EQ(canvas.At(1, 5), kWhite);
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(12, 5));
    dc.LineTo(12, 15);  // continues: the corner pixel now drawn, the new end not
    EXPECT_EQ(canvas.At(12, 5), kBlack);
    // The vertical run starts at the old end (12, 5) and stops at row 14, one short of the new
    // end.
    EXPECT_EQ(canvas.At(12, 14), kBlack);
    EXPECT_EQ(canvas.At(12, 15), kWhite);
    // A diagonal takes one pixel per step.
    dc.MoveTo(20, 20);
    dc.LineTo(30, 30);
    EXPECT_EQ(canvas.At(25, 25), kBlack);
    // Only x == y is painted on this diagonal, so (26, 25) beside (25, 25) stays white.
    EXPECT_EQ(canvas.At(26, 25), kWhite);
    EXPECT_EQ(canvas.At(30, 30), kWhite);
}

TEST(Lines, PenWidthsAndDashes) {
    Canvas canvas(80, 60);
    CDC& dc = canvas.dc;
    CPen wide(PS_SOLID, 5, kRed);
    CPen* old = dc.SelectObject(&wide);
    dc.MoveTo(10, 10);
    dc.LineTo(60, 10);
    // A width of 5 centred on row 10 covers rows 8 to 12, that is 10 - 2 to 10 + 2, so rows 7 and
    // 13 stay white.
    EXPECT_EQ(canvas.At(30, 8), kRed);
    EXPECT_EQ(canvas.At(30, 12), kRed);
    EXPECT_EQ(canvas.At(30, 7), kWhite);
    EXPECT_EQ(canvas.At(30, 13), kWhite);

    // One-pixel dashes: 18 on, 6 off; gaps take the background colour only when opaque.
    CPen dash(PS_DASH, 1, kBlue);
    dc.SelectObject(&dash);
    dc.SetBkColor(kRed);
    dc.SetBkMode(OPAQUE);
    dc.MoveTo(0, 20);
    dc.LineTo(60, 20);
    // The first dash covers x 0 to 17 and the gap covers 18 to 23 in the red background, so the
    // second dash starts at 24.
    for (int x = 0; x < 18; ++x) EXPECT_EQ(canvas.At(x, 20), kBlue) << x;
    for (int x = 18; x < 24; ++x) EXPECT_EQ(canvas.At(x, 20), kRed) << x;
    EXPECT_EQ(canvas.At(24, 20), kBlue);
    dc.SetBkMode(TRANSPARENT);
    dc.MoveTo(0, 22);
    dc.LineTo(60, 22);
    // With a transparent background, x 20 lies in the first gap and keeps the canvas white, while
    // x 30 lies in the second dash (24 to 41).
    EXPECT_EQ(canvas.At(20, 22), kWhite);
    EXPECT_EQ(canvas.At(30, 22), kBlue);

    // A width-0 dotted pen repeats 3 pixels on and 3 off, so the expected colour is looked up by x
    // modulo the period of 6.
    CPen dot(PS_DOT, 0, kBlack);
    dc.SelectObject(&dot);
    dc.MoveTo(0, 24);
    dc.LineTo(12, 24);
    const COLORREF expected[] = {kBlack, kBlack, kBlack, kWhite, kWhite, kWhite};
    for (int x = 0; x < 12; ++x) EXPECT_EQ(canvas.At(x, 24), expected[x % 6]) << x;

    // A wider styled pen draws solid.
    CPen wideDash(PS_DASH, 3, kBlack);
    dc.SelectObject(&wideDash);
    dc.MoveTo(0, 40);
    dc.LineTo(70, 40);
    // Only the interior from x 1 to 67 is checked, which leaves the pixels at both ends out of the
    // test.
    for (int x = 1; x < 68; ++x) EXPECT_EQ(canvas.At(x, 40), kBlack) << x;

    CPen none(PS_NULL, 1, kBlack);
    dc.SelectObject(&none);
    dc.MoveTo(0, 50);
    dc.LineTo(70, 50);
    // A null pen leaves no black in rows 49 to 51 around the line.
    EXPECT_EQ(canvas.CountColor(kBlack, CRect(0, 49, 80, 52)), 0);
    // Puts back the pen that was selected before the first SelectObject, before the local pens go
    // out of scope.
    dc.SelectObject(old);
}

TEST(Lines, WidthsFollowTheMapping) {
    Canvas canvas(100, 100);
    CDC& dc = canvas.dc;
    dc.SetMapMode(MM_LOMETRIC);
    CPen pen(PS_SOLID, 3 * 5, kBlack);  // 15 tenths of a millimetre: about 6 pixels
    dc.SelectObject(&pen);
    // The segment is 254 tenths of a millimetre (one inch) long, drawn 127 tenths below the origin
    // because y grows upward in MM_LOMETRIC.
    dc.MoveTo(0, -127);
    dc.LineTo(254, -127);
    int rows = 0;
    // Each comparison adds 1 when the sampled pixel in column 48 is black, so rows counts the
    // painted rows among 40 to 59.
    for (int y = 40; y < 60; ++y) rows += canvas.At(48, y) == kBlack;
    EXPECT_EQ(rows, 6);
}

// A pen wider than the whole canvas paints it all, but for what a flat cap leaves out beyond the
// segment's ends: the pixels whose centres lie past the perpendicular through an end.
TEST(Lines, PensWiderThanTheCanvasPaintAllTheirWidthCovers) {
    const struct {
        CPoint from, to;
    } segments[] = {{{10, 20}, {40, 20}}, {{5, 5}, {50, 30}}, {{30, 2}, {31, 38}}, {{-90, 20}, {150, 21}}};
    for (const UINT cap : {PS_ENDCAP_ROUND, PS_ENDCAP_SQUARE, PS_ENDCAP_FLAT})
        for (const auto& [from, to] : segments)
            for (const int width : {150, 1000000, 1073741825}) {
                Canvas canvas(60, 40);
                CPen pen(PS_SOLID | PS_GEOMETRIC | cap, width, kBlack);
                canvas.dc.SelectObject(&pen);
                canvas.dc.MoveTo(from);
                canvas.dc.LineTo(to);
                // length is the squared length of the segment; along, below, is the dot product of
                // the pixel offset with the segment, so 0 < along < length means the pixel
                // projects strictly between the ends. For (10, 20) to (40, 20), length is 900 and
                // x 25 gives along 15 * 30 = 450.
                const long length = (to.x - from.x) * (to.x - from.x) + (to.y - from.y) * (to.y - from.y);
                int differing = 0;
                for (int y = 0; y < 40; ++y)
                    for (int x = 0; x < 60; ++x) {
                        const long along = (x - from.x) * (to.x - from.x) + (y - from.y) * (to.y - from.y);
                        // Pixels lying exactly on the perpendicular through an end are skipped for
                        // flat caps, so either colour is accepted there.
                        if (cap == PS_ENDCAP_FLAT && (along == 0 || along == length))
                            continue;
                        // Round and square caps at these widths are expected to paint every pixel;
                        // flat caps only those strictly between the end perpendiculars.
                        const bool covered = cap != PS_ENDCAP_FLAT || (along > 0 && along < length);
                        differing += (canvas.At(x, y) == kBlack) != covered;
                    }
                EXPECT_EQ(differing, 0) << cap << " " << width << " " << from.x;
            }
}
