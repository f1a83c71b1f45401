/*
 * Reads argv in one left-to-right pass and fills a CommandLine, stopping at the first bad argument
 * with a message in error and no result. Each turn of the loop splits off an inline value and
 * matches the option name; the lambdas need and flag then fetch a value or refuse one. Values are
 * checked by the helpers at the top or by the class that understands the setting. Nothing takes
 * effect here: preferences, switches and advert modes are only collected for the caller. A
 * repeated single-valued option keeps its last value, while the collected ones add up in order.
 */
#include "app/command_line.hpp"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "platform/core/local_clock.hpp"
#include "platform/services/simulated_ad_mediation.hpp"

namespace {
// Accepts s only if the whole text is a decimal number within lo to hi, both included; out is left
// alone on failure.
bool ParseLong(const std::string& s, long long lo, long long hi, long long& out) {
  if (s.empty()) return false;
  // strtoll reports overflow through errno but does not clear it on success, so an old error would
  // make a good number look bad.
  errno = 0;
  char* end = nullptr;
  long long v = std::strtoll(s.c_str(), &end, 10);
  // The errno test matters even with a range: an overflow returns the largest long long, which is
  // exactly the upper bound --seed allows. The end test refuses "12x", where strtoll stops at the
  // x.
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}

bool ParseFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  errno = 0;
  char* end = nullptr;
  float v = std::strtof(s.c_str(), &end);
  // strtof reads "inf" and "nan" without an error, so they are turned away separately.
  if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
  out = v;
  return true;
}

// Splits at the first "=", so a value may hold more of them. A value with no prefix must be an
// integer: Coin=5 and Coin=i:5 store the same, and plain words need s:.
bool ParsePref(const std::string& text, PrefAssignment& pref, std::string& error) {
  size_t eq = text.find('=');
  if (eq == std::string::npos || eq == 0) {
    error = "--set-pref expects KEY=VALUE, got \"" + text + "\"";
    return false;
  }
  pref.key = text.substr(0, eq);
  // Catches a type put before the key: i:Coin=5 is refused with the suggestion Coin=i:5, rather
  // than stored under the key "i:Coin".
  for (const char* type : {"i:", "f:", "s:"}) {
    if (pref.key.rfind(type, 0) == 0) {
      error = "--set-pref " + pref.key + ": the type goes before the value, as in " + pref.key.substr(2) + "=" +
              type + text.substr(eq + 1);
      return false;
    }
  }
  std::string value = text.substr(eq + 1);
  if (value.rfind("s:", 0) == 0) {
    pref.type = PrefAssignment::Type::String;
    // The rest is taken as it stands, so s: with nothing after it stores an empty string.
    pref.stringValue = value.substr(2);
    return true;
  }
  if (value.rfind("f:", 0) == 0) {
    pref.type = PrefAssignment::Type::Float;
    if (!ParseFloat(value.substr(2), pref.floatValue)) {
      error = "--set-pref " + pref.key + ": \"" + value.substr(2) + "\" is not a number";
      return false;
    }
    return true;
  }
  if (value.rfind("i:", 0) == 0) value = value.substr(2);
  long long v;
  // The bounds are those of a 32-bit int, which makes the cast to intValue below lossless.
  if (!ParseLong(value, -2147483648LL, 2147483647LL, v)) {
    // Digits alone (after a sign) make a number too large to store, not a word.
    const size_t first = !value.empty() && value[0] == '-' ? 1 : 0;
    // Chooses the message only, as the value is already refused: 2147483648 is all digits and so
    // too large, while 12x or a lone "-" is not an integer.
    const bool tooLarge = value.size() > first && value.find_first_not_of("0123456789", first) == std::string::npos;
    error = "--set-pref " + pref.key + ": \"" + value + "\" " +
            (tooLarge ? "is outside the stored integers (-2147483648 to 2147483647)"
                      : "is not an integer (use f: or s: for other types)");
    return false;
  }
  pref.type = PrefAssignment::Type::Int;
  pref.intValue = static_cast<int>(v);
  return true;
}
}  // namespace

