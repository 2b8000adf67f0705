/*
 * Turns device-space figures into pixel coverage masks and polylines by way of cairo. AddPath
 * replays a DevicePath's steps onto a cairo context. Render uses that twice: once on a 1×1 probe
 * to measure the figure's extents, and once onto a mask buffer sized to those extents within the
 * limit. FillMask and StrokeMask supply the fill rule or pen settings. FlattenPath returns
 * straight figures' own points and otherwise has cairo flatten curves and arcs.
 */
#include "platform/gdi/CoverageMask.h"

#include <cairo.h>
#include <algorithm>
#include <cmath>

#include "platform/gdi/GdiTypes.h"

namespace {

void AddArc(cairo_t* cr, const double* v) {
    // Radii are floored at 1e-9 so the scale never becomes zero, which would leave the context's
    // matrix singular.
    const double rx = std::max(v[2], 1e-9), ry = std::max(v[3], 1e-9);
    // Save and restore confine the translate and scale to building the arc. Cairo stores path
    // points in device space, so later steps and the stroke width see the outer matrix.
    cairo_save(cr);
    cairo_translate(cr, v[0], v[1]);
    cairo_scale(cr, rx, ry);
    // v[6] is nonzero for increasing angles, which is cairo_arc's direction. Cairo also adds a
    // line from the current point to the arc's start.
    if (v[6] != 0.0) {
        cairo_arc(cr, 0, 0, 1, v[4], v[5]);
    } else {
        cairo_arc_negative(cr, 0, 0, 1, v[4], v[5]);
    }
    cairo_restore(cr);
}

void AddPath(cairo_t* cr, const DevicePath& path) {
    for (const auto& step : path.Steps()) {
        const double* v = step.v;
        switch (step.kind) {
            case DevicePath::Step::Move:
                cairo_move_to(cr, v[0], v[1]);
                break;
            case DevicePath::Step::Line:
                cairo_line_to(cr, v[0], v[1]);
                break;
            case DevicePath::Step::Curve:
                cairo_curve_to(cr, v[0], v[1], v[2], v[3], v[4], v[5]);
                break;
            case DevicePath::Step::EllipseArc:
                AddArc(cr, v);
                break;
            // A Close step carries no coordinates, so v is not read here.
            case DevicePath::Step::Close:
                cairo_close_path(cr);
                break;
        }
    }
}

// The integer rectangle around extents, within limit.
CRect Enclosing(double x1, double y1, double x2, double y2, const CRect& limit) {
    // Extents are clamped to ±1e9 before conversion, so a huge or infinite extent still gives a
    // representable int.
    const auto clampInt = [](double v) { return static_cast<int>(std::clamp(v, -1e9, 1e9)); };
    // Each side is widened by a pixel beyond the floor or ceiling. For example, extents (2.3,
    // 4.0)–(7.6, 9.0) give the box (1, 3)–(9, 10) before it is cut to limit.
    CRect box(clampInt(std::floor(x1)) - 1, clampInt(std::floor(y1)) - 1, clampInt(std::ceil(x2)) + 1,
              clampInt(std::ceil(y2)) + 1);
    CRect result;
    // When the box misses limit, the result is empty, and Render then returns an empty mask
    // without drawing.
    result.IntersectRect(&box, &limit);
    return result;
}

template <typename Paint>
CoverageMask Render(const DevicePath& path, const CRect& limit, bool stroke, Paint&& prepare) {
    // The probe surface only serves to measure extents with the same settings the real draw uses;
    // its pixels are never read.
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(probe);
    // prepare runs on each context, because every new cairo_t starts from default fill rule,
    // width, cap, join and dashes.
    prepare(cr);
    AddPath(cr, path);
    double x1, y1, x2, y2;
    if (stroke) {
        cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
    } else {
        cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(probe);
    CoverageMask mask(Enclosing(x1, y1, x2, y2, limit));
    if (mask.IsEmpty())
        return mask;
    const CRect& b = mask.Bounds();
    // Cairo draws straight into the mask's own buffer, using the stride the mask computed for it.
    // The buffer must not be reallocated before the surface is destroyed.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(mask.Data(), CAIRO_FORMAT_A8, b.Width(),
                                                                   b.Height(), mask.Stride());
    cr = cairo_create(surface);
    // With antialiasing off, each pixel comes out 0 or 255.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    // Shifting by the mask's top-left corner maps device coordinates onto buffer offsets.
    cairo_translate(cr, -b.left, -b.top);
    prepare(cr);
    AddPath(cr, path);
    if (stroke) {
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    // The flush makes sure cairo's drawing has reached the mask's bytes before the surface goes
    // away.
    cairo_surface_flush(surface);
    cairo_surface_destroy(surface);
    return mask;
}

cairo_line_cap_t CapOf(unsigned endCap) {
    switch (endCap & PS_ENDCAP_MASK) {
        case PS_ENDCAP_SQUARE:
            return CAIRO_LINE_CAP_SQUARE;
        case PS_ENDCAP_FLAT:
            return CAIRO_LINE_CAP_BUTT;
        default:
            // PS_ENDCAP_ROUND and any unrecognised value both map to a round cap.
            return CAIRO_LINE_CAP_ROUND;
    }
}

cairo_line_join_t JoinOf(unsigned join) {
    switch (join & PS_JOIN_MASK) {
        case PS_JOIN_BEVEL:
            return CAIRO_LINE_JOIN_BEVEL;
        case PS_JOIN_MITER:
            return CAIRO_LINE_JOIN_MITER;
        default:
            // PS_JOIN_ROUND and any unrecognised value both map to a round join.
            return CAIRO_LINE_JOIN_ROUND;
    }
}

double DistanceToSegment(PointD p, PointD a, PointD b) {
    const double dx = b.x - a.x, dy = b.y - a.y, squared = dx * dx + dy * dy;
    // t is the projection of p onto the segment, clamped to its ends. A zero-length segment gives
    // t = 0, so the result is the distance to a: p (3, 4) with a = b = (0, 0) gives 5.
    const double t =
        squared > 0.0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / squared, 0.0, 1.0) : 0.0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// A single segment's stroke holds every point within half its width of the segment that a flat
// cap leaves in, so a pen wider than twice the limit's farthest corner from it paints the limit
// as one just wider than that. Cairo holds coordinates only to some eight million and works in
// proportion to the width: a wider pen it draws wrongly, and slowly.
double WidthWithinReach(const DevicePath& path, double width, const CRect& limit) {
    const auto& steps = path.Steps();
    // Only a lone Move followed by one Line is narrowed; any other figure keeps its width.
    if (steps.size() != 2 || steps[0].kind != DevicePath::Step::Move ||
        steps[1].kind != DevicePath::Step::Line)
        return width;
    const PointD a{steps[0].v[0], steps[0].v[1]}, b{steps[1].v[0], steps[1].v[1]};
    double farthest = 0.0;
    for (const double x : {limit.left, limit.right})
        for (const double y : {limit.top, limit.bottom})
            farthest = std::max(farthest, DistanceToSegment({x, y}, a, b));
    // The two extra pixels keep the narrowed pen beyond the limit's corners. If the farthest
    // corner is 100 from the segment, a width of 10000 becomes 204, and a width of 50 stays 50.
    return std::min(width, 2.0 * (farthest + 2.0));
}

}  // namespace

DevicePath DevicePath::Shifted(double d) const {
    DevicePath moved(*this);
    for (Step& step : moved.m_steps) {
        // Curves move all three points, Close has none to move, and the other kinds move one pair.
        // For an arc that pair is the centre, so its radii and angles stay as they are.
        const int pairs = step.kind == Step::Curve ? 3 : step.kind == Step::Close ? 0 : 1;
        for (int i = 0; i < pairs; ++i) step.v[2 * i] += d, step.v[2 * i + 1] += d;
    }
    return moved;
}

CoverageMask::CoverageMask(const CRect& bounds) : m_bounds(bounds) {
    // Any empty bounds are normalised to the all-zero rectangle, leaving the stride 0 and no
    // pixels.
    if (m_bounds.IsRectEmpty()) {
        m_bounds.SetRectEmpty();
        return;
    }
    // The stride comes from cairo so that each row has the length and alignment
    // cairo_image_surface_create_for_data expects.
    m_stride = cairo_format_stride_for_width(CAIRO_FORMAT_A8, m_bounds.Width());
    m_cover.assign(static_cast<std::size_t>(m_stride) * m_bounds.Height(), 0);
}

CoverageMask FillMask(const DevicePath& path, bool winding, const CRect& limit) {
    return Render(path, limit, false, [winding](cairo_t* cr) {
        // winding selects the nonzero rule; otherwise even-odd decides which pixels are inside.
        cairo_set_fill_rule(cr, winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    });
}

CoverageMask StrokeMask(const DevicePath& path, double width, unsigned endCap, unsigned join,
                        const std::vector<double>& dashes, const CRect& limit) {
    // Only an undashed stroke is narrowed by WidthWithinReach; a dashed one keeps its full width.
    const double reach = dashes.empty() ? WidthWithinReach(path, width, limit) : width;
    // Capturing by reference holds because Render calls the lambda only before it returns.
    return Render(path, limit, true, [&](cairo_t* cr) {
        cairo_set_line_width(cr, reach);
        cairo_set_line_cap(cr, CapOf(endCap));
        cairo_set_line_join(cr, JoinOf(join));
        if (!dashes.empty())
            cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), 0);
    });
}

