/*
 * Appends knots by value and adds or removes each link on both of its knots, so either knot can
 * reach the other.
 */
#include "terrain/CWalkerGride.h"

#include <utility>

IMPLEMENT_SERIAL(CWalkerGride, CObject, 1)

int CWalkerGride::Add(CGrideKnot knot) {
    m_knots.push_back(std::move(knot));
    // The new knot's index: 0 after the first Add, 1 after the second.
    return GetSize() - 1;
}

void CWalkerGride::Link(int a, int b) {
    (*this)[a].links.Add(b);
    (*this)[b].links.Add(a);
}

void CWalkerGride::Unlink(int a, int b) {
    if (a < 0 || b < 0 || a >= GetSize() || b >= GetSize())
        return;
    (*this)[a].RemoveLink(b);
    (*this)[b].RemoveLink(a);
}
