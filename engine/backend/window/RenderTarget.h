#pragma once
// An offscreen framebuffer: a colour texture with a depth buffer, or a depth
// texture alone (shadow maps); a colour target may be multisampled, its
// colour then a renderbuffer to resolve by a blit. Resized on demand; kept
// between frames.
#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace engine {

class RenderTarget {
public:
    enum class Kind { ColorDepth, DepthOnly };

    explicit RenderTarget(Kind kind = Kind::ColorDepth) : kind_(kind) {}
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes the target `width` x `height` with `samples` per pixel (0 or 1: one),
    // recreating it when either changed; samples are capped at what the GPU offers.
    void Ensure(int width, int height, int samples = 0);
    void Bind() const;
    GLuint Framebuffer() const { return fbo_; }
    GLuint ColorTexture() const { return color_; }
    GLuint DepthTexture() const { return depth_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Samples() const { return samples_; }

    // RGBA rows from the bottom up, as GL stores them.
    std::vector<uint8_t> ReadPixels() const;

private:
    void Release();

    Kind kind_;
    GLuint fbo_ = 0, color_ = 0, depth_ = 0, depthRenderbuffer_ = 0, colorRenderbuffer_ = 0;
    int width_ = 0, height_ = 0, samples_ = 0;
    // The samples asked for, before the context's limit: a lost context
    // reports a limit of 0, which must not make the target again.
    int wantedSamples_ = 0;
};

} // namespace engine
