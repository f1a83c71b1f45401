#pragma once
// Reading helpers shared by the compilers of the authored JSON sources (maps, worlds and
// challenge pictures). Header-only, so the stand-alone compilers need no more sources.
#include <nlohmann/json.hpp>

namespace SourceJson {

/// True when j is a whole number from lo to hi, which then goes to out. The number is read at
/// full width before the range test, so 4294967299 is refused rather than wrapped to 3.
inline bool ReadIntIn(const nlohmann::json& j, int lo, int hi, int& out) {
  long long v = 0;
  if (j.is_number_unsigned()) {
    const unsigned long long u = j.get<unsigned long long>();
    if (hi < 0 || u > static_cast<unsigned long long>(hi)) return false;
    v = static_cast<long long>(u);
  } else if (j.is_number_integer()) {
    v = j.get<long long>();
  } else {
    return false;
  }
  if (v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace SourceJson
