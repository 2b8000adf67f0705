/*
 * The points sit in one power-of-two block with linear probing. SlotOf hashes both coordinates and
 * walks from there to the slot holding the point or to the first empty one. Insert fills that slot
 * and Contains tests it. Insert doubles the block before it would pass half full.
 */
#include "model/CPointSet.h"

#include <bit>
#include <utility>

CPointSet::CPointSet(std::size_t expected) {
    // At most half the slots are used, so a probe meets an empty one soon.
    m_slots.resize(std::bit_ceil(2 * expected + 16));
}

bool CPointSet::Insert(CDoublePoint point) {
    // Example: with 16 slots, the ninth insert grows the block to 32 first. SlotOf then runs on
    // the new block.
    if (2 * (m_count + 1) > m_slots.size())
        Grow();
    Slot& slot = m_slots[SlotOf(point)];
    if (slot.used)
        return false;
    slot = {point, true};
    ++m_count;
    return true;
}

bool CPointSet::Contains(CDoublePoint point) const {
    return m_slots[SlotOf(point)].used;
}

std::uint64_t CPointSet::Bits(double coordinate) {
    // +0 and -0 both map to 0, so the two hash alike, just as == counts them equal.
    return coordinate == 0.0 ? 0 : std::bit_cast<std::uint64_t>(coordinate);
}

std::size_t CPointSet::SlotOf(CDoublePoint point) const {
    std::uint64_t mixed = Bits(point.x) * 0x9E3779B97F4A7C15ull ^ Bits(point.y);
    mixed ^= mixed >> 29;
    mixed *= 0xBF58476D1CE4E5B9ull;
    mixed ^= mixed >> 32;
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = static_cast<std::size_t>(mixed) & mask;
    while (m_slots[at].used && !(m_slots[at].point == point)) at = (at + 1) & mask;
    return at;
}

void CPointSet::Grow() {
    // The used slots are placed again in the doubled block, and m_count stays as it was.
    std::vector<Slot> former(2 * m_slots.size());
    std::swap(former, m_slots);
    for (const Slot& slot : former)
        if (slot.used)
            m_slots[SlotOf(slot.point)] = slot;
}
