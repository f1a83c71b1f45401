/*
 * Uploads textures and meshes to OpenGL on demand and hands back the GL objects to draw with. A
 * lookup finds the entry by object address, discards it if its owner has expired, then uploads
 * again only when the stored version differs from the object's. Owners are weak references, so the
 * cache does not keep game objects alive; Sweep and Destroy release the GL objects. The calls need
 * the GL context current and leave texture bindings changed.
 */
#include "platform/render/gpu_cache.hpp"

#include <vector>

GLuint MakeTexture(int w, int h, const uint8_t* rgba, bool mipmaps) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // The minifying filter is set in both branches because GL's default expects mipmaps, and a
  // texture with only level 0 would then be incomplete.
  if (mipmaps) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  return id;
}

GLuint GpuCache::TextureFor(const std::shared_ptr<Texture2D>& tex, BuiltinTexture fallback) {
  return TextureFor(tex.get(), &tex, fallback);
}

GLuint GpuCache::TextureFor(const Texture2D* raw, const std::shared_ptr<Texture2D>* sp, BuiltinTexture fallback) {
  // The size is computed in size_t so large sides cannot overflow int; a 2 x 2 texture needs at
  // least 16 bytes, otherwise the upload would read past the pixels.
  if (!raw || raw->width() <= 0 || raw->height() <= 0 ||
      raw->pixels().size() < static_cast<size_t>(raw->width()) * raw->height() * 4) {
    return builtins_.TextureFor(fallback);
  }
  GpuTexture& e = textures_[raw];
  // A blank entry just inserted also has an expired owner, so the id tells a dead entry from a new
  // one.
  if (e.id && e.owner.expired()) {
    // The texture this entry was made for is gone and another now lives at its address.
    glDeleteTextures(1, &e.id);
    e = {};
  }
  if (!e.id || e.version != raw->version()) {
    if (!e.id) {
      e.id = MakeTexture(raw->width(), raw->height(), raw->pixels().data(), raw->filterMode == Texture2D::Filter::Bilinear);
    } else {
      // Reuses the id, whose wrap and filter settings persist. Only level 0 is replaced here, so
      // the smaller mipmaps must be generated again or they would show the old image.
      glBindTexture(GL_TEXTURE_2D, e.id);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, raw->width(), raw->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, raw->pixels().data());
      if (raw->filterMode == Texture2D::Filter::Bilinear) glGenerateMipmap(GL_TEXTURE_2D);
    }
    // Runs after MakeTexture, which sets linear filtering and edge clamping, so these settings
    // override it.
    if (raw->filterMode == Texture2D::Filter::Point) {
      glBindTexture(GL_TEXTURE_2D, e.id);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    if (raw->wrapMode == Texture2D::Wrap::Repeat) {
      glBindTexture(GL_TEXTURE_2D, e.id);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    e.version = raw->version();
    if (sp && *sp) e.owner = *sp;
    raw->gpuHandle = e.id;
    raw->gpuVersion = e.version;
  }
  return e.id;
}

// The returned pointer refers into the map; later insertions leave it valid, but erasing the entry
// in Sweep or Destroy does not.
GpuMesh* GpuCache::MeshFor(const std::shared_ptr<Mesh>& mesh, GLuint instanceVbo) {
  const Mesh* m = mesh.get();
  if (!m || m->triangles.empty() || m->vertices.empty()) return nullptr;
  GpuMesh& e = meshes_[m];
  if (e.vao && e.owner.expired()) {
    glDeleteVertexArrays(1, &e.vao);
    GLuint b[] = {e.vbo, e.ibo};
    glDeleteBuffers(2, b);
    e = {};
  }
  if (e.vao && e.version == m->version()) return &e;
  if (!e.vao) {
    glGenVertexArrays(1, &e.vao);
    glGenBuffers(1, &e.vbo);
    glGenBuffers(1, &e.ibo);
  }
  // Interleave position, normal and uv; missing normals or uvs read as zero.
  thread_local std::vector<float> buf;
  const size_t n = m->vertices.size();
  // Clears what the previous mesh left in the reused buffer, so absent normals and uvs really are
  // zero.
  buf.assign(n * 8, 0.0f);
  for (size_t i = 0; i < n; ++i) {
    float* v = &buf[i * 8];
    v[0] = m->vertices[i].x, v[1] = m->vertices[i].y, v[2] = m->vertices[i].z;
    if (i < m->normals.size()) v[3] = m->normals[i].x, v[4] = m->normals[i].y, v[5] = m->normals[i].z;
    if (i < m->uv.size()) v[6] = m->uv[i].x, v[7] = m->uv[i].y;
  }
  // Indices past the vertex list would read outside the buffer; such a mesh draws nothing.
  for (uint32_t idx : m->triangles)
    if (idx >= n) return nullptr;
  glBindVertexArray(e.vao);
  glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(buf.size() * sizeof(float)), buf.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  // Each vertex takes 8 floats, 32 bytes: position at byte 0, normal at 12, uv at 24.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, reinterpret_cast<void*>(24));
  // The vertex array records the index buffer binding, so this must happen while e.vao is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m->triangles.size() * sizeof(uint32_t)), m->triangles.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
  for (int a = 3; a <= 8; ++a) {
    glEnableVertexAttribArray(static_cast<GLuint>(a));
    // A divisor of 1 advances these attributes once per instance instead of once per vertex.
    glVertexAttribDivisor(static_cast<GLuint>(a), 1);
  }
  glBindVertexArray(0);
  // Drops a trailing partial triangle: 8 indices give a count of 6.
  e.indexCount = static_cast<GLsizei>(m->triangles.size() - m->triangles.size() % 3);
  e.version = m->version();
  e.owner = mesh;
  return &e;
}

void GpuCache::Sweep() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      GLuint b[] = {it->second.vbo, it->second.ibo};
      glDeleteBuffers(2, b);
      // erase returns the next entry, so the iterator advances only in the other branch.
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (it->second.owner.expired()) {
      glDeleteTextures(1, &it->second.id);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

// Frees entries whether or not their owners still live; the emptied maps make a second call do
// nothing.
void GpuCache::Destroy() {
  for (auto& [k, m] : meshes_) {
    glDeleteVertexArrays(1, &m.vao);
    GLuint b[] = {m.vbo, m.ibo};
    glDeleteBuffers(2, b);
  }
  meshes_.clear();
  for (auto& [k, t] : textures_) glDeleteTextures(1, &t.id);
  textures_.clear();
}
