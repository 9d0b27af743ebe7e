/*
 * Gathers rectangles as plain vertex data and hands them to OpenGL, merging neighbours of one
 * texture into a single draw. Begin empties the lists, Quad appends six vertices and lengthens the
 * last undrawn batch or opens a new one, and Flush uploads the new floats and draws the batches
 * still waiting. drawnBatches_ and uploadedFloats_ remember how far earlier flushes got, so one
 * frame can be flushed several times.
 */
#include "engine/render/QuadBatch.h"

#include <epoxy/gl.h>

#include "engine/render/GlProgram.h"
#include "engine/render/GlTexture.h"

namespace engine {
namespace {

// Pixels become clip coordinates here: on a screen 800 wide, x = 0 gives -1, 400 gives 0 and 800
// gives 1.
constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Plain colour needs no texture: a software renderer samples one for every pixel it covers.
constexpr const char* kFlatFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

}  // namespace

QuadBatch::QuadBatch() {
    program_ = CompileGlProgram(kVertex, kFragment);
    uScreen_ = glGetUniformLocation(program_, "uScreen");
    flat_ = CompileGlProgram(kVertex, kFlatFragment);
    uFlatScreen_ = glGetUniformLocation(flat_, "uScreen");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Eight floats a vertex, 32 bytes: position at float 0, texture coordinates at 2, colour at 4.
    // Quad must append them in this order.
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    const int sizes[3] = {2, 2, 4};
    for (int a = 0, offset = 0; a < 3; offset += sizes[a], ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(static_cast<size_t>(offset) * sizeof(float)));
    }
    glBindVertexArray(0);
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = UploadGlTexture(white, 1, 1).name;
}

QuadBatch::~QuadBatch() {
    DeleteGlTexture(white_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteProgram(program_);
    glDeleteProgram(flat_);
}

void QuadBatch::Begin(int width, int height) {
    width_ = width;
    height_ = height;
    vertices_.clear();
    batches_.clear();
    drawnBatches_ = 0;
    uploadedFloats_ = 0;
}

void QuadBatch::Flush() {
    if (drawnBatches_ == batches_.size()) return;
    // Uniforms belong to a program, so both get the screen size. The textured one comes last and
    // stays in use, which is what flat = false below stands for.
    glUseProgram(flat_);
    glUniform2f(uFlatScreen_, static_cast<float>(width_), static_cast<float>(height_));
    glUseProgram(program_);
    glUniform2f(uScreen_, static_cast<float>(width_), static_cast<float>(height_));
    bool flat = false;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto bytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(float));
    if (bytes > capacity_) {
        // A fresh store holds none of what was drawn before: everything goes up again.
        capacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, capacity_, nullptr, GL_STREAM_DRAW);
        uploadedFloats_ = 0;
    }
    // Only what came since the last flush, after what the earlier draws still read.
    glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(uploadedFloats_ * sizeof(float)),
                    static_cast<GLsizeiptr>((vertices_.size() - uploadedFloats_) * sizeof(float)),
                    vertices_.data() + uploadedFloats_);
    uploadedFloats_ = vertices_.size();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (size_t i = drawnBatches_; i < batches_.size(); ++i) {
        // Programs are switched only where white and textured batches meet. White times the vertex
        // colour is the vertex colour, so the flat program gives the same picture.
        if ((batches_[i].texture == white_) != flat) {
            flat = !flat;
            glUseProgram(flat ? flat_ : program_);
        }
        if (!flat) glBindTexture(GL_TEXTURE_2D, batches_[i].texture);
        glDrawArrays(GL_TRIANGLES, batches_[i].first, batches_[i].count);
    }
    drawnBatches_ = batches_.size();
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

void QuadBatch::Quad(float x, float y, float w, float h, float u0, float v0, float u1, float v1,
                     const Color& color, unsigned texture) {
    if (w <= 0.0f || h <= 0.0f) return;
    // Two triangles. y grows upwards while v grows downwards, so the bottom corners at y take v1
    // and the top ones at y + h take v0.
    const float corners[6][4] = {{x, y, u0, v1}, {x + w, y, u1, v1},     {x + w, y + h, u1, v0},
                                 {x, y, u0, v1}, {x + w, y + h, u1, v0}, {x, y + h, u0, v0}};
    for (const auto& c : corners)
        vertices_.insert(vertices_.end(), {c[0], c[1], c[2], c[3], color.r, color.g, color.b, color.a});
    // Counted after the insert: the second quad leaves 96 floats, 12 vertices, so it starts at
    // vertex 6.
    const int first = static_cast<int>(vertices_.size() / kFloatsPerVertex) - 6;
    // A batch already drawn must not grow: Flush starts at drawnBatches_ and would miss the added
    // vertices.
    if (batches_.size() > drawnBatches_ && batches_.back().texture == texture)
        batches_.back().count += 6;
    else
        batches_.push_back({texture, first, 6});
}

}  // namespace engine
