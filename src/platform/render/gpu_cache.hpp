#pragma once
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/assets/texture2d.hpp"
#include "platform/render/builtin_textures.hpp"
#include "platform/render/draw_batch.hpp"
#include "platform/scene/mesh.hpp"

/// A mesh's vertex array and buffers on the GPU, as of the mesh's version.
struct GpuMesh {
  std::weak_ptr<void> owner;
  uint64_t version = 0;
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
};

/// A texture's copy on the GPU, as of the texture's version.
struct GpuTexture {
  std::weak_ptr<void> owner;
  uint64_t version = 0;
  GLuint id = 0;
};

/// An RGBA texture clamped to its edges and filtered bilinearly, with mipmaps when asked.
GLuint MakeTexture(int w, int h, const uint8_t* rgba, bool mipmaps);

/// The GPU copies of the game's meshes and textures, made the first time each is drawn and made
/// again when its version changes. Entries are keyed by address and remember their owner, so a
/// new object at a freed one's address never draws with the old one's data; Sweep frees the
/// entries whose objects are gone.
class GpuCache {
 public:
  explicit GpuCache(const BuiltinTextures& builtins) : builtins_(builtins) {}

  /// The texture to bind for tex; a missing or malformed one draws with the builtin fallback.
  GLuint TextureFor(const std::shared_ptr<Texture2D>& tex, BuiltinTexture fallback);
  GLuint TextureFor(const Texture2D* raw, const std::shared_ptr<Texture2D>* sp, BuiltinTexture fallback);
  /// The mesh's vertex array, its instance attributes reading from instanceVbo; nullptr for a
  /// mesh that draws nothing.
  GpuMesh* MeshFor(const std::shared_ptr<Mesh>& mesh, GLuint instanceVbo);
  void Sweep();
  void Destroy();

 private:
  const BuiltinTextures& builtins_;
  std::unordered_map<const void*, GpuMesh> meshes_;
  std::unordered_map<const void*, GpuTexture> textures_;
};
