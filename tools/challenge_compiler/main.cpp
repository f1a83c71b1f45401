// The challenge picture compiler: turns the authored pictures of the challenge content folder
// (text-art front views with depths) into the picture records the game loads, in play order.
#include <nlohmann/json.hpp>
#include <string>

#include "modes/challenge/challenge_source.hpp"
#include "picture_list/picture_list_tool.hpp"

int main(int argc, char** argv) {
  PictureListTool tool;
  tool.name = "challenge_compiler";
  tool.extension = ".json";
  tool.build = [](const std::string& name, const std::string& source, const std::string& outFile, std::string& error,
                  bool& writeFailed) -> std::optional<std::string> {
    auto data = ChallengeSource::Compile(source, error);
    if (!data) return std::nullopt;
    if (!WriteTextAtomically(outFile, data->ToJson().dump())) {
      writeFailed = true;
      return std::nullopt;
    }
    return name + ": " + std::to_string(data->posArray.size()) + " cubes";
  };
  return RunPictureListTool(tool, argc, argv);
}
