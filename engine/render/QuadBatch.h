#pragma once

#include <cstddef>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// Tinted, textured rectangles in screen pixels (origin bottom left), gathered
// over a frame and drawn from one vertex buffer with alpha blending; only a
// change of texture starts a new draw.
class QuadBatch {
  public:
    QuadBatch();
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    // Starts a frame's quads for a screen of this size.
    void Begin(int width, int height);
    // Draws what was gathered since Begin or the last Flush, over what was drawn before (so something
    // else can be drawn between two flushes of a frame).
    void Flush();
    // (u0, v0) is the texture's top left corner: textures have their first row at the top.
    void Quad(float x, float y, float w, float h, float u0, float v0, float u1, float v1, const Color& color,
              unsigned texture);
    // A one-pixel white texture, for plain colour.
    unsigned White() const { return white_; }

  private:
    struct Batch {
        unsigned texture = 0;
        int first = 0, count = 0;
    };
    static constexpr int kFloatsPerVertex = 8;

    unsigned program_ = 0, flat_ = 0, vao_ = 0, vbo_ = 0, white_ = 0;
    int uScreen_ = -1, uFlatScreen_ = -1;
    int width_ = 0, height_ = 0;
    long capacity_ = 0;
    std::vector<float> vertices_;
    std::vector<Batch> batches_;
    std::size_t drawnBatches_ = 0, uploadedFloats_ = 0;
};

}  // namespace engine
