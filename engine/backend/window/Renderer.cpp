/*
 * Draws one frame of a scene into a render target. Prepare turns the engine's state into batches
 * and per-instance matrices, then a shadow map is drawn from the main light, the scene is drawn
 * into an offscreen target at the quality's render scale, and the result is blitted to the output
 * with the UI on top. The shadow and scene passes walk the same batch list and share
 * batchInstances_ by index, so collecting must come first. Meshes and textures are uploaded on
 * first use, cached by address, and dropped once their owners are gone.
 */
#include "engine/backend/window/Renderer.h"

#include "engine/backend/window/UiRenderer.h"
#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SoftDisc.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Transforms one instance's vertices for the lit pass. The four model columns arrive as attributes
// 3 to 6, so one draw can carry many matrices. Normals go through the inverse transpose, which
// keeps them perpendicular under uneven scaling but needs a model matrix that can be inverted. The
// paint's rgb tints the instance colour, while its alpha travels separately as gloss and never
// affects transparency.
constexpr const char* LitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aPaint;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec3 uLightDirection;
uniform float uShadowNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vLight;
out float vGloss;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vUv = aUv;
    vColor = vec4(aColor.rgb * aPaint.rgb, aColor.a);
    vGloss = aPaint.a;
    // Looking the shadow up a little off the surface keeps it from shadowing
    // itself; surfaces turned away from the light need more of it (slope-scaled).
    vec3 n = normalize(vNormal);
    float slope = 1.0 - abs(dot(n, uLightDirection));
    vLight = uLightViewProjection *
             vec4(world.xyz + n * uShadowNormalOffset * (0.35 + slope), 1.0);
    gl_Position = uViewProjection * world;
}
)";

// Shades the scene's surfaces, contact discs and particles, steered by uniforms. Unlit surfaces
// return early, so they get neither shadow nor fog. Points outside the shadow map count as fully
// lit. Shadow strength scales only what is taken from the light: with strength 0.6 and half the
// filter taps lit, shade is 1 - 0.6 * 0.5 = 0.7, and ambient light is untouched.
constexpr const char* LitFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vLight;
in float vGloss;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uAmbientGround;
uniform int uLit;
uniform vec3 uEmissive;
uniform int uChecker;
uniform int uShadowMode; // 0 none, 1 hard, 2 soft
uniform sampler2DShadow uShadowMap;
uniform highp sampler2D uShadowDepth; // the same map, read as depth
uniform vec2 uShadowTexel;
uniform float uShadowDepthBias;
uniform float uShadowTexelDepth; // one texel of the map in its 0..1 depth
uniform float uShadowPenumbra;   // penumbra radius in texels per unit of depth
uniform float uShadowSearch;     // the widest penumbra radius, in texels
uniform float uShadowStrength;
uniform int uTextured;
uniform sampler2D uImage;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;

// Where to look for the casters (the middle and four corners of the widest
// penumbra), and where to filter the shadow (eight points spread over a disc).
const vec2 SearchTaps[5] = vec2[5](
    vec2(0.0, 0.0), vec2(0.7, 0.7), vec2(-0.7, 0.7), vec2(-0.7, -0.7), vec2(0.7, -0.7));
const vec2 FilterTaps[8] = vec2[8](
    vec2(-0.613, 0.617), vec2(0.170, -0.040), vec2(-0.299, -0.792), vec2(0.645, 0.493),
    vec2(-0.651, -0.109), vec2(0.421, -0.565), vec2(0.000, 0.950), vec2(0.950, 0.000));

// How much of the light reaches this point, 0..1. Contact-hardening
// percentage-closer filtering: the casters found around the point give the
// distance to them, and the penumbra widens with it, as under a light of some
// size: tight where a coin lies on the counter, wide and soft under one still
// falling. Every filter tap is itself a bilinear 2 x 2 comparison, so the
// narrowest edge has no stair steps either. A surface sloped to the light
// meets the map's depths further in at every texel off its own point; the
// bias grows with the slope and with the distance of the tap.
float Lightness(float cosine) {
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0) return 1.0;
    float slope = min(sqrt(max(1.0 - cosine * cosine, 0.0)) / max(cosine, 0.2), 4.0);
    float z = p.z - uShadowDepthBias * (1.0 + slope);
    float perTexel = uShadowTexelDepth * slope;
    float found = 0.0;
    float nearest = 0.0;
    for (int i = 0; i < 5; ++i) {
        vec2 offset = SearchTaps[i] * uShadowSearch;
        float depth = texture(uShadowDepth, p.xy + offset * uShadowTexel).r;
        if (depth < z - length(offset) * perTexel) {
            found += 1.0;
            nearest += depth;
        }
    }
    if (found == 0.0) return 1.0;
    float radius = clamp((z - nearest / found) * uShadowPenumbra, 0.75, uShadowSearch);
    float lit = 0.0;
    for (int i = 0; i < 8; ++i) {
        vec2 offset = FilterTaps[i] * radius;
        lit += texture(uShadowMap, vec3(p.xy + offset * uShadowTexel, z - length(offset) * perTexel));
    }
    return lit / 8.0;
}

