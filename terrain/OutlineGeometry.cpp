#include "terrain/OutlineGeometry.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace outline {

namespace {

constexpr double kBoxMargin = 1e-5;

// The line a x + b y + c = 0 through two points, normalised so that a (else b) is 1.
struct Line {
    double a, b, c;
};

Line LineThrough(CDoublePoint p, CDoublePoint q) {
    Line line{p.y - q.y, q.x - p.x, p.x * q.y - q.x * p.y};
    const double divisor = std::fabs(line.a) >= 1e-7 ? line.a : line.b;
    if (divisor != 0.0) {
        line.a /= divisor;
        line.b /= divisor;
        line.c /= divisor;
    }
    return line;
}

bool InBox(CDoublePoint a, CDoublePoint b, CDoublePoint p) {
    return PointInSegmentBox(a.x, a.y, b.x, b.y, p.x, p.y);
}

double Distance(CDoublePoint a, CDoublePoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Beyond this many vertices the rounding of the angle sum is not bounded well enough below
// its tolerance for the winding count to stand in for it.
constexpr size_t kMostCountedVertices = 10000;
// What keeps a point clear of an edge, each well beyond the angle sum's own tolerances: the
// squared distance from either end, the cross product and the squared sine of the angle the
// edge subtends. Past the squared reach a product of coordinates could overflow.
constexpr double kClearOfEnd2 = 4e-8;
constexpr double kClearOfLine2 = 1e-12;
constexpr double kClearCross = 2e-8;
constexpr double kReach2 = 1e120;

// Whether a point sees an edge from clear of it, so that the angle sum takes the edge with
// none of its tolerances, rounds its angle by less than a ten-millionth and has the point's
// side right. The vectors run from the point to the edge's ends.
bool ClearOfEdge(double ax, double ay, double bx, double by, double cross) {
    const double la2 = ax * ax + ay * ay, lb2 = bx * bx + by * by;
    return la2 >= kClearOfEnd2 && lb2 >= kClearOfEnd2 && la2 <= kReach2 && lb2 <= kReach2 &&
           std::fabs(cross) >= kClearCross && cross * cross >= kClearOfLine2 * la2 * lb2;
}

// The outline's winding number round a point clear of every edge, counted by the edges that
// cross the point's row; whether it is not zero. Empty where some edge lies too near for the
// angle sum's answer to be certain: the angle sum is then 2 pi times the winding number, give
// or take far less than its tolerance.
std::optional<bool> WindingCount(const std::vector<CDoublePoint>& vertices, CDoublePoint p) {
    const size_t n = vertices.size();
    if (n == 0 || n > kMostCountedVertices)
        return std::nullopt;
    int winding = 0;
    for (size_t i = 0; i < n; ++i) {
        const CDoublePoint& v = vertices[i];
        const CDoublePoint& w = vertices[i + 1 < n ? i + 1 : 0];
        const double ax = v.x - p.x, ay = v.y - p.y;
        const double bx = w.x - p.x, by = w.y - p.y;
        const double cross = ax * by - ay * bx;
        if (!ClearOfEdge(ax, ay, bx, by, cross))
            return std::nullopt;
        if (ay <= 0.0 && by > 0.0 && cross > 0.0)
            ++winding;
        else if (ay > 0.0 && by <= 0.0 && cross < 0.0)
            --winding;
    }
    return winding != 0;
}

}  // namespace

bool PointInSegmentBox(double ax, double ay, double bx, double by, double px, double py) {
    return px >= std::min(ax, bx) - kBoxMargin && px <= std::max(ax, bx) + kBoxMargin &&
           py >= std::min(ay, by) - kBoxMargin && py <= std::max(ay, by) + kBoxMargin;
}

bool SegmentsCross(CDoublePoint p1, CDoublePoint p2, CDoublePoint p3, CDoublePoint p4) {
    if (p1 == p2 || p3 == p4)
        return false;
    const Line l1 = LineThrough(p1, p2);
    const Line l2 = LineThrough(p3, p4);
    const double det = l1.a * l2.b - l1.b * l2.a;
    if (std::fabs(det) < 0.001) {
        const bool same = std::fabs(l1.a - l2.a) <= 1e-6 && std::fabs(l1.b - l2.b) <= 1e-6 &&
                          std::fabs(l1.c - l2.c) <= 1e-6;
        return same && (InBox(p1, p2, p3) || InBox(p1, p2, p4));
    }
    const CDoublePoint x{(l1.b * l2.c - l2.b * l1.c) / det, (l2.a * l1.c - l1.a * l2.c) / det};
    if (!InBox(p1, p2, x) || !InBox(p3, p4, x))
        return false;
    for (CDoublePoint end : {p1, p2, p3, p4})
        if (Distance(x, end) <= 1e-6)
            return false;
    return true;
}

bool IsSimple(const std::vector<CDoublePoint>& vertices) {
    const size_t n = vertices.size();
    if (n < 4)
        return true;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j)
            if (j != i &&
                SegmentsCross(vertices[i], vertices[(i + 1) % n], vertices[j], vertices[(j + 1) % n]))
                return false;
    return true;
}

bool AngleSumHolds(const std::vector<CDoublePoint>& vertices, CDoublePoint p) {
    if (vertices.empty())
        return false;
    double sum = 0.0;
    const size_t n = vertices.size();
    for (size_t i = 0; i < n; ++i) {
        const CDoublePoint& v = vertices[i];
        const CDoublePoint& w = vertices[(i + 1) % n];
        const double ax = v.x - p.x, ay = v.y - p.y;
        const double bx = w.x - p.x, by = w.y - p.y;
        const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
        if (la < 0.0001 || lb < 0.0001)
            return true;
        const double cross = ax * by - ay * bx;
        if (std::fabs(cross) < 1e-8) {
            if (PointInSegmentBox(v.x, v.y, w.x, w.y, p.x, p.y))
                return true;
            continue;
        }
        const double angle = std::acos(std::clamp((ax * bx + ay * by) / (la * lb), -1.0, 1.0));
        sum += cross > 0.0 ? angle : -angle;
    }
    return std::fabs(sum) >= 0.1;
}

bool WindingAngleHolds(const std::vector<CDoublePoint>& vertices, CDoublePoint p) {
    const std::optional<bool> counted = WindingCount(vertices, p);
    return counted ? *counted : AngleSumHolds(vertices, p);
}

}  // namespace outline