std::string CommandLine::Usage() {
  return "Usage: cubefront [options]\n"
         "  --headless            run without a window\n"
         "  --autoplay            a built-in pilot plays the user's side\n"
         "  --seed N              seed the random generator: a --headless or --screenshot run is\n"
         "                        fixed by it; in a window the game steps by the real frame time\n"
         "  --frames N            stop after N frames\n"
         "  --levels N            stop after N decided levels\n"
         "  --data-dir DIR        keep saved progress in DIR\n"
         "  --set-pref KEY=VALUE  write the store before start: an integer, or f:NUMBER, s:TEXT\n"
         "  --set NAME=VALUE      set a game switch, e.g. isChallengeLevel=true or timerType=_5s\n"
         "  --ads [KIND=]MODE     adverts: ready, slow, unavailable or failing; KIND rewarded,\n"
         "                        interstitial or banner (all kinds when left out); may repeat\n"
         "  --trace FILE          write the event log (one JSON object a line)\n"
         "  --dump-state FILE     write the store and the managers' state as JSON at exit\n"
         "  --screenshot FILE     with --frames N: render N frames, save a PNG and exit\n"
         "  --clock TIME          start the local clock at TIME, \"YYYY-MM-DD HH:MM:SS\"; it then runs with the\n"
         "                        game, so the time away and the stored quit time repeat from run to run\n"
         "  --dev                 developer keys and panels\n"
         "  --stats               at exit, print frame update and draw times (median, p99, worst) and draw calls\n"
         "  --render-tier T       auto (cheap on software OpenGL, else full), full or cheap\n"
         "  --verbose             also print the game's progress lines (screens, level events)\n"
         "  --help                print this help\n"
         "  --version             print the version\n";
}

