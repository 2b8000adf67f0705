#pragma once

#include <cstddef>
#include <vector>

// A table of ints by column and row, every entry -1 when made: the terrain's grid position to
// knot index.
class CIntTable {
  public:
    void Create(int columns, int rows);
    void Free();
    int Columns() const { return m_nColumns; }
    int Rows() const { return m_nRows; }
    // -1 outside the table. Inline: the grid's flood and walks ask it millions of times.
    int Get(int column, int row) const {
        if (column < 0 || row < 0 || column >= m_nColumns || row >= m_nRows)
            return -1;
        return m_entries[static_cast<size_t>(column) * static_cast<size_t>(m_nRows) +
                         static_cast<size_t>(row)];
    }
    void Set(int column, int row, int value);

  private:
    std::vector<int> m_entries;
    int m_nColumns = 0;
    int m_nRows = 0;
};