float FogFactor(float distance) {
    if (uFogRange.y <= uFogRange.x) return distance < uFogRange.x ? 1.0 : 0.0;
    return clamp((uFogRange.y - distance) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
}

void main() {
    vec3 base = vColor.rgb;
    float alpha = vColor.a;
    if (uTextured == 1) {
        vec4 image = texture(uImage, vUv);
        base *= image.rgb;
        alpha *= image.a; // an image's own transparency, where the surface is see-through
    }
    if (uChecker == 1) {
        float cell = mod(floor(vUv.x * 8.0) + floor(vUv.y * 8.0), 2.0);
        base *= mix(0.75, 1.0, cell);
    } else if (uChecker == 2) {
        // Wood: long grain along the world x axis, gently wavy, in planks.
        float wave = sin(vWorld.x * 3.0 + sin(vWorld.z * 7.0) * 0.8);
        float grain = sin((vWorld.z + vWorld.y) * 60.0 + wave * 2.5) * 0.5 + 0.5;
        float plank = step(0.985, fract((vWorld.z + vWorld.y) * 1.6));
        base *= mix(0.92, 1.0, grain) * (1.0 - plank * 0.2);
    }
    if (uLit == 0) {
        fragColor = vec4(base + uEmissive, alpha);
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 toLight = -uLightDirection;
    float diffuse = max(dot(n, toLight), 0.0);
    // A shadow takes away the light's share by the light's shadow strength: the
    // sky and the room still fill it.
    float shade = uShadowMode > 0 && diffuse > 0.0
                      ? 1.0 - uShadowStrength * (1.0 - Lightness(diffuse))
                      : 1.0;
    vec3 toEye = normalize(uCameraPosition - vWorld);
    // Glossy paints get a tighter, brighter highlight.
    float power = mix(16.0, 96.0, vGloss);
    float specular = diffuse > 0.0 ? pow(max(dot(n, normalize(toLight + toEye)), 0.0), power) : 0.0;
    // The glossiest paints are metal: less diffuse light, a highlight in their
    // own colour and a sheen towards their silhouette, so that copper, silver
    // and gold differ by more than their hue.
    float metal = smoothstep(0.88, 0.94, vGloss);
    vec3 highlight = mix(vec3(1.0), base * 1.5 + 0.15, metal);
    float edge = 1.0 - max(dot(n, toEye), 0.0);
    // Light from the sky above and bounced off the floor below.
    vec3 ambient = mix(uAmbientGround, uAmbient, n.y * 0.5 + 0.5);
    vec3 color = base * (ambient + uLightColor * diffuse * shade) * (1.0 - 0.3 * metal) +
                 highlight * uLightColor * specular * vGloss * 1.2 * shade +
                 base * ambient * edge * edge * 0.9 * metal + uEmissive;
    if (uFog == 1) color = mix(uFogColor, color, FogFactor(length(uCameraPosition - vWorld)));
    fragColor = vec4(color, alpha);
}
)";

// Reads position and matrix from the same attribute locations as the lit vertex shader, so a
// GlMesh draws with either program. Its light matrix must be the one the lit shader looks shadows
// up with.
constexpr const char* DepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

// Writes no colour: the shadow map keeps depth alone, which the rasterizer writes by itself.
constexpr const char* DepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

glm::vec4 ToVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// Drops the alpha. The scale carries a light's intensity, so results may go above 1.
glm::vec3 ToVec3(const Color& c, float scale = 1) {
    return glm::vec3(c.r, c.g, c.b) * scale;
}

// The texture unit where the shadow map is read as plain depth.
constexpr GLint ShadowDepthUnit = 3;
// How wide a shadow's edge grows per unit of distance from its caster, as a
// light of some size makes it (the sun's disc, a window): a hard light's
// edge half as wide as a soft one's. Capped at the widest edge.
constexpr float HardSpread = 0.06f;
// With 0.12, a caster 0.5 units from the surface gets an edge 0.06 units wide. The cap of 0.1 is
// reached at about 0.83 units for soft shadows and 1.67 for hard ones.
constexpr float SoftSpread = 0.12f;
constexpr float WidestEdge = 0.1f; // world units

} // namespace

