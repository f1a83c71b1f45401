/*
 * Streams a batch's vertices into one buffer in a single upload, then issues a draw call for each
 * non-empty range, setting texture and scissor before it. Init must have recorded the vertex
 * layout first, with a GL context current.
 */
#include "platform/render/unlit_drawer.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

void UnlitDrawer::Init() {
  glGenVertexArrays(1, &dynVao_);
  glGenBuffers(1, &dynVbo_);
  glBindVertexArray(dynVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DynVertex), reinterpret_cast<void*>(offsetof(DynVertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(DynVertex), reinterpret_cast<void*>(offsetof(DynVertex, u)));
  glEnableVertexAttribArray(2);
  // Normalized: a colour byte of 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(DynVertex), reinterpret_cast<void*>(offsetof(DynVertex, r)));
  glBindVertexArray(0);
}

void UnlitDrawer::Destroy() {
  glDeleteBuffers(1, &dynVbo_);
  glDeleteVertexArrays(1, &dynVao_);
}

void UnlitDrawer::DrawDynamic(const DrawBatch& batch, const Matrix4x4& mvp) {
  if (batch.vertices().empty()) return;
  glBindVertexArray(dynVao_);
  glBindBuffer(GL_ARRAY_BUFFER, dynVbo_);
  size_t bytes = batch.vertices().size() * sizeof(DynVertex);
  // Grows at least twofold: from 1000 bytes a need of 1200 gives 2000, a need of 3000 gives 3000.
  if (bytes > dynCapacity_) dynCapacity_ = std::max(bytes, dynCapacity_ * 2);
  // Fresh storage each time lets the driver leave the old block to draws still reading it instead
  // of waiting.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dynCapacity_), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), batch.vertices().data());
  glUseProgram(programs_.unlitProgram);
  glUniformMatrix4fv(glGetUniformLocation(programs_.unlitProgram, "uMVP"), 1, GL_FALSE, &mvp[0][0]);
  glUniform1i(glGetUniformLocation(programs_.unlitProgram, "uTex"), 0);
  builtins_.UploadAtlas();
  glActiveTexture(GL_TEXTURE0);
  for (const DrawRange& r : batch.ranges()) {
    if (!r.count) continue;
    // A negative clip width means unclipped; a width of 0 still scissors and hides the range.
    if (r.clip.z < 0.0f) {
      glDisable(GL_SCISSOR_TEST);
    } else {
      glEnable(GL_SCISSOR_TEST);
      glScissor(static_cast<GLint>(std::floor(r.clip.x)), static_cast<GLint>(std::floor(r.clip.y)),
                static_cast<GLsizei>(std::ceil(r.clip.z)), static_cast<GLsizei>(std::ceil(r.clip.w)));
    }
    glBindTexture(GL_TEXTURE_2D, cache_.TextureFor(r.texture, r.builtin));
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(r.first), static_cast<GLsizei>(r.count));
    stats_.drawCalls += 1;
  }
  // Left on, the last range's rectangle would also cut later draws and clears.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}
