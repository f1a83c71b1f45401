/*
 * Tries the path by really opening it, since that also catches permissions and read-only disks
 * that a look at the folder would miss.
 */
#include "app/output_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

bool CheckOutputFile(const std::string& path, std::string& error) {
  std::error_code ec;
  const fs::path p(path);
  if (fs::is_directory(p, ec)) {
    error = path + " is a folder";
    return false;
  }
  // Noted before fopen, which creates a missing file; afterwards the two cases would look alike.
  const bool existed = fs::exists(p, ec);
  if (!existed) {
    // A bare name such as "shot.png" has no parent path and belongs to the current folder.
    const fs::path parent = p.has_parent_path() ? p.parent_path() : fs::path(".");
    if (!fs::is_directory(parent, ec)) {
      error = "the folder " + parent.string() + " of " + path + " does not exist";
      return false;
    }
  }
  // Opening to append neither empties nor changes a file that is there.
  std::FILE* f = std::fopen(path.c_str(), "a");
  if (!f) {
    error = "cannot write " + path + " (" + std::strerror(errno) + ")";
    return false;
  }
  std::fclose(f);
  if (!existed) fs::remove(p, ec);
  return true;
}
