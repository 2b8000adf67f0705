/*
 * Grid knots keep the indices of knots they link to; a link can be tested for, or removed along
 * with every copy of it.
 */
#include "terrain/CGrideKnot.h"

#include <algorithm>

IMPLEMENT_SERIAL(CGrideKnot, CObject, 1)

bool CGrideKnot::IsLinkedTo(int index) const {
    return std::find(links.begin(), links.end(), index) != links.end();
}

void CGrideKnot::RemoveLink(int index) {
    // Counting down means RemoveAt only shifts entries already checked, so each duplicate is
    // found.
    for (int i = links.GetSize() - 1; i >= 0; --i)
        if (links[i] == index)
            links.RemoveAt(i);
}

static_assert(sizeof(CGrideKnot) <= 64, "a terrain's grid writes half a million knots and more");
