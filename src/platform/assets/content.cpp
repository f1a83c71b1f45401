/*
 * Chooses the folder that content is read from and loads text and JSON files. Root and
 * GeneratedRoot go through Find, which gathers the environment, the binary's location and the
 * paths fixed at build time into a Search for Resolve to judge. Nothing is cached, so each call
 * searches again.
 */
#include "platform/assets/content.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to nothing counts as unset, so an empty override does not win in Resolve.
  return value && *value ? value : "";
}

std::vector<std::string> XdgDataDirs() {
  std::string dirs = Env("XDG_DATA_DIRS");
  if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
  std::vector<std::string> out;
  std::stringstream in(dirs);
  for (std::string d; std::getline(in, d, ':');)
    if (!d.empty()) out.push_back(d);
  return out;
}

std::string ExeDir() {
  std::error_code ec;
  // On Linux this link names the running binary; if it cannot be read, the empty result rules out
  // the build tree in Resolve.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : exe.parent_path().string();
}

bool SameFolder(const std::string& a, const std::string& b) {
  std::error_code ec;
  // Compares the folders themselves, not their spelling, so a path through a symbolic link still
  // matches; an error counts as different.
  return !a.empty() && !b.empty() && fs::equivalent(a, b, ec);
}

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

std::string Find(const char* overrideVariable, const char* folder, const char* buildTreeDir) {
  Content::Search s;
  s.overrideDir = Env(overrideVariable);
  s.folder = folder;
  s.exeDir = ExeDir();
  s.relativeDataDir = CUBEFRONT_RELATIVE_DATA_DIR;
  s.xdgDataDirs = XdgDataDirs();
  s.buildDir = CUBEFRONT_BUILD_DIR;
  s.buildTreeDir = buildTreeDir;
  s.isDirectory = IsDirectory;
  return Content::Resolve(s);
}
}  // namespace

std::string Content::Resolve(const Search& s) {
  // Returned without a check, so a mistyped override shows up as missing files instead of quietly
  // falling back to other content.
  if (!s.overrideDir.empty()) return s.overrideDir;
  // The binary built beside a checkout reads that checkout before anything installed on the
  // machine, which may be an older copy. The checkout's folders serve only that binary, so an
  // installed game never depends on a source tree that happens to be on the machine.
  if (SameFolder(s.exeDir, s.buildDir)) return s.buildTreeDir;
  // With exeDir "/usr/bin", "../share" and folder "content", this gives
  // "/usr/share/cubefront/content".
  const std::string installed =
      (fs::path(s.exeDir) / s.relativeDataDir / "cubefront" / s.folder).lexically_normal().string();
  // Without exeDir the path would be relative to the current directory, so it is not tried.
  if (!s.exeDir.empty() && s.isDirectory(installed)) return installed;
  for (const std::string& d : s.xdgDataDirs) {
    const std::string candidate = (fs::path(d) / "cubefront" / s.folder).string();
    if (s.isDirectory(candidate)) return candidate;
  }
  return installed;
}

std::string Content::Root() { return Find("CUBEFRONT_CONTENT_DIR", "content", CUBEFRONT_SOURCE_CONTENT_DIR); }

std::string Content::GeneratedRoot() {
  return Find("CUBEFRONT_GENERATED_DIR", "generated", CUBEFRONT_GENERATED_DIR);
}

std::string Content::Path(const std::string& relative) { return Root() + "/" + relative; }

std::optional<std::string> Content::ReadText(const std::string& path, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = path + ": cannot open the file";
    return std::nullopt;
  }
  std::ostringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

std::optional<nlohmann::json> Content::ReadJson(const std::string& path, std::string& error) {
  auto text = ReadText(path, error);
  if (!text) return std::nullopt;
  // The false turns exceptions off: bad text comes back as a discarded value, tested next.
  nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
  if (j.is_discarded()) {
    error = path + ": not valid JSON (check the file for a missing comma or bracket)";
    return std::nullopt;
  }
  return j;
}
