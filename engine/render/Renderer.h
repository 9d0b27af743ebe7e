#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/fx/Mesh.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

class Camera;

// Draws what the scene graph holds: every active mesh renderer through the
// main camera with one lit, fogged shader, then the overlay layers (the
// interface) registered by the front end. Game code never calls it.
class Renderer {
  public:
    using Overlay = std::function<void(int width, int height)>;

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void Draw(int width, int height);
    void AddOverlay(Overlay overlay) { overlays_.push_back(std::move(overlay)); }
    // A mesh drawn lit inside a rectangle of the screen (pixels, origin bottom left), over what is there
    // and clipped to the rectangle: the interface's pictures of things, drawn while its overlays paint.
    // modelToEye places the mesh before an eye at the origin looking down +z; projection maps the eye's
    // space onto the rectangle.
    void DrawMeshInRect(const MeshPtr& mesh, const Matrix4x4& modelToEye, const Matrix4x4& projection,
                        const Color& tint, float x, float y, float w, float h);
    // The last drawn frame as a PNG file.
    bool SaveScreenshot(const std::string& path, int width, int height) const;

    struct Stats {
        int meshesDrawn = 0;
        int meshesCulled = 0;
        int triangles = 0;
        int particles = 0;
        int trails = 0;
    };
    const Stats& LastStats() const { return stats_; }

  private:
    struct GpuMesh {
        std::weak_ptr<const Mesh> source;
        unsigned vao = 0, vbo = 0, ebo = 0;
        int indexCount = 0;
        int version = -1;
        // Bounding sphere in the mesh's own space, for culling against the view.
        Vector3 centre;
        float radius = 0.0f;
    };
    // Builds the shader with the patterns registered so far.
    void Compile();
    GpuMesh& Upload(const MeshPtr& mesh);
    // Draws one pixel, cleared at once, the way an opaque (false) or a see-through (true) surface is
    // drawn: a software renderer compiles its code for each way on first use.
    void Warm(bool transparent);
    void CollectGarbage();
    // Particles as camera-facing quads and trails as ribbons, in one see-through batch.
    void DrawEffects(const Camera& camera);

    unsigned program_ = 0;
    size_t patternsCompiled_ = 0;
    int uModel_ = -1, uViewProjection_ = -1, uTint_ = -1, uLight_ = -1, uFogColor_ = -1, uFogDensity_ = -1,
        uCamera_ = -1, uPattern_ = -1, uOffset_ = -1, uScale_ = -1, uUnlit_ = -1;
    std::map<const Mesh*, GpuMesh> meshes_;
    std::vector<Overlay> overlays_;
    std::shared_ptr<Mesh> effects_ = std::make_shared<Mesh>();
    std::shared_ptr<Mesh> warm_;
    Stats stats_;
    int frames_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
