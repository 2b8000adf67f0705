#include "platform/gdi/RectRegion.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Rows a polygon region is rasterised over; the drawing layer's coordinates stay well inside.
constexpr int kRowLimit = 1 << 16;

using Spans = std::vector<std::pair<int, int>>;

Spans SpansInBand(const std::vector<CRect>& rects, int top, int bottom) {
    Spans spans;
    for (const CRect& r : rects)
        if (r.top <= top && r.bottom >= bottom)
            spans.emplace_back(r.left, r.right);
    return spans;
}

bool Inside(const Spans& spans, int x) {
    for (auto [l, r] : spans)
        if (x >= l && x < r)
            return true;
    return false;
}

bool Apply(int mode, bool a, bool b) {
    switch (mode) {
        case RGN_AND:
            return a && b;
        case RGN_OR:
            return a || b;
        case RGN_XOR:
            return a != b;
        case RGN_DIFF:
            return a && !b;
        default:
            return a;
    }
}

Spans CombineSpans(const Spans& a, const Spans& b, int mode) {
    std::vector<int> edges;
    for (auto [l, r] : a) edges.push_back(l), edges.push_back(r);
    for (auto [l, r] : b) edges.push_back(l), edges.push_back(r);
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    Spans out;
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        if (!Apply(mode, Inside(a, edges[i]), Inside(b, edges[i])))
            continue;
        if (!out.empty() && out.back().second == edges[i]) {
            out.back().second = edges[i + 1];
        } else {
            out.emplace_back(edges[i], edges[i + 1]);
        }
    }
    return out;
}

// Appends a band, merging it into the band above when both have the same spans and touch.
void AppendBand(std::vector<CRect>& rects, std::size_t& lastBandStart, const Spans& spans, int top,
                int bottom) {
    if (spans.empty())
        return;
    const std::size_t lastCount = rects.size() - lastBandStart;
    bool same = lastCount == spans.size() && lastCount > 0 && rects[lastBandStart].bottom == top;
    for (std::size_t i = 0; same && i < spans.size(); ++i)
        same = rects[lastBandStart + i].left == spans[i].first &&
               rects[lastBandStart + i].right == spans[i].second;
    if (same) {
        for (std::size_t i = lastBandStart; i < rects.size(); ++i) rects[i].bottom = bottom;
        return;
    }
    lastBandStart = rects.size();
    for (auto [l, r] : spans) rects.emplace_back(l, top, r, bottom);
}

using Crossings = std::vector<std::pair<double, int>>;

// Where an edge crosses the row's centre line, and which way it runs.
std::pair<double, int> Crossing(const POINT& p, const POINT& q, double yc) {
    const double x = p.x + (yc - p.y) * (static_cast<double>(q.x) - p.x) / (static_cast<double>(q.y) - p.y);
    return {x, q.y > p.y ? 1 : -1};
}

// The spans between a row's crossings, sorted by place, that the fill mode counts inside.
Spans SpansOfCrossings(Crossings& crossings, int fillMode) {
    std::sort(crossings.begin(), crossings.end());
    Spans spans;
    int winding = 0;
    for (std::size_t i = 0; i + 1 < crossings.size(); ++i) {
        winding += fillMode == WINDING ? crossings[i].second : 1;
        const bool inside = fillMode == WINDING ? winding != 0 : (winding & 1) != 0;
        if (!inside)
            continue;
        const double from = std::clamp(std::ceil(crossings[i].first - 0.5), -2e9, 2e9);
        const double to = std::clamp(std::ceil(crossings[i + 1].first - 0.5), -2e9, 2e9);
        if (to <= from)
            continue;
        if (!spans.empty() && spans.back().second >= from) {
            spans.back().second = std::max(spans.back().second, static_cast<int>(to));
        } else {
            spans.emplace_back(static_cast<int>(from), static_cast<int>(to));
        }
    }
    return spans;
}

// An edge that crosses the centre lines of the rows from first to last.
struct RowEdge {
    long first;
    long last;
    int from;
};

