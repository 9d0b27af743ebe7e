/*
 * Draws a frame of the scene with OpenGL: meshes sorted by visibility and distance, then particles
 * and trails, then the overlays. Draw leads; it fills scene_, which UseInScene copies into a
 * program the first time that program is used in the frame, and it gets vertex buffers from
 * Upload, which sends a mesh only when its version has changed. Programs are built on demand by
 * Use and kept by pattern number. DrawMeshInRect borrows the plain program while overlays paint,
 * so it relies on the screen size Draw has stored. The drawing methods put back the OpenGL state
 * they change, since the next step counts on it.
 */
#include "engine/render/Renderer.h"

#include "engine/render/GlProgram.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/World.h"
#include "engine/fx/Camera.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/SurfacePatterns.h"
#include "engine/fx/TrailRenderer.h"

namespace engine {
namespace {

// The six planes of a view volume, read off the view-projection matrix; a plane's normal points inwards.
struct Frustum {
    // Two planes for each of the clip axes x, y and z, stored as a, b, c, d. A point is inside a
    // plane when ax + by + cz + d is not negative.
    float planes[6][4];
    explicit Frustum(const Matrix4x4& m) {
        for (int k = 0; k < 3; ++k)
            for (int sign = 0; sign < 2; ++sign) {
                // A point is in view while -w <= x <= w, and likewise for y and z. So w + x >= 0
                // and w - x >= 0 are the two planes of an axis: the matrix's last row plus or
                // minus row k.
                float* p = planes[k * 2 + sign];
                const float s = sign ? -1.0f : 1.0f;
                for (int c = 0; c < 4; ++c)
                    p[c] = m(3, c) + s * m(k, c);
                // With a normal of length one the plane equation yields a true distance, which
                // SeesSphere compares with a radius. The check on zero avoids a division by zero.
                const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
                if (length > 0.0f)
                    for (int c = 0; c < 4; ++c)
                        p[c] /= length;
            }
    }
    // Rejects a sphere only when it lies wholly behind one plane. Near a corner of the view a
    // sphere outside may still pass; that costs a draw but loses nothing visible.
    bool SeesSphere(const Vector3& centre, float radius) const {
        for (const auto& p : planes)
            if (p[0] * centre.x + p[1] * centre.y + p[2] * centre.z + p[3] < -radius) return false;
        return true;
    }
};

// Light and fog are worked out per vertex: a software renderer pays for every pixel, and the
// meshes are fine enough that nobody sees the difference.
constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform vec4 uTint;
uniform vec3 uLight;
uniform float uFogDensity;
uniform vec3 uCamera;
uniform vec2 uOffset;
uniform vec2 uScale;
uniform int uUnlit;
uniform vec3 uFogColor;
out vec4 vColor;
out vec2 vUv;
out float vFog;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec4 base = aColor * uTint;
    if (uUnlit == 0) {
        vec3 n = normalize(mat3(uModel) * aNormal);
        // A key light from above and a soft fill from the eye, so faces turned to the camera are never dull.
        float fill = max(dot(n, normalize(uCamera - world.xyz)), 0.0);
        base.rgb *= 0.45 + 0.5 * abs(dot(n, uLight)) + 0.22 * fill;
    }
    vUv = aUv * uScale + uOffset;
    vFog = clamp(1.0 - exp(-uFogDensity * length(world.xyz - uCamera)), 0.0, 1.0);
#if FOG_PER_VERTEX
    base.rgb = mix(base.rgb, uFogColor, vFog);
#endif
    vColor = base;
    gl_Position = uViewProjection * world;
}
)";

// The particles' soft discs, the renderer's own pattern, next to the numbers the game registers.
constexpr int kEffectsPattern = -1;
// Opacity is full near the centre and falls to nothing at the rim: at 0.4 from the centre it is (1
// - 0.64) * 2.5 = 0.9, at 0.5 it is 0, and the quad's corners clamp to 0.
constexpr const char* kEffectsCode =
    R"(        // Particles are soft discs on their quads; trail vertices sit at the centre.
        vec2 d = vUv - vec2(0.5);
        base.a *= clamp((1.0 - dot(d, d) * 4.0) * 2.5, 0.0, 1.0);)";

