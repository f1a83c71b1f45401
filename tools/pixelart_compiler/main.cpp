// The pixel-art picture compiler: turns the authored text-art pictures of the pixel-art content
// folder into the PNG pictures the bonus lays out on the floor, in play order.
#include <string>

#include "modes/pixelart/pixel_art_source.hpp"
#include "picture_list/picture_list_tool.hpp"
#include "platform/assets/texture2d.hpp"

int main(int argc, char** argv) {
  PictureListTool tool;
  tool.name = "pixelart_compiler";
  tool.extension = ".png";
  tool.build = [](const std::string& name, const std::string& source, const std::string& outFile, std::string& error,
                  bool& writeFailed) -> std::optional<std::string> {
    auto picture = PixelArtSource::Compile(source, error);
    if (!picture) return std::nullopt;
    if (!picture->SavePNG(outFile)) {
      writeFailed = true;
      return std::nullopt;
    }
    return name + ": " + std::to_string(picture->width()) + " x " + std::to_string(picture->height());
  };
  return RunPictureListTool(tool, argc, argv);
}
