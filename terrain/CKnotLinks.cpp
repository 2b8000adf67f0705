/*
 * Copies, moves and resizes the link list. The count alone decides which side of the union is
 * live: above eight links the block, otherwise the inline ints.
 */
#include "terrain/CKnotLinks.h"

#include <algorithm>

CKnotLinks::CKnotLinks(const CKnotLinks& other) { CopyFrom(other); }

CKnotLinks::CKnotLinks(CKnotLinks&& other) noexcept { TakeFrom(other); }

CKnotLinks& CKnotLinks::operator=(const CKnotLinks& other) {
    if (this != &other) {
        // Frees any old block first, since CopyFrom overwrites the union without looking at it.
        FreeSpilled();
        CopyFrom(other);
    }
    return *this;
}

CKnotLinks& CKnotLinks::operator=(CKnotLinks&& other) noexcept {
    if (this != &other) {
        FreeSpilled();
        TakeFrom(other);
    }
    return *this;
}

CKnotLinks::~CKnotLinks() { FreeSpilled(); }

void CKnotLinks::CopyFrom(const CKnotLinks& other) {
    if (other.Spilled()) {
        int* links = new int[static_cast<std::size_t>(other.m_count)];
        std::copy(other.begin(), other.end(), links);
        m_spilled = Block{links, other.m_count};
    } else {
        std::copy(other.m_held, other.m_held + kHeld, m_held);
    }
    m_count = other.m_count;
}

void CKnotLinks::TakeFrom(CKnotLinks& other) noexcept {
    if (other.Spilled())
        m_spilled = other.m_spilled;
    else
        std::copy(other.m_held, other.m_held + kHeld, m_held);
    m_count = other.m_count;
    // A zero count makes the source read as inline, so it never frees the block now owned here.
    other.m_count = 0;
}

void CKnotLinks::FreeSpilled() noexcept {
    if (Spilled())
        delete[] m_spilled.links;
    m_count = 0;
}

void CKnotLinks::AddBeyondHeld(int index) {
    // Grows at eight links or at a full block, doubling: the ninth link makes a block of 16, the
    // seventeenth one of 32. The links are copied out before the block's fields overwrite the
    // inline ints.
    if (m_count == kHeld || m_count == m_spilled.room) {
        const int room = 2 * m_count;
        int* links = new int[static_cast<std::size_t>(room)];
        std::copy(begin(), end(), links);
        if (m_count > kHeld)
            delete[] m_spilled.links;
        m_spilled = Block{links, room};
    }
    m_spilled.links[m_count++] = index;
}

void CKnotLinks::RemoveAt(int i) {
    int* links = Spilled() ? m_spilled.links : m_held;
    std::copy(links + i + 1, links + m_count, links + i);
    // Falling back to eight links moves them inline and frees the block through the local pointer,
    // since the copy overwrites the union's block fields.
    if (--m_count == kHeld) {
        std::copy(links, links + kHeld, m_held);
        delete[] links;
    }
}
