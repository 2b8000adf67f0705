#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/PaintRecords.h"

// Where each object lies in a host's selection list, so that asking whether an object is
// selected and taking it out cost the same on a layout of 50,000 pieces as on one of ten.
// The objects enter and leave the list through it; a list whose length no longer matches
// was changed behind its back and is read afresh. The places are kept in one open-addressed
// block, so that a whole-layout command makes no allocation for each object it selects. A byte
// for each slot tells an empty one from a used one and most objects apart: asked about an
// object it does not hold, as for each part of each copy a Duplicate makes, the index mostly
// reads those bytes alone, a sixteenth of the block.
class CSelectionIndex {
  public:
    bool Holds(CPaintList& selection, const CPaint* object);
    // The object was put into the list at `at`.
    void Inserted(CPaintList& selection, CPaintList::iterator at);
    // Takes every copy of the object out of the list.
    void Remove(CPaintList& selection, const CPaint* object);
    void Clear();

  private:
    struct Slot {
        const CPaint* object = nullptr;
        CPaintList::iterator at;
    };

    void Sync(CPaintList& selection);
    void Reread(CPaintList& selection);
    // Answers false, changing nothing, when the object has a place already.
    bool Add(const CPaint* object, CPaintList::iterator at);
    // The object's slot, or the empty slot where it would go.
    std::size_t SlotOf(const CPaint* object) const;
    void Put(std::size_t slot, const Slot& place);
    void Erase(std::size_t slot);
    void Grow();

    std::vector<Slot> m_slots;
    // 0 for an empty slot, else the tag of the object in it.
    std::vector<std::uint8_t> m_tags;
    std::size_t m_count = 0;
};