std::optional<CommandLine> CommandLine::Parse(int argc, const char* const* argv, std::string& error) {
  CommandLine cl;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool hasInline = false;
    if (arg.rfind("--", 0) == 0) {
      // --name=value form for options that take a value. It splits at the first "=", so
      // --set=NAME=VALUE and --set-pref=KEY=VALUE keep their own "=" in the value.
      const size_t eq = arg.find('=');
      // Only the name stays in arg, so the comparisons below match both ways of writing an option.
      if (eq != std::string::npos) {
        value = arg.substr(eq + 1);
        arg = arg.substr(0, eq);
        hasInline = true;
      }
    }
    // Fetches the option's value, from after the "=" or from the next argument. Taking the next
    // argument moves i on, so the loop does not read it again as an option.
    auto need = [&](std::string& out) -> bool {
      if (hasInline) {
        out = value;
        return true;
      }
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      // "--data-dir --frames 5" is a forgotten value, not a folder named "--frames".
      if (std::string_view(argv[i + 1]).rfind("--", 0) == 0) {
        error = arg + " needs a value, and " + argv[i + 1] + " is an option (write ./" + argv[i + 1] +
                " for a file of that name, or " + arg + "=" + argv[i + 1] + ")";
        return false;
      }
      out = argv[++i];
      return true;
    };
    auto flag = [&](bool& target) -> bool {
      if (hasInline) {
        error = arg + " takes no value";
        return false;
      }
      target = true;
      return true;
    };
    std::string v;
    long long n;
    if (arg == "--headless") {
      if (!flag(cl.headless)) return std::nullopt;
    } else if (arg == "--autoplay") {
      if (!flag(cl.autoplay)) return std::nullopt;
    } else if (arg == "--stats") {
      if (!flag(cl.stats)) return std::nullopt;
    } else if (arg == "--render-tier") {
      if (!need(v)) return std::nullopt;
      if (!RenderTiers::Parse(v, cl.renderTier)) {
        error = "--render-tier expects auto, full or cheap, got \"" + v + "\"";
        return std::nullopt;
      }
    } else if (arg == "--dev") {
      if (!flag(cl.dev)) return std::nullopt;
    } else if (arg == "--verbose") {
      if (!flag(cl.verbose)) return std::nullopt;
    } else if (arg == "--help" || arg == "-h") {
      // Parsing goes on after --help and --version, so a bad argument later in the line still wins
      // over them.
      cl.help = true;
    } else if (arg == "--version") {
      cl.version = true;
    } else if (arg == "--seed") {
      if (!need(v)) return std::nullopt;
      // The parser is signed, so seeds end at the largest long long although the field is
      // unsigned.
      if (!ParseLong(v, 0, 9223372036854775807LL, n)) {
        error = "--seed expects a whole number >= 0, got \"" + v + "\"";
        return std::nullopt;
      }
      cl.seed = static_cast<unsigned long long>(n);
    } else if (arg == "--frames") {
      if (!need(v)) return std::nullopt;
      if (!ParseLong(v, 1, 1000000000LL, n)) {
        error = "--frames expects a whole number >= 1, got \"" + v + "\"";
        return std::nullopt;
      }
      cl.frames = static_cast<long>(n);
    } else if (arg == "--levels") {
      if (!need(v)) return std::nullopt;
      if (!ParseLong(v, 1, 100000, n)) {
        error = "--levels expects a whole number >= 1, got \"" + v + "\"";
        return std::nullopt;
      }
      cl.levels = static_cast<int>(n);
    } else if (arg == "--data-dir") {
      if (!need(cl.dataDir)) return std::nullopt;
      if (cl.dataDir.empty()) {
        error = "--data-dir needs a folder";
        return std::nullopt;
      }
    } else if (arg == "--trace") {
      // need succeeds on "--trace=" and leaves the path empty, which would otherwise mean that no
      // trace was asked for. When need itself fails, its more exact message is kept; this relies
      // on error being empty when Parse is called.
      if (!need(cl.tracePath) || cl.tracePath.empty()) {
        if (error.empty()) error = "--trace needs a file";
        return std::nullopt;
      }
    } else if (arg == "--dump-state") {
      if (!need(cl.dumpStatePath) || cl.dumpStatePath.empty()) {
        if (error.empty()) error = "--dump-state needs a file";
        return std::nullopt;
      }
    } else if (arg == "--screenshot") {
      if (!need(cl.screenshotPath) || cl.screenshotPath.empty()) {
        if (error.empty()) error = "--screenshot needs a file";
        return std::nullopt;
      }
    } else if (arg == "--clock") {
      if (!need(v)) return std::nullopt;
      cl.clockStart = LocalClock::Parse(v);
      if (!cl.clockStart) {
        error = "--clock expects a local date and time as \"YYYY-MM-DD HH:MM:SS\", got \"" + v + "\"";
        return std::nullopt;
      }
    } else if (arg == "--ads") {
      if (!need(v)) return std::nullopt;
      // The advert code judges the text and words the error; the text is stored unparsed.
      if (!SimulatedAdMediation::ValidOverride(v, error)) return std::nullopt;
      cl.ads.push_back(v);
    } else if (arg == "--set-pref") {
      if (!need(v)) return std::nullopt;
      PrefAssignment p;
      if (!ParsePref(v, p, error)) return std::nullopt;
      cl.prefs.push_back(std::move(p));
    } else if (arg == "--set") {
      if (!need(v)) return std::nullopt;
      size_t eq = v.find('=');
      if (eq == std::string::npos || eq == 0) {
        error = "--set expects NAME=VALUE, got \"" + v + "\"";
        return std::nullopt;
      }
      // The name is not checked here; main validates each switch before it opens the store. NAME=
      // gives an empty value.
      cl.switches.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else {
      error = "unknown option \"" + arg + "\"";
      return std::nullopt;
    }
  }
  // Checked after the loop so that the order of the two options does not matter.
  if (!cl.screenshotPath.empty() && cl.headless) {
    error = "--screenshot draws the game, so it cannot be combined with --headless";
    return std::nullopt;
  }
  return cl;
}
