#include "engine/backend/window/Renderer.h"

#include "engine/backend/window/UiRenderer.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/ProceduralMesh.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr const char* LitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform float uShadowNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vLight;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vUv = aUv;
    vColor = aColor;
    // Looking the shadow up a little off the surface keeps it from shadowing itself.
    vLight = uLightViewProjection * vec4(world.xyz + normalize(vNormal) * uShadowNormalOffset, 1.0);
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* LitFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vLight;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uLit;
uniform vec3 uEmissive;
uniform int uChecker;
uniform int uShadowMode; // 0 none, 1 hard, 2 soft
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;

float Lightness() {
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0) return 1.0;
    if (uShadowMode == 1) return texture(uShadowMap, p);
    // Percentage-closer filtering over a 4 x 4 footprint of filtered taps.
    float sum = 0.0;
    for (float y = -1.5; y <= 1.5; y += 1.0)
        for (float x = -1.5; x <= 1.5; x += 1.0)
            sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z));
    return sum / 16.0;
}

float FogFactor(float distance) {
    if (uFogRange.y <= uFogRange.x) return distance < uFogRange.x ? 1.0 : 0.0;
    return clamp((uFogRange.y - distance) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
}

void main() {
    vec3 base = vColor.rgb;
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
        fragColor = vec4(base + uEmissive, vColor.a);
        return;
    }
    vec3 n = normalize(vNormal);
    vec3 toLight = -uLightDirection;
    float diffuse = max(dot(n, toLight), 0.0);
    float shade = uShadowMode > 0 && diffuse > 0.0 ? Lightness() : 1.0;
    vec3 toEye = normalize(uCameraPosition - vWorld);
    float specular = diffuse > 0.0 ? pow(max(dot(n, normalize(toLight + toEye)), 0.0), 32.0) : 0.0;
    vec3 color = base * (uAmbient + uLightColor * diffuse * shade) +
                 uLightColor * specular * 0.2 * shade + uEmissive;
    if (uFog == 1) color = mix(uFogColor, color, FogFactor(length(uCameraPosition - vWorld)));
    fragColor = vec4(color, vColor.a);
}
)";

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

constexpr const char* DepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

glm::vec4 ToVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

glm::vec3 ToVec3(const Color& c, float scale = 1) {
    return glm::vec3(c.r, c.g, c.b) * scale;
}

} // namespace

Renderer::Renderer()
    : litProgram_(LitVertex, LitFragment), depthProgram_(DepthVertex, DepthFragment),
      ui_(std::make_unique<UiRenderer>()) {}

Renderer::~Renderer() = default;

GlMesh& Renderer::Mesh(MeshKind kind) {
    auto& slot = meshes_.at(static_cast<size_t>(kind));
    if (!slot) slot = std::make_unique<GlMesh>(ProceduralMesh::Shared(kind));
    return *slot;
}

void Renderer::Prepare(Engine& engine) {
    stats_ = {};
    queue_.Collect(engine);
    CollectInstances();
}

