/*
 * Implements DeviceRect's geometry, where any rectangle with no width or no height counts as empty
 * whatever its coordinates: Unite skips an empty one and replaces an empty receiver, Intersects
 * never matches one, and Holds always holds one.
 */
#include "model/PaintRecords.h"

#include <algorithm>
#include <limits>
#include <utility>

void DeviceRect::Normalize() {
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}

void DeviceRect::Unite(const DeviceRect& other) {
    if (other.IsEmpty())
        return;
    if (IsEmpty()) {
        *this = other;
        return;
    }
    left = std::min(left, other.left);
    top = std::min(top, other.top);
    right = std::max(right, other.right);
    bottom = std::max(bottom, other.bottom);
}

namespace {

// A side moved outward, held at the edge of the int range.
int Moved(int side, long long by) {
    constexpr long long kLowest = std::numeric_limits<int>::min();
    constexpr long long kHighest = std::numeric_limits<int>::max();
    // The sum is taken in long long and clamped, so right = INT_MAX - 1 inflated by 5 stays
    // INT_MAX instead of wrapping.
    return static_cast<int>(std::clamp(side + by, kLowest, kHighest));
}

}  // namespace

void DeviceRect::Inflate(int by) {
    left = Moved(left, -static_cast<long long>(by));
    top = Moved(top, -static_cast<long long>(by));
    right = Moved(right, by);
    bottom = Moved(bottom, by);
}

bool DeviceRect::Intersects(const DeviceRect& other) const {
    if (IsEmpty() || other.IsEmpty())
        return false;
    // Rectangles that only touch along an edge do not intersect.
    return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
}

bool DeviceRect::Holds(const DeviceRect& other) const {
    if (other.IsEmpty())
        return true;
    return !IsEmpty() && left <= other.left && top <= other.top && other.right <= right && other.bottom <= bottom;
}
