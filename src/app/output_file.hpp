#pragma once
#include <string>

/// Checks, before a run starts, that a file the run writes at its end (--dump-state,
/// --screenshot) can be written there, so a long run is not wasted on a bad path. An existing
/// file is left as it is; a file that had to be made for the check is removed again.
bool CheckOutputFile(const std::string& path, std::string& error);
