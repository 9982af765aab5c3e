/*
 * Removes the oldest graph by shifting later rows down one index.
 */
#include "entry/Erase.h"

namespace zu {

bool RemoveOldestRow(Module1& m) {
    if (m.graphCount <= 0) return false;
    // In a full table the last row has no successor and keeps its contents.
    for (int i = 0; i < m.graphCount && i + 1 < static_cast<int>(m.graphTable.size()); ++i)
        m.graphTable[static_cast<size_t>(i)] = m.graphTable[static_cast<size_t>(i + 1)];
    --m.graphCount;
    return true;
}

}  // namespace zu
