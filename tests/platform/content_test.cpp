/*
 * Checks which content folder Content::Resolve picks when several could serve. Real folders are
 * made under the test's temporary directory, then each case fills a Content::Search with its own
 * override, binary folder and XDG list and compares the returned path as text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/assets/content.hpp"

namespace fs = std::filesystem;

// Where the game looks for its content, tried on real folders laid out like an install, an
// XDG data folder and a build tree.
TEST(ContentTest, AnInstalledGameFindsItsOwnContentAndNeverTheCheckout) {
  const fs::path root = fs::path(::testing::TempDir()) / "content_search";
  // Clears what an interrupted run may have left, since a stray folder could change the answers.
  fs::remove_all(root);
  // The lonely prefix gets a bin but no share folder, so its binary has nothing installed beside
  // it.
  const fs::path prefixBin = root / "prefix/bin", installed = root / "prefix/share/cubefront/content";
  const fs::path lonelyBin = root / "lonely/bin", xdg = root / "xdg", build = root / "build";
  for (const fs::path& p : {prefixBin, installed, lonelyBin, xdg / "cubefront/content", build}) fs::create_directories(p);
  const std::string checkout = "/checkout/content";

  struct Case {
    const char* what;
    std::string overrideDir, exeDir;
    std::vector<std::string> xdgDirs;
    std::string expected;
  };
  const Case cases[] = {
      {"the override wins", "/elsewhere", prefixBin.string(), {}, "/elsewhere"},
      {"installed beside the binary", "", prefixBin.string(), {xdg.string()}, installed.string()},
      {"a binary alone uses the XDG data folders", "", lonelyBin.string(), {"/nonexistent", xdg.string()},
       (xdg / "cubefront/content").string()},
      {"the build tree's binary reads the checkout", "", build.string(), {}, checkout},
      {"the build tree's binary reads the checkout even with an XDG copy installed", "", build.string(),
       {xdg.string()}, checkout},
      {"an installed binary with nothing installed names its own place", "", lonelyBin.string(), {},
       (root / "lonely/share/cubefront/content").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Content::Search s;
    s.overrideDir = c.overrideDir;
    s.folder = "content";
    s.exeDir = c.exeDir;
    // Taken from the binary's folder: prefix/bin with ../share leads to prefix/share, then
    // cubefront/content. The expected text holds no "..", so the path must come back normalised.
    s.relativeDataDir = "../share";
    s.xdgDataDirs = c.xdgDirs;
    s.buildDir = build.string();
    s.buildTreeDir = checkout;
    s.isDirectory = [](const std::string& p) { return fs::is_directory(p); };
    EXPECT_EQ(Content::Resolve(s), c.expected);
  }
  fs::remove_all(root);
}
