#pragma once

#include <cstddef>

// The knots one terrain knot is linked to, in the order the links were made. An interior
// knot has at most eight, held within the knot itself: a grid of half a million knots would
// otherwise cost as many heap blocks. A knot with more holds them all in one block of its own,
// whose place and size take the room of the held links, so that a knot fills 64 bytes.
class CKnotLinks {
  public:
    CKnotLinks() = default;
    CKnotLinks(const CKnotLinks& other);
    CKnotLinks(CKnotLinks&& other) noexcept;
    CKnotLinks& operator=(const CKnotLinks& other);
    CKnotLinks& operator=(CKnotLinks&& other) noexcept;
    ~CKnotLinks();

    int GetSize() const { return m_count; }
    int operator[](int i) const { return begin()[i]; }
    const int* begin() const { return Spilled() ? m_spilled.links : m_held; }
    const int* end() const { return begin() + m_count; }
    void Add(int index) {
        if (m_count < kHeld)
            m_held[m_count++] = index;
        else
            AddBeyondHeld(index);
    }
    void RemoveAt(int i);

  private:
    struct Block {
        int* links;
        int room;
    };

    bool Spilled() const { return m_count > kHeld; }
    void AddBeyondHeld(int index);
    void CopyFrom(const CKnotLinks& other);
    void TakeFrom(CKnotLinks& other) noexcept;
    void FreeSpilled() noexcept;

    static constexpr int kHeld = 8;
    union {
        int m_held[kHeld] = {};
        Block m_spilled;
    };
    int m_count = 0;
};
