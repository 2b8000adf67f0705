/*
 * Keeps an area in layout units together with a margin in device units. FromDevice divides a
 * view's device edges by the mapping's factor, and Unite grows the area while keeping the larger
 * margin. In multiplies the edges back by the factor, rounds them outward and adds the margin. An
 * empty area adds nothing when united and maps to an empty rectangle, and so does a factor that is
 * not finite or not above zero.
 */
#include "model/CLayoutArea.h"

#include <algorithm>
#include <cmath>

#include "model/CViewMapping.h"
#include "model/Geometry.h"

namespace {

// Device edges mapped back and forth come back a hair off the whole unit they were: the hair is
// not a unit more.
constexpr double kHair = 1e-6;

// Rounds down, but a value up to kHair below a whole counts as that whole: 2.9999999 gives 3, not
// 2.
int Lower(double value) {
    return TruncateCoordinate(std::floor(value + kHair));
}

// Rounds up, but a value up to kHair above a whole stays that whole: 3.0000001 gives 3, not 4.
int Upper(double value) {
    return TruncateCoordinate(std::ceil(value - kHair));
}

}  // namespace

// Orders the corners so that min is never above max, and turns a negative margin into 0. The
// result is never empty, even for a single point.
CLayoutArea::CLayoutArea(double minX, double minY, double maxX, double maxY, int margin)
    : m_fMinX(std::min(minX, maxX)),
      m_fMinY(std::min(minY, maxY)),
      m_fMaxX(std::max(minX, maxX)),
      m_fMaxY(std::max(minY, maxY)),
      m_nMargin(std::max(margin, 0)),
      m_bEmpty(false) {}

CLayoutArea CLayoutArea::FromDevice(const DeviceRect& rect, const CViewMapping& mapping) {
    DeviceRect upright = rect;
    upright.Normalize();
    const double factor = mapping.Factor();
    if (upright.IsEmpty() || !std::isfinite(factor) || factor <= 0.0)
        return {};
    // With factor 2, the device rectangle (10, 20, 30, 40) becomes (5, 10, 15, 20).
    return {upright.left / factor, upright.top / factor, upright.right / factor, upright.bottom / factor, 0};
}

void CLayoutArea::Unite(const CLayoutArea& other) {
    if (other.m_bEmpty)
        return;
    if (m_bEmpty) {
        *this = other;
        return;
    }
    m_fMinX = std::min(m_fMinX, other.m_fMinX);
    m_fMinY = std::min(m_fMinY, other.m_fMinY);
    m_fMaxX = std::max(m_fMaxX, other.m_fMaxX);
    m_fMaxY = std::max(m_fMaxY, other.m_fMaxY);
    // The margins are not added: the larger one covers both.
    m_nMargin = std::max(m_nMargin, other.m_nMargin);
}

void CLayoutArea::HangFrom(double x, double y, int reach) {
    // A point area with the margin as reach, so only the margin reaches past the point.
    Unite(CLayoutArea(x, y, x, y, reach));
}

DeviceRect CLayoutArea::In(const CViewMapping& mapping) const {
    const double factor = mapping.Factor();
    if (m_bEmpty || !std::isfinite(factor) || factor <= 0.0)
        return {};
    // Outward rounding keeps each device unit the area partly covers.
    DeviceRect rect{Lower(m_fMinX * factor), Lower(m_fMinY * factor), Upper(m_fMaxX * factor),
                    Upper(m_fMaxY * factor)};
    rect.Inflate(m_nMargin);
    return rect;
}
