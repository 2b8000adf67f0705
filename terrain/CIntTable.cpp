/*
 * Makes, empties and writes the table; Create always empties it first, so a non-positive size
 * leaves it 0 by 0.
 */
#include "terrain/CIntTable.h"

void CIntTable::Create(int columns, int rows) {
    Free();
    if (columns <= 0 || rows <= 0)
        return;
    m_nColumns = columns;
    m_nRows = rows;
    m_entries.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), -1);
}

void CIntTable::Free() {
    m_entries.clear();
    m_nColumns = 0;
    m_nRows = 0;
}

void CIntTable::Set(int column, int row, int value) {
    if (column < 0 || row < 0 || column >= m_nColumns || row >= m_nRows)
        return;
    // Column-major: column 2, row 3 of a 5-row table is entry 13.
    m_entries[static_cast<size_t>(column) * static_cast<size_t>(m_nRows) + static_cast<size_t>(row)] = value;
}
