#pragma once
#include <cstdint>
#include <string>
#include <string_view>

/// A tag that groups tweens so they can be killed or queried together: an integer (a player's
/// ID) or a name. The integer 3 and the name "3" are different tags. Names are kept as a 64-bit
/// hash, so tagging never allocates.
class TweenId {
 public:
  /// No tag: matches nothing.
  constexpr TweenId() = default;
  constexpr TweenId(int value) : value_(static_cast<uint32_t>(value)), kind_(Kind::Int) {}
  constexpr TweenId(std::string_view name) : value_(Hash(name)), kind_(Kind::Name) {}
  constexpr TweenId(const char* name) : TweenId(name ? std::string_view(name) : std::string_view()) {}
  TweenId(const std::string& name) : TweenId(std::string_view(name)) {}

  /// False for the empty tag.
  constexpr bool valid() const { return kind_ != Kind::None; }
  constexpr bool operator==(const TweenId&) const = default;

 private:
  enum class Kind : uint8_t { None, Int, Name };
  // FNV-1a.
  static constexpr uint64_t Hash(std::string_view s) {
    uint64_t h = 14695981039346656037ull;
    for (char c : s) {
      h ^= static_cast<uint8_t>(c);
      h *= 1099511628211ull;
    }
    return h;
  }

  uint64_t value_ = 0;
  Kind kind_ = Kind::None;
};
