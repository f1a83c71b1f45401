/*
 * Reads stored texts and wide numbers as int, float or double, clamping instead of overflowing. A
 * text is trimmed, loses one leading plus, and is tried as a 64-bit integer before strtod gets it
 * as a decimal. NaN and text with anything left over give nullopt.
 */
#include "platform/store/stored_number.hpp"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {
std::string_view Trim(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

// from_chars takes no leading '+'; a stored "+7" is still seven.
std::string_view DropPlus(std::string_view s) {
  // The plus of "+-7" stays, so that text fails to parse instead of reading as -7.
  if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+') s.remove_prefix(1);
  return s;
}
}  // namespace

namespace StoredNumber {

int NearestInt(long long value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

std::optional<int> NearestInt(double value) {
  if (std::isnan(value)) return std::nullopt;
  const double r = std::round(value);
  // The limits are tested before the cast because casting a double beyond the int range is
  // undefined; this also turns infinity into a limit.
  if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(r);
}

std::optional<float> NearestFloat(double value) {
  if (std::isnan(value)) return std::nullopt;
  constexpr double kMax = std::numeric_limits<float>::max();
  if (value > kMax) return std::numeric_limits<float>::max();
  if (value < -kMax) return -std::numeric_limits<float>::max();
  return static_cast<float>(value);
}

std::optional<double> FromText(std::string_view text) {
  const std::string_view s = DropPlus(Trim(text));
  if (s.empty()) return std::nullopt;
  const char* end = s.data() + s.size();
  long long whole = 0;
  auto [p, ec] = std::from_chars(s.data(), end, whole);
  // Stopping early means more than an integer: "7.5" stops at the dot and goes on to strtod.
  if (p == end) {
    if (ec == std::errc()) return static_cast<double>(whole);
    // Digits beyond 64 bits: keep the sign, the callers clamp.
    if (ec == std::errc::result_out_of_range) return s.front() == '-' ? -HUGE_VAL : HUGE_VAL;
  }
  // Decimals go through strtod, which tells overflow (HUGE_VAL) from underflow (about 0).
  const std::string copy(s);
  char* stop = nullptr;
  const double d = std::strtod(copy.c_str(), &stop);
  if (stop != copy.c_str() + copy.size() || std::isnan(d)) return std::nullopt;
  return d;
}

std::optional<int> IntFromText(std::string_view text) {
  const std::string_view s = DropPlus(Trim(text));
  long long whole = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), whole);
  // Whole numbers skip the detour through double: "3000000000" clamps straight to INT_MAX, while
  // "7.5" falls through and rounds to 8.
  if (!s.empty() && p == s.data() + s.size() && ec == std::errc()) return NearestInt(whole);
  auto d = FromText(text);
  if (!d) return std::nullopt;
  return NearestInt(*d);
}

}  // namespace StoredNumber
