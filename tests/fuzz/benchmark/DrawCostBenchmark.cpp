#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "drawing/CPolygon.h"
#include "drawing/CSpline.h"
#include "tests/drawing/PolygonOutline.h"
#include "tests/fuzz/FuzzSupport.h"

// What opening and drawing a layout costs beside what its file holds: one curve or outline of
// 100,000 points beside a twin of as many points in small polygons, and small layouts whose few
// objects once cost far more to draw or build than their bytes. Each is opened and drawn once,
// as the fuzz targets open and draw a layout, and timed on that first run.

namespace {

namespace fs = std::filesystem;

constexpr int kPoints = 100000;
constexpr int kTwinCorners = 4;

fs::path WriteLayout(const char* name, const std::function<void(CCVNDoc&)>& build) {
    CFuzzDoc doc;
    doc.OnNewDocument();
    build(doc);
    doc.m_rootGroup.SetTool(&doc.m_tool);
    for (CPaint* member : doc.m_rootGroup.m_members) member->RecalcFrames();
    const FuzzBytes bytes = SaveLayout(doc);
    return WriteFuzzFile(name, bytes.data(), bytes.size());
}

void OpenAndDraw(benchmark::State& state, const fs::path& layout) {
    for (auto _ : state) {
        CFuzzDoc doc;
        benchmark::DoNotOptimize(doc.OnOpenDocument(layout.c_str()));
        DrawAndHitTestLayout(doc);
    }
}

// A point of a wavy ring round the plan's origin, thousands of pixels across at the starting zoom.
CDoublePoint OnRing(int index, int count) {
    const double angle = 2.0 * M_PI * index / count;
    const double radius = 20000.0 + 3000.0 * std::sin(angle * 7.0);
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

// Small filled squares in rows, together as many corners as the large outline's points.
void AddTwin(CCVNDoc& doc) {
    for (int index = 0; index < kPoints / kTwinCorners; ++index) {
        auto* square = AddTo(&doc.m_rootGroup, new CPolygon(0, &doc.m_tool, 0.0, 0.0));
        const double x = 300.0 * (index % 200) - 30000.0, y = 300.0 * (index / 200) - 20000.0;
        ShapeOutline(*square, {{x, y}, {x + 200.0, y}, {x + 200.0, y + 200.0}, {x, y + 200.0}});
        square->m_bFillOn = TRUE;
    }
}

void FilledOutline(benchmark::State& state, bool twin) {
    const fs::path layout = WriteLayout(twin ? "outline-twin.cvn" : "outline.cvn", [twin](CCVNDoc& doc) {
        if (twin)
            return AddTwin(doc);
        auto* polygon = AddTo(&doc.m_rootGroup, new CPolygon(0, &doc.m_tool, 0.0, 0.0));
        std::vector<CDoublePoint> ring;
        for (int index = 0; index < kPoints; ++index) ring.push_back(OnRing(index, kPoints));
        ShapeOutline(*polygon, ring);
        polygon->m_bFillOn = TRUE;
    });
    OpenAndDraw(state, layout);
}
BENCHMARK_CAPTURE(FilledOutline, one_of_100k_points, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(FilledOutline, twin, true)->Unit(benchmark::kMillisecond)->Iterations(1);

void Spline(benchmark::State& state, bool twin) {
    const fs::path layout = WriteLayout(twin ? "spline-twin.cvn" : "spline.cvn", [twin](CCVNDoc& doc) {
        if (twin)
            return AddTwin(doc);
        auto* spline = AddTo(&doc.m_rootGroup, new CSpline(0, &doc.m_tool, 0.0, 0.0));
        spline->m_points.SetSize(CSpline::kFirstNode);
        for (int index = 0; index < kPoints; ++index) {
            const CDoublePoint p = OnRing(index, kPoints);
            spline->m_points.Add(p.x, p.y);
        }
        constexpr double kReach = 30000.0;
        spline->m_fCornerX1 = spline->m_fReferenceX1 = -kReach;
        spline->m_fCornerY1 = spline->m_fReferenceY1 = kReach;
        spline->m_fCornerX2 = spline->m_fReferenceX2 = kReach;
        spline->m_fCornerY2 = spline->m_fReferenceY2 = -kReach;
        spline->MeasureShape();
    });
    OpenAndDraw(state, layout);
}
BENCHMARK_CAPTURE(Spline, one_of_100k_points, false)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(Spline, twin, true)->Unit(benchmark::kMillisecond)->Iterations(1);

// The small layouts of the layout fuzz target's stored inputs that once took a second, written
// into the fuzz folder as the target writes what it is given (which readies the program first).
void StoredLayout(benchmark::State& state, const char* name) {
    std::ifstream stored(fs::path(CORVANE_LAYOUT_INPUTS) / name, std::ios::binary);
    const FuzzBytes bytes{std::istreambuf_iterator<char>(stored), std::istreambuf_iterator<char>()};
    OpenAndDraw(state, WriteFuzzFile("stored.cvn", bytes.data(), bytes.size()));
}
BENCHMARK_CAPTURE(StoredLayout, ties_a_billion_pixels_wide, "ties-a-billion-pixels-wide")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(StoredLayout, terrain_grid_at_the_opened_limit, "terrain-grid-at-the-opened-limit")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(StoredLayout, spline_track_with_vanishing_tie_spacing,
                  "spline-track-with-vanishing-tie-spacing")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