// One program per pattern: a software renderer runs every branch of a shader for every pixel, so a
// branch on a uniform would cost the plain surfaces the water's bands. Where nothing changes a pixel's
// colour after its vertices' (plain surfaces, effects), the fog is mixed in per vertex too.
std::string Defines(bool fogPerVertex) {
    // The version directive has to come before everything else in the source, so the defines are
    // put in front of the shader's text rather than inside it.
    return std::string("#version 330 core\n#define FOG_PER_VERTEX ") + (fogPerVertex ? "1" : "0") + "\n";
}

// The pattern's code is pasted into a block of its own: it may change base and read vUv, and its
// local names cannot clash with the ones around it. Fog is mixed in after it, so a pattern fades
// with distance like the surface it lies on.
std::string FragmentShader(const std::string& pattern, bool fogPerVertex) {
    return Defines(fogPerVertex) + R"(in vec4 vColor;
in vec2 vUv;
in float vFog;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
    vec4 base = vColor;
    {
)" + pattern +
           R"(
    }
#if !FOG_PER_VERTEX
    base.rgb = mix(base.rgb, uFogColor, vFog);
#endif
    fragColor = base;
}
)";
}

}  // namespace

Renderer::Renderer() = default;

// Needs the OpenGL context still current. Slots of programs_ that were never compiled hold 0,
// which glDeleteProgram ignores.
Renderer::~Renderer() {
    for (auto& [key, gpu] : meshes_) {
        glDeleteBuffers(1, &gpu.vbo);
        glDeleteBuffers(1, &gpu.ebo);
        glDeleteVertexArrays(1, &gpu.vao);
    }
    for (const Program& p : programs_)
        glDeleteProgram(p.id);
}

// Each program is compiled on first use: the start-up screen's frames make them ready one by one (Warm),
// so none of it delays the first frame. A pattern's number stays with its code, so a program once built
// stays right.
Renderer::Program& Renderer::Use(int pattern) {
    // Pattern -1 lands in slot 0, pattern 2 in slot 3. Growing the vector can move the programs,
    // so a reference returned earlier must not be used after another call of Use.
    const size_t slot = static_cast<size_t>(pattern - kEffectsPattern);
    if (slot >= programs_.size()) programs_.resize(slot + 1);
    Program& p = programs_[slot];
    if (!p.id) {
        const std::vector<SurfacePatterns::Pattern>& registered = SurfacePatterns::All();
        // Cases without pattern code: the effects' own, the plain surface, and a number beyond the
        // registered ones, which is drawn as plain. Registered numbers start at 1, hence pattern -
        // 1 below. The same flag moves the fog into the vertex shader.
        const bool own = pattern == kEffectsPattern || pattern == SurfacePatterns::kNone ||
                         pattern > static_cast<int>(registered.size());
        const std::string code = pattern == kEffectsPattern ? kEffectsCode
                                 : own                      ? ""
                                       : registered[static_cast<size_t>(pattern - 1)].code;
        p.id = CompileGlProgram((Defines(own) + kVertexShader).c_str(), FragmentShader(code, own).c_str());
        // A uniform the linker has dropped gets location -1, and OpenGL ignores values set there,
        // so callers can set them all without asking.
        p.uModel = glGetUniformLocation(p.id, "uModel");
        p.uViewProjection = glGetUniformLocation(p.id, "uViewProjection");
        p.uTint = glGetUniformLocation(p.id, "uTint");
        p.uLight = glGetUniformLocation(p.id, "uLight");
        p.uFogColor = glGetUniformLocation(p.id, "uFogColor");
        p.uFogDensity = glGetUniformLocation(p.id, "uFogDensity");
        p.uCamera = glGetUniformLocation(p.id, "uCamera");
        p.uOffset = glGetUniformLocation(p.id, "uOffset");
        p.uScale = glGetUniformLocation(p.id, "uScale");
        p.uUnlit = glGetUniformLocation(p.id, "uUnlit");
    }
    glUseProgram(p.id);
    return p;
}

