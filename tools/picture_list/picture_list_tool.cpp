/*
 * Turns a folder's list of picture names into compiled files plus an index, leaving the making of
 * each picture to the tool's build callback. Names pass through in list order: checked, read,
 * built, then recorded both for the index and for the clean-up. Stale outputs go only after at
 * least one picture was built, and the index is written last. A bad picture is skipped, while a
 * failed write ends the run.
 */
#include "picture_list_tool.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/assets/content.hpp"

namespace fs = std::filesystem;

namespace {

void Usage(const std::string& tool, std::FILE* to) {
  std::fprintf(to,
               "usage: %s --pictures DIR --out DIR [--quiet]\n"
               "Builds the pictures DIR/list.json names, in its order. A picture that cannot be built is\n"
               "reported and left out; a list that yields no picture exits 1. Bad arguments exit 2.\n",
               tool.c_str());
}

}  // namespace

bool WriteTextAtomically(const std::string& path, const std::string& text) {
  const fs::path tmp = path + ".tmp";
  {
    // The inner block closes the stream before the rename. Flushing first brings out write errors,
    // a failed open included, while the old file is still in place.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) return false;
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  return !ec;
}

int RunPictureListTool(const PictureListTool& tool, int argc, char** argv) {
  const char* me = tool.name.c_str();
  std::string pictures, out;
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    // An option given last without its value fails its test and ends up as a bad argument.
    const std::string a = argv[i];
    if (a == "--pictures" && i + 1 < argc) pictures = argv[++i];
    else if (a == "--out" && i + 1 < argc) out = argv[++i];
    else if (a == "--quiet") quiet = true;
    else if (a == "--help") {
      Usage(tool.name, stdout);
      return 0;
    } else {
      std::fprintf(stderr, "%s: bad argument %s\n", me, a.c_str());
      Usage(tool.name, stderr);
      return 2;
    }
  }
  if (pictures.empty() || out.empty()) {
    Usage(tool.name, stderr);
    return 2;
  }

  std::string error;
  const std::string listPath = (fs::path(pictures) / "list.json").string();
  auto list = Content::ReadJson(listPath, error);
  if (!list || !list->is_object() || !list->contains("pictures") || !(*list)["pictures"].is_array()) {
    std::fprintf(stderr, "%s: %s\n", me,
                 (list ? listPath + ": a list needs \"pictures\", a list of picture names" : error).c_str());
    return 1;
  }
  std::error_code ec;
  fs::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "%s: cannot make %s: %s\n", me, out.c_str(), ec.message().c_str());
    return 1;
  }

  nlohmann::json names = nlohmann::json::array();
  std::set<std::string> written;
  for (const auto& entry : (*list)["pictures"]) {
    // Anything but a string becomes an empty name and is refused with it. Slashes and ".." are
    // refused because the name becomes part of both the source and the output path.
    const std::string name = entry.is_string() ? entry.get<std::string>() : std::string();
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
      std::fprintf(stderr, "%s: %s: %s is not a picture name (skipped)\n", me, listPath.c_str(), entry.dump().c_str());
      continue;
    }
    const std::string source = (fs::path(pictures) / (name + ".json")).string();
    auto text = Content::ReadText(source, error);
    bool writeFailed = false;
    const std::string outFile = (fs::path(out) / (name + tool.extension)).string();
    // If the source could not be read, build is not called, and error still holds the reason from
    // ReadText for the message below.
    auto summary = text ? tool.build(name, *text, outFile, error, writeFailed) : std::nullopt;
    // Must come before the summary test: build also returns nothing on a failed write, which would
    // otherwise pass for a skipped picture.
    if (writeFailed) {
      std::fprintf(stderr, "%s: cannot write the picture of %s\n", me, name.c_str());
      return 1;
    }
    if (!summary) {
      std::fprintf(stderr, "%s: %s: %s (picture skipped)\n", me, source.c_str(), error.c_str());
      continue;
    }
    names.push_back(name);
    written.insert(name + tool.extension);
    if (!quiet) std::printf("%s\n", summary->c_str());
  }
  // Leaving here, before the clean-up, keeps the outputs and index of an earlier run.
  if (names.empty()) {
    std::fprintf(stderr, "%s: %s yields no picture\n", me, listPath.c_str());
    return 1;
  }
  // Outputs of pictures no longer listed would otherwise linger in the build tree.
  for (const auto& f : fs::directory_iterator(out, ec)) {
    const std::string file = f.path().filename().string();
    // The extension test spares unrelated files, and the index needs its own exception when the
    // tool's pictures are .json too.
    if (f.path().extension() == tool.extension && file != "index.json" && !written.count(file)) fs::remove(f.path(), ec);
  }
  if (!WriteTextAtomically((fs::path(out) / "index.json").string(), nlohmann::json{{"pictures", names}}.dump(1))) {
    std::fprintf(stderr, "%s: cannot write the index\n", me);
    return 1;
  }
  // Skipped pictures still end in 0, as long as one was built.
  return 0;
}
