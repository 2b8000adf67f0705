#include "model/CSelectionIndex.h"

#include <algorithm>
#include <utility>

#include "model/PointerSlot.h"

bool CSelectionIndex::Holds(CPaintList& selection, const CPaint* object) {
    Sync(selection);
    return !m_slots.empty() && m_slots[SlotOf(object)].object != nullptr;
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
    if (m_slots[slot].object == nullptr)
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
    for (Slot& slot : m_slots) slot.object = nullptr;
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
    Slot& slot = m_slots[SlotOf(object)];
    if (slot.object != nullptr)
        return false;
    slot = {object, at};
    ++m_count;
    return true;
}

std::size_t CSelectionIndex::SlotOf(const CPaint* object) const {
    const std::size_t mask = m_slots.size() - 1;
    std::size_t at = PointerSlot(object, m_slots.size());
    while (m_slots[at].object != nullptr && m_slots[at].object != object) at = (at + 1) & mask;
    return at;
}

// Moves back the objects after the emptied slot that would no longer be found past it.
void CSelectionIndex::Erase(std::size_t slot) {
    const std::size_t mask = m_slots.size() - 1;
    m_slots[slot].object = nullptr;
    --m_count;
    for (std::size_t next = (slot + 1) & mask; m_slots[next].object != nullptr; next = (next + 1) & mask) {
        Slot moving = std::exchange(m_slots[next], Slot{});
        m_slots[SlotOf(moving.object)] = moving;
    }
}

void CSelectionIndex::Grow() {
    std::vector<Slot> former(std::max<std::size_t>(64, 2 * m_slots.size()));
    std::swap(former, m_slots);
    for (const Slot& slot : former)
        if (slot.object != nullptr)
            m_slots[SlotOf(slot.object)] = slot;
}