// Both programs are built here, so a GL context must be current before a Renderer is made.
Renderer::Renderer()
    : litProgram_(LitVertex, LitFragment), depthProgram_(DepthVertex, DepthFragment),
      ui_(std::make_unique<UiRenderer>()) {}

// Only the raw GL names need deleting by hand; cached meshes go with their unique_ptrs. The GL
// context must still be current.
Renderer::~Renderer() {
    for (auto& [key, t] : textures_)
        glDeleteTextures(1, &t.texture);
    if (shadowDepthSampler_) glDeleteSamplers(1, &shadowDepthSampler_);
}

// Uploads a built-in mesh the first time its kind is asked for. These stay for the renderer's
// whole life, as ForgetReleased does not touch them.
GlMesh& Renderer::Mesh(MeshKind kind) {
    auto& slot = meshes_.at(static_cast<size_t>(kind));
    if (!slot) slot = std::make_unique<GlMesh>(ProceduralMesh::Shared(kind));
    return *slot;
}

// Picks the geometry for a batch: its shadow mesh if one is wanted and present, else its shared
// mesh, else the built-in kind. The shadow pass can thus use other geometry than the scene with
// the same instance matrices.
GlMesh& Renderer::Mesh(const RenderBatch& batch, bool forShadows) {
    const auto& shared = forShadows && batch.shadowMesh ? batch.shadowMesh : batch.sharedMesh;
    if (!shared) return Mesh(batch.mesh);
    // The key is a bare address, which alone cannot tell a live mesh from a new one allocated in
    // its place; the slot's source settles that.
    SharedMesh& slot = sharedMeshes_[shared.get()];
    // A new mesh at the address of a released one is uploaded afresh.
    if (!slot.mesh || slot.source.expired()) {
        slot.source = shared;
        slot.mesh = std::make_unique<GlMesh>(*shared);
    }
    return *slot.mesh;
}

// Returns the GL texture for an image, uploading it on first use, or 0 for a missing or invalid
// image. An upload leaves the texture bound on whichever unit is active, while a cache hit binds
// nothing, so callers select the unit first and bind the result themselves.
GLuint Renderer::TextureOf(const TextureRef& image) {
    if (!image || !image->Valid()) return 0;
    SharedTexture& slot = textures_[image.get()];
    // An expired source means a new image now lives at a released one's address. The GL name is
    // then kept and its contents and wrap modes are replaced.
    if (slot.texture && !slot.source.expired()) return slot.texture;
    if (!slot.texture) glGenTextures(1, &slot.texture);
    slot.source = image;
    glBindTexture(GL_TEXTURE_2D, slot.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image->pixels.data());
    // The minifying filter below reads mipmaps; without them the texture would be incomplete and
    // sample as black.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const auto wrap = [](Texture::Wrap w) -> GLint {
        return w == Texture::Wrap::Repeat   ? GL_REPEAT
               : w == Texture::Wrap::Mirror ? GL_MIRRORED_REPEAT
                                            : GL_CLAMP_TO_EDGE;
    };
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap(image->wrapU));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap(image->wrapV));
    return slot.texture;
}

// Drops the GPU copies of meshes and images nobody holds any more (after a scene load).
void Renderer::ForgetReleased() {
    // Sweeps on one call in 120, about every two seconds at 60 frames per second. Waiting is
    // harmless, because both lookups check for an expired source before they reuse an entry.
    if (++framesSinceSweep_ < 120) return;
    framesSinceSweep_ = 0;
    std::erase_if(sharedMeshes_, [](const auto& e) { return e.second.source.expired(); });
    std::erase_if(textures_, [](const auto& e) {
        if (!e.second.source.expired()) return false;
        // The map holds only the GL name, so erasing the entry alone would leak the texture. Mesh
        // entries own their GlMesh and need no such step.
        glDeleteTextures(1, &e.second.texture);
        return true;
    });
}

// Statistics are cleared first, since the later steps add to them, and the queue is filled before
// its batches are turned into instances.
void Renderer::Prepare(Engine& engine) {
    stats_ = {};
    queue_.Collect(engine);
    CollectInstances();
}