void Renderer::Render(Engine& engine, RenderTarget& output) {
    Prepare(engine);

    QualitySettings& quality = engine.GetModule<QualitySettings>();
    const float scale = quality.CurrentRenderScale();
    const int width = std::max(1, int(std::lround(output.Width() * scale)));
    const int height = std::max(1, int(std::lround(output.Height() * scale)));
    stats_.sceneWidth = width;
    stats_.sceneHeight = height;

    Camera* camera = Camera::Main();
    if (camera) {
        ShadowPass shadow = DrawShadowMap(queue_.MainLight());
        DrawScene(engine, *camera, shadow, width, height);
        // Scale the scene up (or down) to the output's resolution.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.Framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, output.Framebuffer());
        glBlitFramebuffer(0, 0, width, height, 0, 0, output.Width(), output.Height(),
                          GL_COLOR_BUFFER_BIT, width == output.Width() ? GL_NEAREST : GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    } else {
        output.Bind();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    output.Bind();
    int uiDraws = ui_->Draw(engine, output.Width(), output.Height(), sprites_, fonts_);
    stats_.uiQuads = ui_->LastQuadCount();
    stats_.drawCalls += uiDraws;
}

void Renderer::CollectInstances() {
    const auto& batches = queue_.Batches();
    batchInstances_.resize(batches.size());
    for (size_t b = 0; b < batches.size(); ++b) {
        auto& out = batchInstances_[b];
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
            glm::mat4 m = glm::translate(glm::mat4(1), p.position);
            m = glm::rotate(m, glm::radians(p.rotation), glm::normalize(glm::vec3(0.3f, 1, 0.5f)));
            m = glm::scale(m, glm::vec3(p.size, p.size * 0.15f, p.size));
            particleInstances_.push_back({m, ToVec4(p.color)});
        }
}

Renderer::ShadowPass Renderer::DrawShadowMap(const Light* light) {
    ShadowPass pass;
    if (!light || batchInstances_.empty()) return pass;
    QualitySettings& quality = QualitySettings::Current();
    LightShadows mode = quality.EffectiveShadows(*light);
    if (mode == LightShadows::None) return pass;

    // Fit the light's box around everything drawn: small scenes, one map.
    glm::vec3 lo(1e30f), hi(-1e30f);
    float reach = 0;
    for (const auto& instances : batchInstances_)
        for (const InstanceData& d : instances) {
            glm::vec3 p(d.model[3]);
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
            reach =
                std::max({reach, glm::length(glm::vec3(d.model[0])),
                          glm::length(glm::vec3(d.model[1])), glm::length(glm::vec3(d.model[2]))});
        }
    const glm::vec3 center = (lo + hi) * 0.5f;
    const float radius = glm::length(hi - lo) * 0.5f + reach + 0.01f;
    const glm::vec3 dir = glm::normalize(light->Direction());
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 view = glm::lookAtLH(center - dir * radius * 2.0f, center, up);
    glm::mat4 projection = glm::orthoLH_NO(-radius, radius, -radius, radius, 0.0f, radius * 4.0f);
    pass.lightViewProjection = projection * view;
    pass.enabled = true;
    pass.soft = mode == LightShadows::Soft;

    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    const int size = std::clamp(quality.CurrentLevel().shadowMapSize, 64, std::max(64, largest));
    pass.normalOffset = 1.5f * (2.0f * radius / float(size));
    shadowMap_.Ensure(size, size);
    shadowMap_.Bind();
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    depthProgram_.Use();
    glUniformMatrix4fv(depthProgram_.Uniform("uLightViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(pass.lightViewProjection));
    const auto& batches = queue_.Batches();
    for (size_t b = 0; b < batches.size(); ++b) {
        if (!batches[b].castShadows || batches[b].material.color.a < 1) continue;
        Mesh(batches[b].mesh).Draw(batchInstances_[b]);
        ++stats_.shadowDraws;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    stats_.drawCalls += stats_.shadowDraws;
    // Hard shadows read one texel; soft ones filter between texels.
    glBindTexture(GL_TEXTURE_2D, shadowMap_.DepthTexture());
    GLint filter = pass.soft ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    return pass;
}

void Renderer::DrawScene(Engine& engine, const Camera& camera, const ShadowPass& shadow, int width,
                         int height) {
    scene_.Ensure(width, height);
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
    glm::vec3 lightDir = light ? glm::normalize(light->Direction()) : glm::vec3(0, -1, 0);
    glm::vec3 lightColor = light ? ToVec3(light->color, light->intensity) : glm::vec3(0);
    glUniform3fv(litProgram_.Uniform("uLightDirection"), 1, glm::value_ptr(lightDir));
    glUniform3fv(litProgram_.Uniform("uLightColor"), 1, glm::value_ptr(lightColor));
    glm::vec3 ambient = ToVec3(settings.ambientLight);
    glUniform3fv(litProgram_.Uniform("uAmbient"), 1, glm::value_ptr(ambient));
    glUniform1i(litProgram_.Uniform("uShadowMode"), shadow.enabled ? (shadow.soft ? 2 : 1) : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadow.enabled ? shadowMap_.DepthTexture() : 0);
    glUniform1i(litProgram_.Uniform("uShadowMap"), 0);
    float texel = shadow.enabled ? 1.0f / float(shadowMap_.Width()) : 0.0f;
    glUniform2f(litProgram_.Uniform("uShadowTexel"), texel, texel);
    glUniform1i(litProgram_.Uniform("uFog"), settings.fog ? 1 : 0);
    glm::vec3 fogColor = ToVec3(settings.fogColor);
    glUniform3fv(litProgram_.Uniform("uFogColor"), 1, glm::value_ptr(fogColor));
    glUniform2f(litProgram_.Uniform("uFogRange"), settings.fogStartDistance,
                settings.fogEndDistance);

    // Opaque batches first, then the see-through ones blended over them.
    const auto& batches = queue_.Batches();
    for (int pass = 0; pass < 2; ++pass) {
        const bool blended = pass == 1;
        if (blended) {
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        for (size_t b = 0; b < batches.size(); ++b) {
            const Material& m = batches[b].material;
            if ((m.color.a < 1) != blended) continue;
            glUniform1i(litProgram_.Uniform("uLit"), m.lit ? 1 : 0);
            glm::vec3 emissive = m.emissive ? ToVec3(*m.emissive) : glm::vec3(0);
            glUniform3fv(litProgram_.Uniform("uEmissive"), 1, glm::value_ptr(emissive));
            glUniform1i(litProgram_.Uniform("uChecker"), m.texture == "checker" ? 1
                                                         : m.texture == "wood"  ? 2
                                                                                : 0);
            Mesh(batches[b].mesh).Draw(batchInstances_[b]);
            ++stats_.sceneDraws;
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    stats_.drawCalls += stats_.sceneDraws;

    DrawParticles(viewProjection);
    DrawWorldText(engine, viewProjection);
    glDisable(GL_CULL_FACE);
}

void Renderer::DrawParticles(const glm::mat4& /*viewProjection*/) {
    if (particleInstances_.empty()) return;
    // Confetti: thin lit flakes, both sides shown, all bursts in one draw.
    glDisable(GL_CULL_FACE);
    glUniform1i(litProgram_.Uniform("uLit"), 1);
    glUniform3f(litProgram_.Uniform("uEmissive"), 0.15f, 0.15f, 0.15f);
    glUniform1i(litProgram_.Uniform("uChecker"), 0);
    glUniform1i(litProgram_.Uniform("uShadowMode"), 0);
    Mesh(MeshKind::Box).Draw(particleInstances_);
    ++stats_.drawCalls;
    glEnable(GL_CULL_FACE);
}

void Renderer::DrawWorldText(Engine& engine, const glm::mat4& viewProjection) {
    if (!ui_->CollectWorldText(engine, sprites_, fonts_)) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    stats_.drawCalls += sprites_.Flush(viewProjection, fonts_.Texture());
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

} // namespace engine
