#include "terrain/CKnotLinks.h"

#include <algorithm>

void CKnotLinks::AddBeyondHeld(int index) {
    if (m_count == kHeld)
        m_spilled.assign(m_held.begin(), m_held.end());
    m_spilled.push_back(index);
    ++m_count;
}

void CKnotLinks::RemoveAt(int i) {
    if (m_count > kHeld) {
        m_spilled.erase(m_spilled.begin() + i);
        if (--m_count == kHeld) {
            std::copy(m_spilled.begin(), m_spilled.end(), m_held.begin());
            m_spilled.clear();
        }
        return;
    }
    std::copy(m_held.begin() + i + 1, m_held.begin() + m_count, m_held.begin() + i);
    --m_count;
}
