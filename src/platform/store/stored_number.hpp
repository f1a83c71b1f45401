#pragma once
#include <optional>
#include <string_view>

/// How stored values that are not of the type asked for are read as numbers: a saved game may
/// hold a level as the text "7", or a count beyond the int range written by another program.
namespace StoredNumber {
/// The nearest int to a 64-bit integer (the int limits when it is beyond them).
int NearestInt(long long value);
/// The nearest int to a double, halves away from zero; nullopt for NaN.
std::optional<int> NearestInt(double value);
/// The nearest float to a double (the largest finite float beyond the range); nullopt for NaN.
std::optional<float> NearestFloat(double value);
/// The number a text holds: an integer ("-12") or a decimal ("7.5", "1e3"), spaces around it
/// allowed. Integers are read exactly (so 64-bit values keep their size); nullopt otherwise.
std::optional<double> FromText(std::string_view text);
/// FromText as the nearest int.
std::optional<int> IntFromText(std::string_view text);
}  // namespace StoredNumber
