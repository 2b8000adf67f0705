/*
 * Lays out test layouts of track pieces straight into a document's root group, marks where
 * neighbouring pieces meet, and saves a document to get its bytes. Build walks each row with a
 * Heading that Straight and Curve move along, and Place pushes each new piece to the front, so the
 * member list runs from the last piece laid to the first. MarkMeetingEnds relies on that order:
 * each member is compared with the one before it in the list, which was laid just after it.
 */
#include "tests/track/LargeLayout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/Units.h"
#include "track/CCircTrack.h"
#include "track/CTrack.h"

namespace {

constexpr double kStraightLength = 900.0;
constexpr double kRadius = 4000.0;
// A quarter of a right angle: the left, right, right, left run turns +15, −15, −15, +15 degrees,
// so each group of five ends heading as it began.
constexpr double kSweep = kPi / 12.0;
constexpr double kRowStart = 1000.0;

// Where the row has got to and which way it heads.
struct Heading {
    double x = 0.0, y = 0.0;
    double angle = 0.0;
};

// The piece joins the layout as its head member, as a new piece does.
template <class Piece>
Piece* Place(CCVNDoc& doc, Piece* piece) {
    CGroup& root = doc.m_rootGroup;
    // Pushed to the front, so the newest piece heads the list.
    root.m_members.push_front(piece);
    piece->SetOwnerGroup(&root);
    const CPose world = root.WorldPose(nullptr);
    piece->SetParentPose(&world);
    return piece;
}

void Straight(CCVNDoc& doc, Heading& at) {
    auto* piece = Place(doc, new CTrack(0, &doc.m_tool, at.x, at.y));
    const double ex = at.x + kStraightLength * std::cos(at.angle);
    const double ey = at.y + kStraightLength * std::sin(at.angle);
    piece->SetEnds(at.x, at.y, ex, ey, 0, 0);
    at.x = ex;
    at.y = ey;
}

// A curve to the left runs anticlockwise from the row's point; one to the right is the
// anticlockwise arc that ends there, so its end end is the one met first.
void Curve(CCVNDoc& doc, Heading& at, bool left) {
    auto* piece = Place(doc, new CCircTrack(0, &doc.m_tool, at.x, at.y));
    const double side = left ? 1.0 : -1.0;
    // The centre lies one radius off the point at right angles to the heading, left or right; at
    // angle 0 a left curve has its centre at (x, y + 4000).
    const double cx = at.x - side * kRadius * std::sin(at.angle);
    const double cy = at.y + side * kRadius * std::cos(at.angle);
    // The angle from the centre to the point: −π/2 for a left curve heading along x.
    const double toPoint = at.angle - side * kPi * 0.5;
    const double start = left ? toPoint : toPoint - kSweep;
    piece->SetArc(cx, cy, kRadius, start, kSweep, 0, 0);
    const double reached = toPoint + side * kSweep;
    at.x = cx + kRadius * std::cos(reached);
    at.y = cy + kRadius * std::sin(reached);
    at.angle += side * kSweep;
}

CDoublePoint WorldEnd(CParTrack* piece, int end) {
    const CDoublePoint local = piece->GetEndPoint(end);
    return piece->LocalToWorld(local.x, local.y);
}

void MarkConnected(CParTrack* piece, int end) {
    (end == 0 ? piece->m_bBeginConnected : piece->m_bEndConnected) = 1;
}

}  // namespace

void LargeLayout::Build(CCVNDoc& doc, int rows, int piecesPerRow, Pieces pieces) {
    double right = 0.0;
    for (int row = 0; row < rows; ++row) {
        // Rows run down the page: row 0 at y = −1000, row 1 at −2600.
        Heading at{kRowStart, -(kRowStart + row * kRowSpacing), 0.0};
        for (int i = 0; i < piecesPerRow; ++i) {
            // Left, right, right, left: the row comes back to its line.
            const int kind = i % 5;
            const bool left = kind == 1 || kind == 4;
            if (kind == 0 || pieces == kStraightsOnly)
                Straight(doc, at);
            else
                Curve(doc, at, left);
        }
        right = std::max(right, at.x);
    }
    // Pages are widened by the same margin the rows start at.
    doc.m_fPageWidth = right + kRowStart;
    doc.m_fPageHeight = kRowStart * 2.0 + rows * kRowSpacing;
    for (CPaint* member : doc.m_rootGroup.m_members) member->ComputeExtent(nullptr);
}

void LargeLayout::MarkMeetingEnds(CCVNDoc& doc) {
    CParTrack* later = nullptr;
    for (CPaint* member : doc.m_rootGroup.m_members) {
        // Assumes every member is a track piece.
        auto* piece = static_cast<CParTrack*>(member);
        if (later != nullptr)
            for (int own = 0; own < 2; ++own)
                for (int other = 0; other < 2; ++other) {
                    const CDoublePoint a = WorldEnd(piece, own);
                    const CDoublePoint b = WorldEnd(later, other);
                    // All four pairs of ends are tried; the last piece of one row and the first of
                    // the next sit in different rows and do not meet.
                    if (std::hypot(a.x - b.x, a.y - b.y) < 1e-3) {
                        MarkConnected(piece, own);
                        MarkConnected(later, other);
                    }
                }
        later = piece;
    }
    for (CPaint* member : doc.m_rootGroup.m_members) {
        // Rebuilt after the marks change so the drawn shape and extent show them.
        member->RebuildShape();
        member->ComputeExtent(nullptr);
    }
}

FileBytes LargeLayout::SavedBytes(CCVNDoc& doc, const std::filesystem::path& path) {
    EXPECT_TRUE(doc.OnSaveDocument(path.c_str()));
    return ReadFileBytes(path);
}
