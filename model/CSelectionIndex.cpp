#include "model/CSelectionIndex.h"

#include <algorithm>
#include <utility>

#include "model/PointerSlot.h"

bool CSelectionIndex::Holds(CPaintList& selection, const CPaint* object) {
    Sync(selection);
    return !m_slots.empty() && m_tags[SlotOf(object)] != 0;
}

void CSelectionIndex::Inserted(CPaintList& selection, CPaintList::iterator at) {
    if (!Add(*at, at))
        Reread(selection);
}

void CSelectionIndex::Remove(CPaintList& selection, const CPaint* object) {
    Sync(selection);
    if (m_slots.empty())
        return;
    const std::size_t slot = SlotOf(object);
    if (m_tags[slot] == 0)
        return;
    selection.erase(m_slots[slot].at);
    Erase(slot);
    if (m_count != selection.size()) {
        selection.remove(const_cast<CPaint*>(object));
        Reread(selection);
    }
}

void CSelectionIndex::Clear() {
    if (m_count == 0)
        return;
    std::fill(m_tags.begin(), m_tags.end(), 0);
    m_count = 0;
}

void CSelectionIndex::Sync(CPaintList& selection) {
    if (m_count != selection.size())
        Reread(selection);
}

void CSelectionIndex::Reread(CPaintList& selection) {
    Clear();
    // Of an object the list holds twice the first copy is kept; such a list is read afresh
    // every time, as its length never matches.
    for (auto at = selection.begin(); at != selection.end(); ++at) Add(*at, at);
}

bool CSelectionIndex::Add(const CPaint* object, CPaintList::iterator at) {
    // At most half the slots are used, so a probe meets an empty one soon.
    if (2 * (m_count + 1) > m_slots.size())
        Grow();
    const std::size_t slot = SlotOf(object);
    if (m_tags[slot] != 0)
        return false;
    Put(slot, {object, at});
    ++m_count;
    return true;
}

std::size_t CSelectionIndex::SlotOf(const CPaint* object) const {
    const std::size_t mask = m_slots.size() - 1;
    const std::uint8_t tag = PointerTag(object);
    std::size_t at = PointerSlot(object, m_slots.size());
    while (m_tags[at] != 0 && (m_tags[at] != tag || m_slots[at].object != object)) at = (at + 1) & mask;
    return at;
}

void CSelectionIndex::Put(std::size_t slot, const Slot& place) {
    m_slots[slot] = place;
    m_tags[slot] = PointerTag(place.object);
}

// Moves back the objects after the emptied slot that would no longer be found past it.
void CSelectionIndex::Erase(std::size_t slot) {
    const std::size_t mask = m_slots.size() - 1;
    m_tags[slot] = 0;
    --m_count;
    for (std::size_t next = (slot + 1) & mask; m_tags[next] != 0; next = (next + 1) & mask) {
        m_tags[next] = 0;
        Put(SlotOf(m_slots[next].object), m_slots[next]);
    }
}

void CSelectionIndex::Grow() {
    const std::size_t size = std::max<std::size_t>(64, 2 * m_slots.size());
    std::vector<Slot> former(size);
    std::vector<std::uint8_t> formerTags(size);
    std::swap(former, m_slots);
    std::swap(formerTags, m_tags);
    for (std::size_t slot = 0; slot < former.size(); ++slot)
        if (formerTags[slot] != 0)
            Put(SlotOf(former[slot].object), former[slot]);
}