// A program keeps its uniforms between draws, so view, light and fog are sent once a frame for
// each program used. Draw must have filled scene_ first. Code that writes other values into a
// program sets its sceneFrame to -1, which makes them be sent again here.
const Renderer::Program& Renderer::UseInScene(int pattern) {
    Program& p = Use(pattern);
    if (p.sceneFrame != frames_) {
        p.sceneFrame = frames_;
        glUniformMatrix4fv(p.uViewProjection, 1, GL_FALSE, scene_.viewProjection.m);
        glUniform3f(p.uLight, scene_.light.x, scene_.light.y, scene_.light.z);
        glUniform3f(p.uFogColor, scene_.fog.r, scene_.fog.g, scene_.fog.b);
        // At a distance of 100 this gives a fog share of 1 - exp(-0.45), about 0.36.
        glUniform1f(p.uFogDensity, 0.0045f);
        glUniform3f(p.uCamera, scene_.eye.x, scene_.eye.y, scene_.eye.z);
    }
    return p;
}

// Returns the mesh's buffers, sending the data only if the mesh is new or its version has changed;
// whoever edits a mesh must therefore change its version. The reference stays good while other
// meshes are added, because a std::map does not move its entries. An upload leaves the mesh's
// vertex array bound.
Renderer::GpuMesh& Renderer::Upload(const MeshPtr& mesh) {
    GpuMesh& gpu = meshes_[mesh.get()];
    if (gpu.source.lock() != mesh) {
        // A new mesh at the address of a freed one.
        gpu.version = -1;
        gpu.source = mesh;
    }
    if (gpu.version == mesh->version) return gpu;
    // The buffer names are made once and reused for later versions, and also when a new mesh takes
    // over a dead one's entry.
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ebo);
    }
    const size_t n = mesh->vertices.size();
    std::vector<float> data;
    // Twelve floats a vertex: position 3, normal 3, colour 4, texture coordinates 2. Where an
    // optional array is shorter than the vertices, the rest get an upward normal, white and (0,
    // 0).
    data.reserve(n * 12);
    for (size_t i = 0; i < n; ++i) {
        const Vector3& p = mesh->vertices[i];
        const Vector3 nrm = i < mesh->normals.size() ? mesh->normals[i] : Vector3::up;
        const Color c = i < mesh->colors.size() ? mesh->colors[i] : Color::white;
        const Vector2 t = i < mesh->uv.size() ? mesh->uv[i] : Vector2(0.0f, 0.0f);
        data.insert(data.end(), {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, c.r, c.g, c.b, c.a, t.x, t.y});
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be bound already. Drawing later needs only
    // the vertex array, with a null offset for the indices.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 12 * sizeof(float);
    // In the order of the shader's locations; the offsets come out as 0, 3, 6 and 10 floats.
    const int sizes[4] = {3, 3, 4, 2};
    size_t offset = 0;
    for (int a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset * sizeof(float)));
        offset += sizes[a];
    }
    gpu.indexCount = static_cast<int>(mesh->indices.size());
    gpu.version = mesh->version;
    // The sphere is put round the bounding box: its middle and half its diagonal. A box of 2 by 2
    // by 1 has a diagonal of 3 and so a radius of 1.5. A mesh without vertices gets a point at the
    // origin.
    Vector3 low = n ? mesh->vertices[0] : Vector3::zero, high = low;
    for (const Vector3& p : mesh->vertices) {
        low = Vector3::Min(low, p);
        high = Vector3::Max(high, p);
    }
    gpu.centre = (low + high) * 0.5f;
    gpu.radius = (high - low).Magnitude() * 0.5f;
    return gpu;
}

// The entries hold weak pointers, so this map does not keep a mesh alive. Here the buffers of
// meshes that are gone are freed; erase returns the next entry, which keeps the loop valid.
void Renderer::CollectGarbage() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ebo);
            glDeleteVertexArrays(1, &it->second.vao);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
}

