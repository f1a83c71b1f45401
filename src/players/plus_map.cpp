#include "players/plus_map.hpp"

// The layout of plus objects comes with the plus objects themselves; until then a dice phase
// has none on the floor and the map is ready at once.
void PlusMap::ActiveMap() { isAciveMap = true; }

void PlusMap::DisableMap() { isAciveMap = false; }
