/*
 * Converts between calendar fields and a plain count of seconds, and reads the current local time
 * in that count. Now adds elapsed engine time to a set start, or else turns the system's local
 * time into fields and passes them to FromFields, as Parse does after its checks.
 */
#include "platform/core/local_clock.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/core/time.hpp"

namespace {
using namespace std::chrono;

int64_t FromFields(int y, unsigned mo, unsigned d, int h, int mi, int s) {
  const sys_days date{year{y} / month{mo} / day{d}};
  // Each day counts as 86400 seconds: 1970-01-02 00:00:01 gives 86401.
  return int64_t{date.time_since_epoch().count()} * 86400 + h * 3600 + mi * 60 + s;
}
}  // namespace

void LocalClock::SetStart(int64_t start) {
  start_ = start;
  // Now subtracts this reading, so start_ and startedAt_ must be set together.
  startedAt_ = Time::realtimeSinceStartup;
}

int64_t LocalClock::Now() {
  // The cast drops the fraction: 2.9 seconds after the start adds 2.
  if (start_) return *start_ + static_cast<int64_t>(Time::realtimeSinceStartup - startedAt_);
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  // The tm struct counts years from 1900 and months from 0.
  return FromFields(local.tm_year + 1900, static_cast<unsigned>(local.tm_mon + 1), static_cast<unsigned>(local.tm_mday),
                    local.tm_hour, local.tm_min, local.tm_sec);
}

std::string LocalClock::Format(int64_t seconds) {
  // Rounds down for negative counts as well, so the rest stays in 0..86399: -1 gives day -1 and
  // rest 86399, which is 1969-12-31 23:59:59.
  const int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  const int64_t rest = seconds - days * 86400;
  const year_month_day ymd{sys_days{std::chrono::days{days}}};
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()), static_cast<int>(rest / 3600),
                static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
  return buf;
}

std::optional<int64_t> LocalClock::Parse(const std::string& text) {
  // Exactly the nineteen characters Format writes: digits where digits go, the separators
  // between them, nothing before or after.
  static constexpr char kShape[] = "dddd-dd-dd dd:dd:dd";
  if (text.size() != sizeof kShape - 1) return std::nullopt;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  // Needs no checks of its own, because the loop above has proved that these positions hold
  // digits.
  auto field = [&](size_t at, size_t n) {
    int v = 0;
    for (size_t i = at; i < at + n; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  const int y = field(0, 4), mo = field(5, 2), d = field(8, 2), h = field(11, 2), mi = field(14, 2), s = field(17, 2);
  const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // The calendar check knows month lengths and leap years, so 2023-02-29 is refused.
  if (!ymd.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return FromFields(y, static_cast<unsigned>(mo), static_cast<unsigned>(d), h, mi, s);
}