void Renderer::Warm(int pattern, bool transparent) {
    if (!warm_) {
        warm_ = std::make_shared<Mesh>();
        // One triangle that covers the whole of clip space: its corners reach out to 3, past the
        // limit of 1. Both matrices are set to identity below, so these are clip coordinates
        // already.
        const uint32_t i = warm_->AddVertex(Vector3(-1.0f, -1.0f, 0.5f), Vector3::up, Color::white, {0, 0});
        warm_->AddVertex(Vector3(3.0f, -1.0f, 0.5f), Vector3::up, Color::white, {1, 0});
        warm_->AddVertex(Vector3(-1.0f, 3.0f, 0.5f), Vector3::up, Color::white, {0, 1});
        warm_->AddTriangle(i, i + 1, i + 2);
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glEnable(GL_DEPTH_TEST);
    Program& p = Use(pattern);
    // The identity view written below would otherwise pass for the scene's.
    p.sceneFrame = -1;
    glUniformMatrix4fv(p.uModel, 1, GL_FALSE, Matrix4x4::identity.m);
    glUniformMatrix4fv(p.uViewProjection, 1, GL_FALSE, Matrix4x4::identity.m);
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    glBindVertexArray(Upload(warm_).vao);
    glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    // Undone whether set or not. The depth mask matters most: with it off, the glClear in Draw
    // would leave the old depths standing.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
}

// The order matters: warming comes before the clear that wipes its pixel, the scene before the
// overlays, and the frame count goes up last, so that sceneFrame means one frame throughout.
// Without a camera only the clear and the overlays remain.
void Renderer::Draw(int width, int height) {
    stats_ = {};
    // The scene's ways of drawing are made ready one a frame after the first, while the start-up screen
    // shows, instead of all in the first frame of a race's scene: plain opaque and see-through surfaces,
    // each registered pattern, the effects.
    if (frames_ >= 1) {
        // With three patterns, frames 1 and 2 warm the plain surfaces, frames 3 to 5 patterns 1 to
        // 3, and frame 6 the effects; after that nothing is left to do.
        const int patterns = static_cast<int>(SurfacePatterns::All().size());
        const int step = frames_ - 1;
        if (step < 2)
            Warm(SurfacePatterns::kNone, step == 1);
        else if (step < 2 + patterns)
            Warm(step - 1, false);
        else if (step == 2 + patterns)
            Warm(kEffectsPattern, true);
    }
    // Kept for DrawMeshInRect, which clips to this size and restores this viewport when overlays
    // call it.
    width_ = width;
    height_ = height;
    glViewport(0, 0, width, height);
    Camera* camera = Camera::main();
    // Also the fog's colour, so distant things fade into the background.
    const Color sky = camera ? camera->backgroundColor : Color(0.55f, 0.8f, 0.98f, 1.0f);
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera) {
        // Set after the clear, so the covered rows still get the sky's colour. With 100 rows of
        // 720 covered, drawing is confined to rows 100 to 719. The lower bound of 0 is needed
        // because OpenGL refuses a negative height.
        if (coveredRows_ > 0) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, coveredRows_, width, std::max(0, height - coveredRows_));
        }
        glEnable(GL_DEPTH_TEST);
        // The engine's meshes wind clockwise as seen from their front.
        glFrontFace(GL_CW);
        glCullFace(GL_BACK);
        const Matrix4x4 viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
        const Vector3 eye = camera->transform().position();
        scene_ = {viewProjection, Vector3(0.35f, 0.9f, -0.25f).Normalized(), eye, sky};

        const Frustum frustum(viewProjection);
        struct Item {
            const MeshRenderer* renderer;
            GpuMesh* gpu;
            Matrix4x4 model;
            float distance;
            bool transparent;
        };
        std::vector<Item> items;
        for (const MeshRenderer* r : FindObjectsOfType<MeshRenderer>()) {
            if (!r->mesh || !r->enabled() || r->mesh->indices.empty()) continue;
            const Transform& t = r->transform();
            const Vector3 scale = t.lossyScale();
            const Matrix4x4 model = Matrix4x4::TRS(t.position(), t.rotation(), scale);
            // Comes before the culling test because the bounds are worked out during the upload.
            // Pointers to these entries stay valid for the whole frame, as CollectGarbage runs
            // only at its end.
            GpuMesh& gpu = Upload(r->mesh);
            const Vector3 centre = model.MultiplyPoint3x4(gpu.centre);
            // The largest stretch along an axis, regardless of mirroring: a radius of 2 under
            // scale (1, 3, -2) becomes 6, so the sphere still encloses the mesh.
            const float grow = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
            if (!frustum.SeesSphere(centre, gpu.radius * grow)) {
                stats_.meshesCulled++;
                continue;
            }
            // Squared, which is enough for sorting and saves a root.
            const float distance = (centre - eye).SqrMagnitude();
            GpuMesh* drawn = &gpu;
            // Distance to the nearest point of the bounds, so a long piece switches only when all of it is
            // far.
            const float gap = std::sqrt(distance) - gpu.radius * grow;
            // A mesh 100 away with a radius of 30 has a gap of 70, so with a farDistance of 80 it
            // keeps its full shape. The item is sorted by the near mesh's distance either way.
            if (r->farMesh && gap > r->farDistance) {
                if (r->farMesh->indices.empty()) continue;  // small things vanish in the distance
                drawn = &Upload(r->farMesh);
            }
            items.push_back({r, drawn, model, distance, r->material && r->material->transparent});
        }
        // Opaque surfaces nearest first, so hidden pixels fail the depth test before any shading;
        // see-through ones after them, farthest first, so they blend in the right order.
        std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
            if (a.transparent != b.transparent) return !a.transparent;
            return a.transparent ? a.distance > b.distance : a.distance < b.distance;
        });
        const Material fallback;
        // Mirrors the state of GL_CULL_FACE, switched off on the next line so that both agree; the
        // loop then calls OpenGL only when a material differs from the one before.
        bool culling = false;
        glDisable(GL_CULL_FACE);
        for (const Item& item : items) {
            const Material& material = item.renderer->material ? *item.renderer->material : fallback;
            // See-through surfaces are still tested against the depth of opaque ones but write
            // none, so they do not hide what is blended after them.
            if (material.transparent) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            }
            const Program& p = UseInScene(material.pattern);
            glUniformMatrix4fv(p.uModel, 1, GL_FALSE, item.model.m);
            glUniform4f(p.uTint, material.color.r, material.color.g, material.color.b, material.color.a);
            glUniform2f(p.uOffset, material.textureOffset.x, material.textureOffset.y);
            glUniform2f(p.uScale, material.textureScale.x, material.textureScale.y);
            glUniform1i(p.uUnlit, material.unlit ? 1 : 0);
            if (material.cullBackFaces != culling) {
                culling = material.cullBackFaces;
                if (culling)
                    glEnable(GL_CULL_FACE);
                else
                    glDisable(GL_CULL_FACE);
            }
            glBindVertexArray(item.gpu->vao);
            glDrawElements(GL_TRIANGLES, item.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
            if (material.transparent) {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
            stats_.meshesDrawn++;
            stats_.triangles += item.gpu->indexCount / 3;
        }
        // The effects' quads are drawn whichever way they wind.
        glDisable(GL_CULL_FACE);
        DrawEffects(*camera);
        glBindVertexArray(0);
        glDisable(GL_SCISSOR_TEST);
    }
    // Overlays paint in the order they were added, over the scene whatever its depth.
    glDisable(GL_DEPTH_TEST);
    for (const Overlay& overlay : overlays_)
        overlay(width, height);
    if (++frames_ % 300 == 0) CollectGarbage();
}

