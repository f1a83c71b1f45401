#pragma once
#include "platform/store/stored_key.hpp"

/// The value of a stored index that selects an entry of a map or picture list. A negative
/// value can only come from a damaged or hand-edited progress file; it is logged, stored back
/// as 0 (its list starts again from the first entry) and read as 0, so it cannot select outside
/// a list or bring the same complaint at every start. Values past the end of a list are kept:
/// they mean the list has been used up, and each caller says what follows.
int StoredMapIndex(const StoredInt& key);