// The edges that cross some row's centre line within the row limit, by their first row. An edge
// from y0 to y1 crosses the centre lines y + 0.5 of the rows y0 to y1 - 1.
std::vector<RowEdge> EdgeTable(const POINT* points, int count) {
    std::vector<RowEdge> edges;
    for (int i = 0; i < count; ++i) {
        const POINT& p = points[i];
        const POINT& q = points[(i + 1) % count];
        const long first = std::max<long>(std::min(p.y, q.y), -kRowLimit);
        const long last = std::min<long>(std::max(p.y, q.y), kRowLimit) - 1;
        if (first <= last)
            edges.push_back({first, last, i});
    }
    std::sort(edges.begin(), edges.end(),
              [](const RowEdge& a, const RowEdge& b) { return a.first < b.first; });
    return edges;
}

}  // namespace

RectRegion::RectRegion(const CRect& rect) {
    CRect r(rect);
    r.NormalizeRect();
    if (!r.IsRectEmpty())
        m_rects.push_back(r);
}

// Row by row down the edge table, each row taking only the edges that cross it (the active
// edges), so the work follows the points and the crossings rather than rows times points.
RectRegion RectRegion::FromPolygon(const POINT* points, int count, int fillMode) {
    RectRegion region;
    if (!points || count < 3)
        return region;
    const std::vector<RowEdge> edges = EdgeTable(points, count);
    std::vector<RowEdge> active;
    Crossings crossings;
    std::size_t lastBand = 0, next = 0;
    long y = edges.empty() ? 0 : edges.front().first;
    while (next < edges.size() || !active.empty()) {
        if (active.empty())
            y = std::max(y, edges[next].first);
        for (; next < edges.size() && edges[next].first == y; ++next) active.push_back(edges[next]);
        crossings.clear();
        for (const RowEdge& edge : active)
            crossings.push_back(Crossing(points[edge.from], points[(edge.from + 1) % count], y + 0.5));
        AppendBand(region.m_rects, lastBand, SpansOfCrossings(crossings, fillMode), static_cast<int>(y),
                   static_cast<int>(y + 1));
        std::erase_if(active, [y](const RowEdge& edge) { return edge.last == y; });
        ++y;
    }
    return region;
}

RectRegion RectRegion::Combine(const RectRegion& a, const RectRegion& b, int mode) {
    if (mode == RGN_COPY)
        return a;
    std::vector<int> ys;
    for (const auto* region : {&a, &b})
        for (const CRect& r : region->m_rects) ys.push_back(r.top), ys.push_back(r.bottom);
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    RectRegion out;
    std::size_t lastBand = 0;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i) {
        const Spans spans = CombineSpans(SpansInBand(a.m_rects, ys[i], ys[i + 1]),
                                         SpansInBand(b.m_rects, ys[i], ys[i + 1]), mode);
        AppendBand(out.m_rects, lastBand, spans, ys[i], ys[i + 1]);
    }
    return out;
}

bool RectRegion::Contains(int x, int y) const {
    return std::any_of(m_rects.begin(), m_rects.end(),
                       [&](const CRect& r) { return r.PtInRect(CPoint(x, y)); });
}

bool RectRegion::Intersects(const CRect& rect) const {
    return std::any_of(m_rects.begin(), m_rects.end(), [&](const CRect& r) {
        CRect both;
        return both.IntersectRect(&r, &rect) != FALSE;
    });
}

CRect RectRegion::Bounds() const {
    CRect bounds;
    for (const CRect& r : m_rects) bounds |= r;
    return bounds;
}

void RectRegion::Offset(int dx, int dy) {
    for (CRect& r : m_rects) r.OffsetRect(dx, dy);
}

int RectRegion::Complexity() const {
    if (m_rects.empty())
        return NULLREGION;
    return m_rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

bool RectRegion::operator==(const RectRegion& other) const {
    return m_rects == other.m_rects;
}