// Rebuilds one shared mesh from all particles and trails, in world space, and draws it in a single
// call. Runs after the scene's surfaces, so it blends over them and is hidden by nearer opaque
// ones. Clearing the vectors keeps their memory for the next frame.
void Renderer::DrawEffects(const Camera& camera) {
    Mesh& mesh = *effects_;
    mesh.vertices.clear();
    mesh.normals.clear();
    mesh.colors.clear();
    mesh.uv.clear();
    mesh.indices.clear();
    const Transform& eye = camera.transform();
    const Vector3 right = eye.right(), up = eye.up(), eyePosition = eye.position();
    // Corners go round the quad: a and b take the first colour, c and d the second, so a trail's
    // colour runs along its segment. The texture coordinates span 0 to 1, as the soft disc needs.
    auto quad = [&mesh](const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                        const Color& ca, const Color& cb) {
        const uint32_t i = mesh.AddVertex(a, Vector3::up, ca, {0, 0});
        mesh.AddVertex(b, Vector3::up, ca, {1, 0});
        mesh.AddVertex(c, Vector3::up, cb, {1, 1});
        mesh.AddVertex(d, Vector3::up, cb, {0, 1});
        mesh.AddTriangle(i, i + 1, i + 2);
        mesh.AddTriangle(i, i + 2, i + 3);
    };
    for (const ParticleSystem* system : FindObjectsOfType<ParticleSystem>()) {
        for (const Particle& p : system->Particles()) {
            const Vector3 centre = system->WorldPosition(p);
            // Half the size along the camera's own axes: a particle of size 2 reaches 1 to either
            // side and faces the viewer.
            const Vector3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
            quad(centre - r - u, centre + r - u, centre + r + u, centre - r + u, p.color, p.color);
            stats_.particles++;
        }
    }
    for (const TrailRenderer* trail : FindObjectsOfType<TrailRenderer>()) {
        // The recorded points, then the object itself as the moving head.
        std::vector<TrailRenderer::Point> points = trail->Points();
        // Works on a copy, so the head is not recorded. It takes the last point's time, which
        // leaves the newest time, and with it the ages, unchanged.
        if (trail->emitting && !points.empty())
            points.push_back({trail->transform().position(), points.back().time});
        if (points.size() < 2) continue;
        const double newest = points.back().time;
        // The share of the trail's lifetime passed, counted back from the newest point: with a
        // lifetime of 2, a point recorded 0.5 earlier has age 0.25. A lifetime of zero counts as
        // fully aged instead of dividing by zero.
        auto age = [&](size_t i) {
            return trail->time > 0.0f ? static_cast<float>((newest - points[i].time) / trail->time) : 1.0f;
        };
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            const Vector3 a = points[i].position, b = points[i + 1].position;
            // Across the segment and the line of sight, so the ribbon shows its face.
            const Vector3 side = Vector3::Cross(b - a, eyePosition - a).Normalized();
            const Vector3 wa = side * (trail->WidthAt(age(i)) * 0.5f),
                          wb = side * (trail->WidthAt(age(i + 1)) * 0.5f);
            const uint32_t first = static_cast<uint32_t>(mesh.uv.size());
            quad(a - wa, a + wa, b + wb, b - wb, trail->ColorAt(age(i)), trail->ColorAt(age(i + 1)));
            // At the disc's centre the opacity factor clamps to 1, so the ribbon keeps its own
            // alpha across its width.
            for (size_t v = first; v < mesh.uv.size(); ++v)
                mesh.uv[v] = Vector2(0.5f, 0.5f);
        }
        stats_.trails++;
    }
    if (mesh.indices.empty()) return;
    // Tells Upload that the contents changed; otherwise it would return last frame's buffers.
    mesh.version++;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    const Program& p = UseInScene(kEffectsPattern);
    // The vertices are in world space already, and their normals are mere placeholders, so the
    // model matrix is identity and lighting is off.
    glUniformMatrix4fv(p.uModel, 1, GL_FALSE, Matrix4x4::identity.m);
    glUniform4f(p.uTint, 1.0f, 1.0f, 1.0f, 1.0f);
    glUniform2f(p.uOffset, 0.0f, 0.0f);
    glUniform2f(p.uScale, 1.0f, 1.0f);
    glUniform1i(p.uUnlit, 1);
    GpuMesh& gpu = Upload(effects_);
    glBindVertexArray(gpu.vao);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    stats_.triangles += gpu.indexCount / 3;
}