// Runs the whole frame. The shadow map comes before the scene that samples it, and the UI is drawn
// last at the output's full size, so a lower render scale blurs the scene but not the UI.
void Renderer::Render(Engine& engine, RenderTarget& output) {
    Prepare(engine);
    ForgetReleased();

    QualitySettings& quality = engine.GetModule<QualitySettings>();
    const float scale = quality.CurrentRenderScale();
    // A 1920 x 1080 output at scale 0.75 gives a 1440 x 810 scene. The floor of 1 keeps a tiny
    // output or scale from asking for an empty framebuffer.
    const int width = std::max(1, int(std::lround(output.Width() * scale)));
    const int height = std::max(1, int(std::lround(output.Height() * scale)));
    stats_.sceneWidth = width;
    stats_.sceneHeight = height;

    Camera* camera = Camera::Main();
    if (camera) {
        ShadowPass shadow = DrawShadowMap(queue_.MainLight());
        DrawScene(engine, *camera, shadow, width, height, quality.CurrentLevel().msaaSamples);
        // A multisampled scene is resolved at its own size first: a resolving
        // blit cannot scale.
        GLuint source = scene_.Framebuffer();
        if (scene_.Samples() > 1) {
            resolved_.Ensure(width, height);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.Framebuffer());
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_.Framebuffer());
            glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                              GL_NEAREST);
            source = resolved_.Framebuffer();
        }
        // Scale the scene up (or down) to the output's resolution.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, output.Framebuffer());
        // At equal widths nearest filtering copies pixels exactly; otherwise linear filtering
        // smooths the scaling.
        glBlitFramebuffer(0, 0, width, height, 0, 0, output.Width(), output.Height(),
                          GL_COLOR_BUFFER_BIT, width == output.Width() ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
        // Without a main camera the output is cleared to black, so no earlier picture shows
        // through, and the UI is still drawn.
        output.Bind();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // The scene branch ends with framebuffer 0 bound, so the output must be bound again before the
    // UI.
    output.Bind();
    int uiDraws = ui_->Draw(engine, output.Width(), output.Height(), sprites_, fonts_);
    stats_.uiQuads = ui_->LastQuadCount();
    stats_.drawCalls += uiDraws;
}

// Builds the per-instance data the GPU reads. Entry b of batchInstances_ belongs to entry b of the
// queue's batches; the drawing passes rely on that match, so neither list may change between here
// and the end of the frame.
void Renderer::CollectInstances() {
    const auto& batches = queue_.Batches();
    batchInstances_.resize(batches.size());
    for (size_t b = 0; b < batches.size(); ++b) {
        auto& out = batchInstances_[b];
        // Clearing keeps the vector's memory, so a steady scene does not allocate again for these
        // instances each frame.
        out.clear();
        const glm::vec4 color = ToVec4(batches[b].material.color);
        for (const Matrix4& m : batches[b].instances)
            out.push_back({m, color});
        stats_.instances += int(out.size());
    }
    stats_.batches = int(batches.size());

    particleInstances_.clear();
    for (const ParticleBurst* burst : queue_.ParticleBursts())
        for (const Particle& p : burst->Particles()) {
            // Scale applies first, then rotation, then translation, so a flake turns about its own
            // centre. Its angle is in degrees around one fixed, tilted axis.
            glm::mat4 m = glm::translate(glm::mat4(1), p.position);
            m = glm::rotate(m, glm::radians(p.rotation), glm::normalize(glm::vec3(0.3f, 1, 0.5f)));
            // The burst's thickness flattens only the box's y axis: size 0.1 with thickness 0.2
            // gives a flake 0.02 thick.
            m = glm::scale(m, glm::vec3(p.size, p.size * burst->thickness, p.size));
            particleInstances_.push_back({m, ToVec4(p.color)});
        }
}

