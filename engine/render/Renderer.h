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
    // Rows at the bottom of the screen that an overlay covers whole in the next frame (a banner): the
    // scene is not drawn there.
    void CoverBottom(int rows) { coveredRows_ = rows; }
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
    GpuMesh& Upload(const MeshPtr& mesh);
    // One lit, fogged program per pattern, the effects' soft discs among them.
    struct Program {
        unsigned id = 0;
        int uModel = -1, uViewProjection = -1, uTint = -1, uLight = -1, uFogColor = -1, uFogDensity = -1,
            uCamera = -1, uOffset = -1, uScale = -1, uUnlit = -1;
        int sceneFrame = -1;  // the frame whose view and light it holds
    };
    Program& Use(int pattern);
    // With this frame's view, light and fog.
    const Program& UseInScene(int pattern);
    // Draws one pixel, cleared at once, the way a pattern's opaque (false) or see-through (true)
    // surface is drawn: a software renderer compiles its code for each way on first use.
    void Warm(int pattern, bool transparent);
    void CollectGarbage();
    // Particles as camera-facing quads and trails as ribbons, in one see-through batch.
    void DrawEffects(const Camera& camera);

    std::vector<Program> programs_;  // by pattern number, the effects' first
    struct SceneValues {
        Matrix4x4 viewProjection;
        Vector3 light, eye;
        Color fog;
    } scene_;
    std::map<const Mesh*, GpuMesh> meshes_;
    std::vector<Overlay> overlays_;
    std::shared_ptr<Mesh> effects_ = std::make_shared<Mesh>();
    std::shared_ptr<Mesh> warm_;
    Stats stats_;
    int frames_ = 0;
    int width_ = 0, height_ = 0;
    int coveredRows_ = 0;
};

}  // namespace engine