// Meant to be called by overlays within Draw. It adds to the frame's statistics and leaves
// blending, depth test and scissor off and the full viewport set.
void Renderer::DrawMeshInRect(const MeshPtr& mesh, const Matrix4x4& modelToEye, const Matrix4x4& projection,
                              const Color& tint, float x, float y, float w, float h) {
    if (!mesh || mesh->indices.empty() || w <= 0.0f || h <= 0.0f) return;
    // Rounded outwards to whole pixels: x = 10.4 with w = 20 covers columns 10 to 31, the end
    // excluded.
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const int x1 = static_cast<int>(std::ceil(x + w)), y1 = static_cast<int>(std::ceil(y + h));
    // The part on screen. A rectangle from -5 to 15 keeps 0 to 15; one wholly outside ends with no
    // width or height and is skipped.
    const int cx0 = std::max(x0, 0), cy0 = std::max(y0, 0), cx1 = std::min(x1, width_),
              cy1 = std::min(y1, height_);
    if (cx1 <= cx0 || cy1 <= cy0) return;
    // The view spans the whole rectangle, even where it leaves the screen; the scissor keeps the
    // drawing, and the depth cleared for it, inside the part on screen.
    glViewport(x0, y0, x1 - x0, y1 - y0);
    glEnable(GL_SCISSOR_TEST);
    glScissor(cx0, cy0, cx1 - cx0, cy1 - cy0);
    // A clear heeds the scissor but not the viewport, so the scissor has to be set before it. Old
    // depths here would otherwise hide the picture.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // The scene's plain program, with values of its own: the scene sets its values again.
    Program& p = Use(SurfacePatterns::kNone);
    p.sceneFrame = -1;
    glUniformMatrix4fv(p.uViewProjection, 1, GL_FALSE, projection.m);
    glUniformMatrix4fv(p.uModel, 1, GL_FALSE, modelToEye.m);
    // Lit from the upper left in front, as the interface's shadows fall.
    const Vector3 light = Vector3(-0.4f, 0.8f, -0.45f).Normalized();
    glUniform3f(p.uLight, light.x, light.y, light.z);
    // No density makes the fog share 1 - exp(0) = 0, so the fog's colour need not be set.
    glUniform1f(p.uFogDensity, 0.0f);
    // modelToEye has brought the mesh into the eye's space, where the eye is the origin; the
    // light's direction is given in that space too.
    glUniform3f(p.uCamera, 0.0f, 0.0f, 0.0f);
    glUniform4f(p.uTint, tint.r, tint.g, tint.b, tint.a);
    glUniform2f(p.uOffset, 0.0f, 0.0f);
    glUniform2f(p.uScale, 1.0f, 1.0f);
    glUniform1i(p.uUnlit, 0);
    const GpuMesh& gpu = Upload(mesh);
    glBindVertexArray(gpu.vao);
    const bool fading = tint.a < 1.0f;
    if (fading) {
        // Depth first, then colour only where the nearest surface is: a fading picture fades as one,
        // without its hidden faces showing through.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        // The second pass meets the very depths the first one wrote, so equal must pass; GL_LESS
        // would reject every pixel.
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
    if (fading) {
        glDisable(GL_BLEND);
        // The scene's drawing relies on GL_LESS and does not set it itself.
        glDepthFunc(GL_LESS);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width_, height_);
    stats_.meshesDrawn++;
    stats_.triangles += gpu.indexCount / 3;
}

bool Renderer::SaveScreenshot(const std::string& path, int width, int height) const {
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    // Rows without padding, width * 4 bytes long, as the copying below assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The frame buffer's first row is the bottom one; images start at the top.
    std::vector<unsigned char> flipped(pixels.size());
    const size_t row = static_cast<size_t>(width) * 4;
    // With three rows, row 0 of the image comes from row 2 of the frame buffer, row 1 from 1 and
    // row 2 from 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(&pixels[static_cast<size_t>(height - 1 - y) * row], row,
                    &flipped[static_cast<size_t>(y) * row]);
    // The writer returns 0 when it fails, for instance on a path it cannot open, and the caller
    // gets false.
    return stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(row)) != 0;
}

}  // namespace engine
