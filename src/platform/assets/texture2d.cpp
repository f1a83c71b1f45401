#include "platform/assets/texture2d.hpp"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_FAILURE_USERMSG
// Every picture of the game is a PNG; the other decoders would only widen what a bad file can reach.
#define STBI_ONLY_PNG
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {
uint8_t ToByte(float v) { return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

Texture2D::Texture2D(int width, int height, const Color& fill) : width_(width), height_(height) {
  pixels_.resize(static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = ToByte(fill.r);
    pixels_[i + 1] = ToByte(fill.g);
    pixels_[i + 2] = ToByte(fill.b);
    pixels_[i + 3] = ToByte(fill.a);
  }
}

static std::shared_ptr<Texture2D> FromStb(uint8_t* data, int w, int h) {
  auto tex = std::make_shared<Texture2D>(w, h);
  auto& px = tex->mutablePixels();
  // stb gives rows top-down; we keep them bottom-up.
  for (int y = 0; y < h; ++y)
    std::memcpy(&px[static_cast<size_t>(y) * w * 4], data + static_cast<size_t>(h - 1 - y) * w * 4,
                static_cast<size_t>(w) * 4);
  stbi_image_free(data);
  return tex;
}

namespace {
// stb_image reserves memory for a chunk's claimed length before it reads the chunk, so a file
// of a few bytes could ask for gigabytes; a chunk that claims more than the file holds is refused.
bool PngChunksFit(const uint8_t* bytes, size_t size, std::string& error) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (size < sizeof kSignature || std::memcmp(bytes, kSignature, sizeof kSignature) != 0) {
    error = "not a PNG picture";
    return false;
  }
  size_t at = sizeof kSignature;
  while (size - at >= 8) {
    const uint32_t length = static_cast<uint32_t>(bytes[at]) << 24 | static_cast<uint32_t>(bytes[at + 1]) << 16 |
                            static_cast<uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
    const size_t left = size - at - 8;  // after the length and the type
    if (left < 4 || length > left - 4) {
      error = "a chunk of the picture claims " + std::to_string(length) + " bytes, more than the file holds";
      return false;
    }
    if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) break;
    at += 12 + static_cast<size_t>(length);
  }
  return true;
}
}  // namespace

std::shared_ptr<Texture2D> Texture2D::Load(const std::string& path, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = path + ": cannot read the picture (cannot open the file)";
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::string why;
  auto tex = Decode(bytes.data(), bytes.size(), why);
  if (!tex) {
    error = path + ": cannot read the picture (" + why + ")";
    return nullptr;
  }
  tex->name = path;
  return tex;
}

std::shared_ptr<Texture2D> Texture2D::Decode(const uint8_t* bytes, size_t size, std::string& error) {
  if (size == 0 || size > static_cast<size_t>(INT_MAX)) {
    error = size == 0 ? "the file is empty" : "the file is too large";
    return nullptr;
  }
  if (!PngChunksFit(bytes, size, error)) return nullptr;
  // The header is read first: a few bytes may claim a picture of gigabytes, which must be
  // refused before anything is allocated for it.
  int w = 0, h = 0, n = 0;
  if (!stbi_info_from_memory(bytes, static_cast<int>(size), &w, &h, &n)) {
    error = stbi_failure_reason() ? stbi_failure_reason() : "not a picture stb_image reads";
    return nullptr;
  }
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
    error = "the picture is " + std::to_string(w) + " x " + std::to_string(h) + "; at most " +
            std::to_string(kMaxSide) + " on a side is read";
    return nullptr;
  }
  uint8_t* data = stbi_load_from_memory(bytes, static_cast<int>(size), &w, &h, &n, 4);
  if (!data) {
    error = stbi_failure_reason() ? stbi_failure_reason() : "unknown";
    return nullptr;
  }
  return FromStb(data, w, h);
}

bool Texture2D::SavePNG(const std::string& path) const {
  if (width_ <= 0 || height_ <= 0) return false;
  std::vector<uint8_t> flipped(pixels_.size());
  for (int y = 0; y < height_; ++y)
    std::memcpy(&flipped[static_cast<size_t>(y) * width_ * 4], &pixels_[static_cast<size_t>(height_ - 1 - y) * width_ * 4],
                static_cast<size_t>(width_) * 4);
  // Written through our own file so that a short write (a full disk) is seen: stb's own file
  // writer does not check its writes.
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  auto put = [](void* file, void* data, int size) {
    std::fwrite(data, 1, static_cast<size_t>(size), static_cast<std::FILE*>(file));
  };
  const bool encoded = stbi_write_png_to_func(put, f, width_, height_, 4, flipped.data(), width_ * 4) != 0;
  const bool written = !std::ferror(f) && std::fflush(f) == 0;
  return (std::fclose(f) == 0) && encoded && written;
}

Color Texture2D::GetPixel(int x, int y) const {
  if (width_ == 0 || height_ == 0) return Color::clear();
  x = Mathf::Clamp(x, 0, width_ - 1);
  y = Mathf::Clamp(y, 0, height_ - 1);
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture2D::SetPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}
