#pragma once
#include <string>
#include <vector>

/// Reads the index a picture compiler writes (FOLDER/index.json, {"pictures": [names]}) and returns
/// the names that are safe to open as files in that folder, in play order. A bad name is reported
/// and skipped; with no usable index the reason is reported, followed by `withoutIt` (what the
/// game does instead), and the list is empty. `kind` names an entry in the messages ("record").
std::vector<std::string> ReadPictureIndex(const std::string& folder, const std::string& kind,
                                          const std::string& withoutIt);
