#pragma once

#include <array>
#include <cstddef>
#include <vector>

// The knots one terrain knot is linked to, in the order the links were made. An interior
// knot has at most eight, held within the knot itself: a grid of half a million knots would
// otherwise cost as many heap blocks. A knot with more holds them all in one block of its own.
class CKnotLinks {
  public:
    int GetSize() const { return m_count; }
    int operator[](int i) const { return begin()[i]; }
    const int* begin() const { return m_count > kHeld ? m_spilled.data() : m_held.data(); }
    const int* end() const { return begin() + m_count; }
    void Add(int index) {
        if (m_count < kHeld)
            m_held[static_cast<std::size_t>(m_count++)] = index;
        else
            AddBeyondHeld(index);
    }
    void RemoveAt(int i);

  private:
    void AddBeyondHeld(int index);

    static constexpr int kHeld = 8;
    std::array<int, kHeld> m_held{};
    std::vector<int> m_spilled;
    int m_count = 0;
};