namespace {

// Straight figures need no flattening: their polylines are the steps themselves.
std::vector<std::vector<PointD>> StraightPolylines(const DevicePath& path) {
    std::vector<std::vector<PointD>> lines;
    for (const auto& step : path.Steps()) {
        switch (step.kind) {
            case DevicePath::Step::Move:
                lines.push_back({{step.v[0], step.v[1]}});
                break;
            case DevicePath::Step::Line:
                if (lines.empty())
                    lines.emplace_back();
                // A Line with no Move before it starts a polyline of its own.
                lines.back().push_back({step.v[0], step.v[1]});
                break;
            // Here only Close reaches this branch. The ring is closed by repeating its first
            // point, and a new polyline starts there so that later Lines continue from the closed
            // figure's start.
            default:
                if (!lines.empty() && !lines.back().empty()) {
                    const PointD first = lines.back().front();
                    lines.back().push_back(first);
                    lines.push_back({first});
                }
                break;
        }
    }
    // Polylines of fewer than two points are dropped, such as a lone Move or the seed left after a
    // final Close.
    std::erase_if(lines, [](const auto& line) { return line.size() < 2; });
    return lines;
}

}  // namespace

std::vector<std::vector<PointD>> FlattenPath(const DevicePath& path) {
    const bool straight = std::none_of(path.Steps().begin(), path.Steps().end(), [](const auto& step) {
        return step.kind == DevicePath::Step::Curve || step.kind == DevicePath::Step::EllipseArc;
    });
    if (straight)
        return StraightPolylines(path);
    cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(probe);
    // A tolerance of 0.1 keeps flattened segments within a tenth of a pixel of the true curve.
    cairo_set_tolerance(cr, 0.1);
    AddPath(cr, path);
    cairo_path_t* flat = cairo_copy_path_flat(cr);
    std::vector<std::vector<PointD>> lines;
    // Each element spans header.length entries: the header, then its points in d[1] onward.
    for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
        const cairo_path_data_t* d = &flat->data[i];
        switch (d->header.type) {
            case CAIRO_PATH_MOVE_TO:
                lines.push_back({{d[1].point.x, d[1].point.y}});
                break;
            case CAIRO_PATH_LINE_TO:
                if (lines.empty())
                    lines.emplace_back();
                lines.back().push_back({d[1].point.x, d[1].point.y});
                break;
            case CAIRO_PATH_CLOSE_PATH:
                if (!lines.empty() && !lines.back().empty()) {
                    const PointD first = lines.back().front();
                    lines.back().push_back(first);
                    lines.push_back({first});
                }
                break;
            // A flattened path carries no curves, so anything else is skipped.
            default:
                break;
        }
    }
    cairo_path_destroy(flat);
    cairo_destroy(cr);
    cairo_surface_destroy(probe);
    std::erase_if(lines, [](const auto& line) { return line.size() < 2; });
    return lines;
}
