/*
 * Compares two value sets byte for byte, so -0 and 0 count as different.
 */
#include "track/CCirclePoints.h"

#include <cstring>

bool CCirclePoints::SameBits(const Values& a, const Values& b) {
    static_assert(sizeof(Values) == 7 * sizeof(double), "the values are doubles alone, with no padding");
    return std::memcmp(&a, &b, sizeof(Values)) == 0;
}
