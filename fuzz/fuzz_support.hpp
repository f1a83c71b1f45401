#pragma once
// Shared by the fuzz targets: a scratch folder of this process and a way to hand the input to
// parsers that read files, exactly as the game hands them its files.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.hpp"

namespace fuzz {

/// A folder of this process only, in memory where the system offers it.
inline const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    std::filesystem::path base = std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                       : std::filesystem::temp_directory_path();
    std::filesystem::path d = base / ("cubefront-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

inline void WriteFile(const std::filesystem::path& path, const uint8_t* data, size_t size) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  WriteFile(path, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

/// The parsers report bad input on the log; millions of such lines would only slow the run.
inline void SilenceLog() {
  Log::SetSink([](Log::Level, std::string_view) {});
}

}  // namespace fuzz
