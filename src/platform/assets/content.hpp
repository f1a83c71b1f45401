#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

/// Where the game's content lives and how it is read.
///
/// An installed game finds its content relative to its binary (bin/../share/cubefront), or in
/// the XDG data directories; only a binary that sits in its own build tree reads the checkout's
/// content/ folder and the build's generated/ folder, and it reads them before anything
/// installed. $CUBEFRONT_CONTENT_DIR and $CUBEFRONT_GENERATED_DIR override both.
class Content {
 public:
  /// What the search for one content folder looks at; a plain record so tests can try layouts.
  struct Search {
    std::string overrideDir;                 ///< The environment override; wins when set.
    std::string folder;                      ///< "content" or "generated".
    std::string exeDir;                      ///< Folder of the running binary.
    std::string relativeDataDir;             ///< From the binary's folder to the data folder ("../share").
    std::vector<std::string> xdgDataDirs;    ///< $XDG_DATA_DIRS, in order.
    std::string buildDir;                    ///< The build tree this binary was built in.
    std::string buildTreeDir;                ///< The folder to use from that build tree.
    std::function<bool(const std::string&)> isDirectory;
  };
  /// The folder a search settles on. When nothing is found it returns the installed location,
  /// so the messages about missing files name where the files belong.
  static std::string Resolve(const Search& search);

  /// The content folder (pictures, config, name lists).
  static std::string Root();
  /// Content built from the sources at build time (compiled map records, sounds, icons).
  static std::string GeneratedRoot();
  /// Path of a file under Root().
  static std::string Path(const std::string& relative);
  /// Reads a whole text file; nullopt with error set (naming the file) when it cannot.
  static std::optional<std::string> ReadText(const std::string& path, std::string& error);
  /// Reads and parses a JSON file; nullopt with error set (file and position) when it cannot.
  static std::optional<nlohmann::json> ReadJson(const std::string& path, std::string& error);
};