// Renders the casters' depth as seen from the light and returns what the lit shader needs to read
// it. With no light, no batches or shadows switched off, the returned pass is not enabled, and
// DrawScene falls back to contact shadows. It leaves the shadow framebuffer bound and culling off;
// DrawScene sets both anew.
Renderer::ShadowPass Renderer::DrawShadowMap(const Light* light) {
    ShadowPass pass;
    if (!light || batchInstances_.empty()) return pass;
    QualitySettings& quality = QualitySettings::Current();
    LightShadows mode = quality.EffectiveShadows(*light);
    if (mode == LightShadows::None) return pass;

    glm::vec3 center(0);
    float radius = light->shadowRadius;
    if (radius > 0) {
        center = light->shadowCenter;
    } else {
        // No place named: fit the light's box around everything drawn.
        glm::vec3 lo(1e30f), hi(-1e30f);
        // Positions alone ignore the size of the meshes, so the longest matrix column, which is
        // the largest axis scale, is added as a margin.
        float reach = 0;
        for (const auto& instances : batchInstances_)
            for (const InstanceData& d : instances) {
                glm::vec3 p(d.model[3]);
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
                reach = std::max({reach, glm::length(glm::vec3(d.model[0])),
                                  glm::length(glm::vec3(d.model[1])),
                                  glm::length(glm::vec3(d.model[2]))});
            }
        center = (lo + hi) * 0.5f;
        // Two unscaled instances at x = 0 and x = 4 give a half diagonal of 2, a reach of 1 and a
        // radius of 3.01 around x = 2. The last 0.01 keeps the box from collapsing to nothing.
        radius = glm::length(hi - lo) * 0.5f + reach + 0.01f;
    }
    const glm::vec3 dir = glm::normalize(light->Direction());
    // An up vector parallel to the view direction gives no valid view matrix, so a light pointing
    // almost straight up or down uses the z axis.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    // The inner max keeps the upper bound from falling below 64 even if the GPU limit reads as 0;
    // std::clamp is undefined when its bounds cross.
    const int size = std::clamp(quality.CurrentLevel().shadowMapSize, 64, std::max(64, largest));
    // The width of one map texel in world units: radius 5 and a 2048 map give 10 / 2048, about
    // 0.0049. The biases and penumbra sizes below derive from it, so they follow the map's
    // resolution.
    const float texel = 2.0f * radius / float(size);
    // Casters up to 8 radii towards the light still reach the covered place.
    const float depth = radius * 10.0f;
    // The eye stands 9 radii before the centre and the far plane lies 1 radius behind it. For
    // radius 5 that is 45 units in front and 5 behind, 50 in all.
    glm::mat4 view = glm::lookAtLH(center - dir * (depth - radius), center, up);
    // Whole texels: the map slides in texel steps only, so edges do not crawl.
    glm::vec4 origin = view * glm::vec4(center, 1);
    glm::vec2 snap = glm::vec2(origin) - glm::floor(glm::vec2(origin) / texel) * texel;
    view = glm::translate(glm::mat4(1), glm::vec3(-snap, 0)) * view;
    // This projection gives depths from -1 to 1, GL's default clip range, and the shader's * 0.5 +
    // 0.5 maps them to the 0..1 stored in the map.
    glm::mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, depth);
    pass.lightViewProjection = projection * view;
    pass.enabled = true;
    pass.soft = mode == LightShadows::Soft;
    // In world units, as the vertex shader moves the lookup point along the normal. The shader's
    // factor of 0.35 + slope makes it 0.42 texels facing the light and 1.62 edge-on.
    pass.normalOffset = 1.2f * texel;
    // The depth values are divided by the box's depth because the shader compares in the map's
    // 0..1 range, not in world units.
    pass.depthBias = 0.5f * texel / depth;
    pass.texelDepth = texel / depth;
    // Penumbra half-widths in texels: per unit of the map's depth, and the widest.
    const float spread = pass.soft ? SoftSpread : HardSpread;
    // For a soft light with radius 5 and a 2048 map this is about 614 texels per unit of depth. A
    // caster 0.5 units away differs by 0.5 / 50 = 0.01 in depth, so its penumbra radius is about 6
    // texels, or 0.03 world units.
    pass.penumbra = 0.5f * spread * depth / texel;
    // In the same case the cap is about 10 texels. It must not fall below the shader's smallest
    // radius of 0.75, or its clamp would have crossed bounds; the floor of 1 sees to that on
    // coarse maps.
    pass.search = std::max(1.0f, 0.5f * WidestEdge / texel);
    pass.strength = std::clamp(light->shadowStrength, 0.0f, 1.0f);
    shadowMap_.Ensure(size, size);
    shadowMap_.Bind();
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    // Faces turned away from the light write depth too, so an open or one-sided mesh still casts a
    // shadow.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Positive values push the stored depth away from the light, which helps keep casters from
    // shadowing themselves.
    glPolygonOffset(1.5f, 2.0f); // slope-scaled, in the caster's own depth
    depthProgram_.Use();
    glUniformMatrix4fv(depthProgram_.Uniform("uLightViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(pass.lightViewProjection));
    const auto& batches = queue_.Batches();
    for (size_t b = 0; b < batches.size(); ++b) {
        // See-through batches cast nothing. The alpha test is the one DrawScene uses to choose its
        // blended batches.
        if (!batches[b].castShadows || batches[b].material.color.a < 1) continue;
        Mesh(batches[b], true).Draw(batchInstances_[b]);
        ++stats_.shadowDraws;
    }
    // Left on, the offset would also shift the depths of the scene's own surfaces.
    glDisable(GL_POLYGON_OFFSET_FILL);
    stats_.drawCalls += stats_.shadowDraws;
    // Both modes compare with bilinear filtering; they differ in their penumbra.
    glBindTexture(GL_TEXTURE_2D, shadowMap_.DepthTexture());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // A sampler object overrides the texture's own parameters on the unit it is bound to. That
    // lets the lit shader read one depth texture in two ways at once: compared on unit 0 and as
    // plain depth on unit 3. It is made once and lives until the destructor.
    if (!shadowDepthSampler_) {
        // Depth is not filterable without a comparison: nearest texels only.
        glGenSamplers(1, &shadowDepthSampler_);
        glSamplerParameteri(shadowDepthSampler_, GL_TEXTURE_COMPARE_MODE, GL_NONE);
        glSamplerParameteri(shadowDepthSampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glSamplerParameteri(shadowDepthSampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glSamplerParameteri(shadowDepthSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(shadowDepthSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    return pass;
}

// Draws the scene into scene_, which Render then blits: opaque batches, contact discs if there is
// no shadow map, see-through batches, particles, then world text. The contact and particle steps
// do not select a program or set the camera and light themselves; they rely on the lit program and
// the frame uniforms set here.
void Renderer::DrawScene(Engine& engine, const Camera& camera, const ShadowPass& shadow, int width,
                         int height, int samples) {
    scene_.Ensure(width, height, samples);
    scene_.Bind();
    const Color& bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // Outward faces wind clockwise seen from the front in this left-handed frame.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    RenderSettings& settings = engine.GetModule<RenderSettings>();
    const Light* light = queue_.MainLight();

    litProgram_.Use();
    glUniformMatrix4fv(litProgram_.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(viewProjection));
    glUniformMatrix4fv(litProgram_.Uniform("uLightViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(shadow.lightViewProjection));
    glUniform1f(litProgram_.Uniform("uShadowNormalOffset"), shadow.normalOffset);
    glm::vec3 eye = camera.transform().Position();
    glUniform3fv(litProgram_.Uniform("uCameraPosition"), 1, glm::value_ptr(eye));
    // Without a light the colour is black, so only ambient and emissive light remain; the downward
    // direction just keeps the shader's vectors valid.
    glm::vec3 lightDir = light ? glm::normalize(light->Direction()) : glm::vec3(0, -1, 0);
    glm::vec3 lightColor = light ? ToVec3(light->color, light->intensity) : glm::vec3(0);
    glUniform3fv(litProgram_.Uniform("uLightDirection"), 1, glm::value_ptr(lightDir));
    glUniform3fv(litProgram_.Uniform("uLightColor"), 1, glm::value_ptr(lightColor));
    glm::vec3 ambient = ToVec3(settings.ambientLight);
    glUniform3fv(litProgram_.Uniform("uAmbient"), 1, glm::value_ptr(ambient));
    glm::vec3 ground = ToVec3(settings.ambientGroundLight);
    glUniform3fv(litProgram_.Uniform("uAmbientGround"), 1, glm::value_ptr(ground));
    glUniform1f(litProgram_.Uniform("uShadowDepthBias"), shadow.depthBias);
    glUniform1f(litProgram_.Uniform("uShadowTexelDepth"), shadow.texelDepth);
    glUniform1f(litProgram_.Uniform("uShadowPenumbra"), shadow.penumbra);
    glUniform1f(litProgram_.Uniform("uShadowSearch"), shadow.search);
    glUniform1f(litProgram_.Uniform("uShadowStrength"), shadow.strength);
    glActiveTexture(GL_TEXTURE0 + ShadowDepthUnit);
    glBindTexture(GL_TEXTURE_2D, shadow.enabled ? shadowMap_.DepthTexture() : 0);
    glBindSampler(ShadowDepthUnit, shadow.enabled ? shadowDepthSampler_ : 0);
    // The sampler uniforms are set even without shadows. Uniforms start at 0, and GL refuses to
    // draw when samplers of different types point at the same unit, so the comparison, image and
    // depth samplers each need their own.
    glUniform1i(litProgram_.Uniform("uShadowDepth"), ShadowDepthUnit);
    // The shader only tests for a value above 0; hard and soft differ through the penumbra
    // uniform.
    glUniform1i(litProgram_.Uniform("uShadowMode"), shadow.enabled ? (shadow.soft ? 2 : 1) : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadow.enabled ? shadowMap_.DepthTexture() : 0);
    glUniform1i(litProgram_.Uniform("uShadowMap"), 0);
    glUniform1i(litProgram_.Uniform("uImage"), 1);
    // The size of a texel in texture coordinates, 1 / 2048 for a 2048 map. The map is square, so
    // one value serves both axes.
    float texel = shadow.enabled ? 1.0f / float(shadowMap_.Width()) : 0.0f;
    glUniform2f(litProgram_.Uniform("uShadowTexel"), texel, texel);
    glUniform1i(litProgram_.Uniform("uFog"), settings.fog ? 1 : 0);
    glm::vec3 fogColor = ToVec3(settings.fogColor);
    glUniform3fv(litProgram_.Uniform("uFogColor"), 1, glm::value_ptr(fogColor));
    // Fog runs from clear at the start distance to full at the end. With 10 and 30, a point 15
    // away keeps (30 - 15) / 20 = 0.75 of its own colour.
    glUniform2f(litProgram_.Uniform("uFogRange"), settings.fogStartDistance,
                settings.fogEndDistance);

    // Opaque batches first, then the see-through ones blended over them.
    const auto& batches = queue_.Batches();
    for (int pass = 0; pass < 2; ++pass) {
        const bool blended = pass == 1;
        // This must come before the blend state below is set, because DrawContactShadows turns
        // blending off and depth writes on again when it is done.
        if (blended && !shadow.enabled) DrawContactShadows();
        if (blended) {
            glEnable(GL_BLEND);
            // Colour blends; the frame's alpha only grows, so the picture stays opaque.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            // See-through surfaces are still hidden by opaque ones in front of them, but do not
            // block each other through the depth buffer.
            glDepthMask(GL_FALSE);
        }
        for (size_t b = 0; b < batches.size(); ++b) {
            const Material& m = batches[b].material;
            // Each batch passes this test in exactly one of the two passes.
            if ((m.color.a < 1) != blended) continue;
            glUniform1i(litProgram_.Uniform("uLit"), m.lit ? 1 : 0);
            glm::vec3 emissive = m.emissive ? ToVec3(*m.emissive) : glm::vec3(0);
            glUniform3fv(litProgram_.Uniform("uEmissive"), 1, glm::value_ptr(emissive));
            glUniform1i(litProgram_.Uniform("uChecker"), m.texture == "checker" ? 1
                                                         : m.texture == "wood"  ? 2
                                                                                : 0);
            // The colour unit first: an image's first upload binds it, and on
            // unit 0 it would stand where the shadow sampler reads.
            glActiveTexture(GL_TEXTURE1);
            const GLuint image = TextureOf(m.image);
            glUniform1i(litProgram_.Uniform("uTextured"), image ? 1 : 0);
            // The bind is needed even after TextureOf, which binds only when it uploads; for 0 it
            // clears the unit.
            glBindTexture(GL_TEXTURE_2D, image);
            glActiveTexture(GL_TEXTURE0);
            Mesh(batches[b]).Draw(batchInstances_[b]);
            ++stats_.sceneDraws;
        }
    }
    // Clearing the depth buffer obeys this mask, and both this pass and the shadow pass clear
    // before they set it, so it must not stay off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    stats_.drawCalls += stats_.sceneDraws;

    DrawParticles(viewProjection);
    DrawWorldText(engine, viewProjection);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0 + ShadowDepthUnit);
    glBindTexture(GL_TEXTURE_2D, 0);
    // A sampler left here would override the filtering and comparison settings of whatever texture
    // is bound to this unit next.
    glBindSampler(ShadowDepthUnit, 0);
    glActiveTexture(GL_TEXTURE0);
}

namespace {

// A disc of radius 0.5 on y = 0 facing up, its uvs across it.
MeshData ContactDisc() {
    constexpr int Segments = 20;
    MeshData m;
    m.positions.push_back({0, 0, 0});
    m.normals.push_back({0, 1, 0});
    m.uvs.push_back({0.5f, 0.5f});
    for (int s = 0; s < Segments; ++s) {
        const float a = 2 * math::Pi * float(s) / Segments;
        m.positions.push_back({0.5f * std::cos(a), 0, 0.5f * std::sin(a)});
        m.normals.push_back({0, 1, 0});
        m.uvs.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    // The rim vertices are 1 to 20 around the centre 0, and the modulo closes the ring: the last
    // triangle is 0, 1, 20. Naming the next vertex before the current one makes the triangles
    // clockwise from above, the side that DrawScene's culling keeps.
    for (uint32_t s = 0; s < Segments; ++s)
        m.indices.insert(m.indices.end(), {0, 1 + (s + 1) % Segments, 1 + s});
    return m;
}

Texture ContactImage() {
    return SoftDiscImage("contact shadow", 32, 1.5f);
}

} // namespace

// Under every instance that asks for one, a soft disc on the plane of its
// lowest point, half as wide again as its footprint: one instanced draw, blended
// over the opaque scene, before the see-through surfaces.
void Renderer::DrawContactShadows() {
    contactInstances_.clear();
    const auto& batches = queue_.Batches();
    for (size_t b = 0; b < batches.size(); ++b) {
        if (!batches[b].contactShadows) continue;
        // The bounds must come from the mesh the scene draws, so this makes the same choice as
        // Mesh does outside the shadow pass.
        const MeshData& data = batches[b].sharedMesh ? *batches[b].sharedMesh
                                                     : ProceduralMesh::Shared(batches[b].mesh);
        const MeshBounds bounds = data.Bounds();
        for (const InstanceData& d : batchInstances_[b]) {
            glm::vec3 lo(1e30f), hi(-1e30f);
            // The three bits of k choose min or max per axis: k = 5 is max x, min y, max z.
            // Transforming all eight corners gives a world box that holds the instance however it
            // is turned.
            for (int k = 0; k < 8; ++k) {
                const glm::vec3 corner(k & 1 ? bounds.max.x : bounds.min.x,
                                       k & 2 ? bounds.max.y : bounds.min.y,
                                       k & 4 ? bounds.max.z : bounds.min.z);
                const glm::vec3 w(d.model * glm::vec4(corner, 1));
                lo = glm::min(lo, w);
                hi = glm::max(hi, w);
            }
            const glm::vec3 size = hi - lo;
            glm::mat4 m = glm::translate(
                glm::mat4(1), {(lo.x + hi.x) * 0.5f, lo.y + 0.002f, (lo.z + hi.z) * 0.5f});
            // The disc is 1 across, so the scale is its diameter: a footprint 2 wide gives 3.01.
            // The added 0.01 keeps a flat or empty footprint from yielding a matrix that the
            // vertex shader cannot invert.
            m = glm::scale(m, {size.x * 1.5f + 0.01f, 1, size.z * 1.5f + 0.01f});
            contactInstances_.push_back({m, glm::vec4(0, 0, 0, 0.55f)});
        }
    }
    stats_.contactShadows = int(contactInstances_.size());
    if (contactInstances_.empty()) return;
    if (!contactDisc_) contactDisc_ = std::make_unique<GlMesh>(ContactDisc());
    // Holding the image here keeps its cache entry from expiring, so ForgetReleased does not drop
    // the texture.
    if (!contactImage_) contactImage_ = std::make_shared<const Texture>(ContactImage());
    glEnable(GL_BLEND);
    // Colour is darkened by the disc's alpha, while the frame's own alpha stays exactly as it was.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f); // over the surface it lies on, never inside it
    // Unlit with a black colour, the disc only darkens what lies under it. The batches that follow
    // set these four uniforms themselves, so nothing needs restoring.
    glUniform1i(litProgram_.Uniform("uLit"), 0);
    glUniform3f(litProgram_.Uniform("uEmissive"), 0, 0, 0);
    glUniform1i(litProgram_.Uniform("uChecker"), 0);
    glUniform1i(litProgram_.Uniform("uTextured"), 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, TextureOf(contactImage_));
    glActiveTexture(GL_TEXTURE0);
    contactDisc_->Draw(contactInstances_);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    ++stats_.drawCalls;
}

// Draws the flakes that CollectInstances gathered as one instanced draw of the built-in box.
// Blending is off by now, so a particle's alpha does not make it see-through.
void Renderer::DrawParticles(const glm::mat4& /*viewProjection*/) {
    if (particleInstances_.empty()) return;
    // Confetti: thin lit flakes, both sides shown, all bursts in one draw.
    glDisable(GL_CULL_FACE);
    // The uniforms still hold the last batch's values, so each one that varies by batch is set
    // here again.
    glUniform1i(litProgram_.Uniform("uLit"), 1);
    glUniform3f(litProgram_.Uniform("uEmissive"), 0.15f, 0.15f, 0.15f);
    glUniform1i(litProgram_.Uniform("uChecker"), 0);
    glUniform1i(litProgram_.Uniform("uTextured"), 0);
    // Flakes take no shadows, and they cast none because they are not among the batches. The mode
    // stays 0 until the next DrawScene sets it.
    glUniform1i(litProgram_.Uniform("uShadowMode"), 0);
    Mesh(MeshKind::Box).Draw(particleInstances_);
    ++stats_.drawCalls;
    glEnable(GL_CULL_FACE);
}

// Collects the scene's text into sprites_ and flushes it with the camera's matrix, adding the draw
// calls that Flush reports. Render passes the same sprites_ to the UI later, so the world text has
// to be flushed here first.
void Renderer::DrawWorldText(Engine& engine, const glm::mat4& viewProjection) {
    if (!ui_->CollectWorldText(engine, sprites_, fonts_)) return;
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Text blends over the scene without writing depth, so the transparent parts of its quads
    // cannot hide anything drawn later.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    stats_.drawCalls += sprites_.Flush(viewProjection, fonts_.Texture());
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace engine
