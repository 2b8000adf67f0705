#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/Geometry.h"

// A set of points compared by value, +0 and -0 alike, kept in one open-addressed block: a pass
// over the joints of a layout asks it once for every end, so it makes no allocation for each
// point.
class CPointSet {
  public:
    // Room for this many points before the block grows.
    explicit CPointSet(std::size_t expected = 0);
    // Answers whether the point was not in the set.
    bool Insert(CDoublePoint point);
    bool Contains(CDoublePoint point) const;

  private:
    struct Slot {
        CDoublePoint point;
        bool used = false;
    };

    static std::uint64_t Bits(double coordinate);
    std::size_t SlotOf(CDoublePoint point) const;
    void Grow();

    std::vector<Slot> m_slots;
    std::size_t m_count = 0;
};
