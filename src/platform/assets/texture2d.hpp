#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/creation_serial.hpp"
#include "platform/core/math.hpp"

/// An RGBA8 picture kept on the CPU (pixel reads for maps and pixel art); the renderer uploads
/// it on first use and again after Apply.
class Texture2D {
 public:
  enum class Filter { Point, Bilinear };
  /// Outside 0..1 a texture repeats its edge pixels (Clamp) or the whole picture (Repeat).
  enum class Wrap { Clamp, Repeat };

  Texture2D() = default;
  Texture2D(int width, int height, const Color& fill = Color::white());

  /// Largest picture side read, in pixels; a bigger header is refused before decoding.
  static constexpr int kMaxSide = 4096;

  /// Loads a PNG. On failure returns nullptr and sets error to a message naming the file.
  static std::shared_ptr<Texture2D> Load(const std::string& path, std::string& error);
  /// Decodes a PNG held in memory; nullptr with error set for a broken or oversized one.
  static std::shared_ptr<Texture2D> Decode(const uint8_t* data, size_t size, std::string& error);
  /// Writes a PNG; false on failure.
  bool SavePNG(const std::string& path) const;

  int width() const { return width_; }
  int height() const { return height_; }
  /// Pixel with (0, 0) the bottom-left corner, as the original engine counts; out of range
  /// coordinates clamp to the edge.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, const Color& c);
  /// Raw RGBA bytes, rows from the bottom up.
  const std::vector<uint8_t>& pixels() const { return pixels_; }
  std::vector<uint8_t>& mutablePixels() { return pixels_; }
  /// Marks the pixels changed so the renderer uploads them again.
  void Apply() { ++version_; }
  uint64_t version() const { return version_; }
  /// Made-order number: the renderer groups its draws by it, the same way in every run.
  uint64_t serial() const { return serial_.value(); }

  Filter filterMode = Filter::Bilinear;
  Wrap wrapMode = Wrap::Clamp;
  std::string name;
  /// Owned by the renderer: its handle for this texture (0 = not uploaded).
  mutable uint32_t gpuHandle = 0;
  mutable uint64_t gpuVersion = 0;

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint8_t> pixels_;
  uint64_t version_ = 1;
  CreationSerial serial_;
};
