#pragma once
// The shared driver of the picture compilers: reads DIR/list.json, builds each listed picture
// with the tool's own step, removes outputs of pictures no longer listed and writes the index
// the game reads. Each compiler supplies only what it makes of one picture.
#include <functional>
#include <optional>
#include <string>

struct PictureListTool {
  /// The tool's name, for its messages ("challenge_compiler").
  std::string name;
  /// The extension of one compiled picture (".json", ".png"); the index is never one of them.
  std::string extension;
  /// Builds one picture from its source text into `outFile`. Returns the line printed for it
  /// ("robot: 694 cubes"), or nothing with `error` set; `writeFailed` means the output could not
  /// be written, which ends the run.
  std::function<std::optional<std::string>(const std::string& name, const std::string& source,
                                           const std::string& outFile, std::string& error, bool& writeFailed)>
      build;
};

/// Writes a file whole or not at all (through a temporary beside it).
bool WriteTextAtomically(const std::string& path, const std::string& text);

/// Runs a compiler's command line (--pictures DIR --out DIR [--quiet]). Exits 0 when done, 1 when
/// the list yields no picture or an output cannot be written, 2 on bad arguments.
int RunPictureListTool(const PictureListTool& tool, int argc, char** argv);
