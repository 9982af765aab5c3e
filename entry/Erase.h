#pragma once

#include "state/State.h"

namespace zu {

// Drops row 0: every row moves up one place, the row above the last graph
// (which holds none) filling the freed place; graphCount goes down by one.
// Returns false when there was no graph.
bool RemoveOldestRow(Module1& m);

}  // namespace zu
