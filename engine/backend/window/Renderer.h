#pragma once
// Draws what the engine shows, as the main camera sees it, into a render
// target: the 3D scene (lit, shadowed, fogged, at the quality level's render
// scale, one instanced draw per batch), confetti, world-space labels, then the
// interface at full resolution. Needs a current OpenGL ES 3 context for its
// whole life.
#include "engine/backend/window/FontAtlas.h"
#include "engine/backend/window/GlMesh.h"
#include "engine/backend/window/GlProgram.h"
#include "engine/backend/window/RenderTarget.h"
#include "engine/backend/window/SpriteBatch.h"
#include "engine/render/RenderQueue.h"

#include <array>
#include <memory>
#include <unordered_map>

namespace engine {

class Camera;
class Engine;
class Light;
class UiRenderer;

struct RenderStats {
    int drawCalls = 0;      // every draw of the frame, all passes
    int sceneDraws = 0;     // instanced draws of the lit scene
    int shadowDraws = 0;    // draws into the shadow map
    int contactShadows = 0; // soft discs under objects, where there is no shadow map
    int batches = 0;
    int instances = 0;
    int uiQuads = 0;
    int sceneWidth = 0, sceneHeight = 0; // the 3D scene's resolution after the render scale
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame of `engine`'s scenes into `output`: Prepare, then the GL passes.
    void Render(Engine& engine, RenderTarget& output);
    // The CPU side of a frame: gathers the batches and their instance data.
    void Prepare(Engine& engine);
    const RenderStats& LastFrame() const { return stats_; }
    FontAtlas& Fonts() { return fonts_; }

private:
    struct ShadowPass {
        bool enabled = false;
        bool soft = false;
        float normalOffset = 0; // world units
        float depthBias = 0;    // in the map's 0..1 depth
        float texelDepth = 0;   // one texel's width in the map's 0..1 depth
        float penumbra = 0;     // penumbra radius in texels per unit of the map's depth
        float search = 0;       // the widest penumbra radius, in texels
        float strength = 1;
        glm::mat4 lightViewProjection{1};
    };

    void CollectInstances();
    ShadowPass DrawShadowMap(const Light* light);
    void DrawScene(Engine& engine, const Camera& camera, const ShadowPass& shadow, int width,
                   int height, int samples);
    void DrawContactShadows();
    void DrawParticles(const glm::mat4& viewProjection);
    void DrawWorldText(Engine& engine, const glm::mat4& viewProjection);
    GlMesh& Mesh(MeshKind kind);
    GlMesh& Mesh(const RenderBatch& batch, bool forShadows = false);
    // The GL texture of an image, uploaded on first use (0 for none or an invalid one).
    GLuint TextureOf(const TextureRef& image);
    void ForgetReleased();

    RenderQueue queue_;
    FontAtlas fonts_;
    GlProgram litProgram_;
    GlProgram depthProgram_;
    std::array<std::unique_ptr<GlMesh>, 8> meshes_;
    // Meshes and images of the scene's own, kept while anything still holds them.
    struct SharedMesh {
        std::weak_ptr<const MeshData> source;
        std::unique_ptr<GlMesh> mesh;
    };
    struct SharedTexture {
        std::weak_ptr<const Texture> source;
        GLuint texture = 0;
    };
    std::unordered_map<const MeshData*, SharedMesh> sharedMeshes_;
    std::unordered_map<const Texture*, SharedTexture> textures_;
    int framesSinceSweep_ = 0;
    std::vector<std::vector<InstanceData>> batchInstances_;
    std::vector<InstanceData> particleInstances_;
    std::vector<InstanceData> contactInstances_;
    std::unique_ptr<GlMesh> contactDisc_;
    TextureRef contactImage_;
    RenderTarget scene_{RenderTarget::Kind::ColorDepth};
    // Where a multisampled scene is resolved before it is scaled to the output.
    RenderTarget resolved_{RenderTarget::Kind::ColorDepth};
    RenderTarget shadowMap_{RenderTarget::Kind::DepthOnly};
    // Reads the shadow map's plain depths (no comparison) for the casters' distance.
    GLuint shadowDepthSampler_ = 0;
    SpriteBatch sprites_;
    std::unique_ptr<UiRenderer> ui_;
    RenderStats stats_;
};

} // namespace engine
