// The pixel-art picture compiler: turns the authored text-art pictures of the pixel-art content
// folder into the PNG pictures the bonus lays out on the floor, in play order.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "modes/pixelart/pixel_art_source.hpp"
#include "platform/assets/content.hpp"
#include "platform/assets/texture2d.hpp"

namespace fs = std::filesystem;

namespace {

void Usage(std::FILE* to) {
  std::fprintf(to,
               "usage: pixelart_compiler --pictures DIR --out DIR [--quiet]\n"
               "Builds the pictures DIR/list.json names, in its order. A picture that cannot be built is\n"
               "reported and left out; a list that yields no picture exits 1. Bad arguments exit 2.\n");
}

bool WriteText(const fs::path& path, const std::string& text) {
  const fs::path tmp = path.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) return false;
  }
  std::error_code ec;
  fs::rename(tmp, path, ec);
  return !ec;
}

}  // namespace

int main(int argc, char** argv) {
  std::string pictures, out;
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--pictures" && i + 1 < argc) pictures = argv[++i];
    else if (a == "--out" && i + 1 < argc) out = argv[++i];
    else if (a == "--quiet") quiet = true;
    else if (a == "--help") {
      Usage(stdout);
      return 0;
    } else {
      std::fprintf(stderr, "pixelart_compiler: bad argument %s\n", a.c_str());
      Usage(stderr);
      return 2;
    }
  }
  if (pictures.empty() || out.empty()) {
    Usage(stderr);
    return 2;
  }

  std::string error;
  const std::string listPath = (fs::path(pictures) / "list.json").string();
  auto list = Content::ReadJson(listPath, error);
  if (!list || !list->is_object() || !list->contains("pictures") || !(*list)["pictures"].is_array()) {
    std::fprintf(stderr, "pixelart_compiler: %s\n",
                 (list ? listPath + ": a list needs \"pictures\", a list of picture names" : error).c_str());
    return 1;
  }
  std::error_code ec;
  fs::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "pixelart_compiler: cannot make %s: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }

  nlohmann::json names = nlohmann::json::array();
  std::set<std::string> written;
  for (const auto& entry : (*list)["pictures"]) {
    const std::string name = entry.is_string() ? entry.get<std::string>() : std::string();
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
      std::fprintf(stderr, "pixelart_compiler: %s: %s is not a picture name (skipped)\n", listPath.c_str(),
                   entry.dump().c_str());
      continue;
    }
    const std::string source = (fs::path(pictures) / (name + ".json")).string();
    auto text = Content::ReadText(source, error);
    auto picture = text ? PixelArtSource::Compile(*text, error) : nullptr;
    if (!picture) {
      std::fprintf(stderr, "pixelart_compiler: %s: %s (picture skipped)\n", source.c_str(), error.c_str());
      continue;
    }
    if (!picture->SavePNG((fs::path(out) / (name + ".png")).string())) {
      std::fprintf(stderr, "pixelart_compiler: cannot write the picture of %s\n", name.c_str());
      return 1;
    }
    names.push_back(name);
    written.insert(name + ".png");
    if (!quiet) std::printf("%s: %d x %d\n", name.c_str(), picture->width(), picture->height());
  }
  if (names.empty()) {
    std::fprintf(stderr, "pixelart_compiler: %s yields no picture\n", listPath.c_str());
    return 1;
  }
  // Pictures no longer listed would otherwise linger in the build tree.
  for (const auto& f : fs::directory_iterator(out, ec)) {
    if (f.path().extension() == ".png" && !written.count(f.path().filename().string())) fs::remove(f.path(), ec);
  }
  if (!WriteText(fs::path(out) / "index.json", nlohmann::json{{"pictures", names}}.dump(1))) {
    std::fprintf(stderr, "pixelart_compiler: cannot write the index\n");
    return 1;
  }
  return 0;
}
