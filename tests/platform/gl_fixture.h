#pragma once
// Shared set-up of the GL tests: a headless context, small pictures and pixel probes.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/render_queue.h"
#include "engine/render/texture.h"
#include "platform/egl/headless_context.h"

namespace gltest {

/// True when some EGL display initialises; only without one may GL tests skip.
bool eglDisplayAvailable();

/// A headless context per test; skips the test only when no EGL display exists at all.
class GlTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    engine::HeadlessContext& context() { return *context_; }
    engine::GlesRenderer& renderer() { return context_->renderer(); }
    /// Renders `queue` into a picture of w × h pixels whose design size is the same, so that a
    /// design point (x, y) is the pixel (x, h - 1 - y) of the picture.
    engine::Image render(const engine::RenderQueue& queue, int w = 64, int h = 64);

    std::unique_ptr<engine::HeadlessContext> context_;
};

/// The pixel at column x, row y counted from the top.
engine::Color4B pixel(const engine::Image& image, int x, int y);
/// The pixel under design point (x, y) of a picture whose design size equals its pixel size.
engine::Color4B atDesign(const engine::Image& image, int x, int y);

/// Channel-wise comparison within `tolerance`, printing both colours on failure.
::testing::AssertionResult colorNear(engine::Color4B actual, engine::Color4B expected,
                                     int tolerance = 2);

/// A texture of w × h pixels coloured by `paint(x, y)`, (0, 0) being the top-left pixel.
std::shared_ptr<engine::Texture> paintedTexture(
    int w, int h, const std::function<engine::Color4B(int x, int y)>& paint,
    std::string path = "test/painted.png");
std::shared_ptr<engine::Texture> solidTexture(engine::Color4B color, int w = 4, int h = 4);

/// Adds an axis-aligned quad over `rect` (design space) showing the whole texture, or a plain
/// colour without one.
void addRect(engine::RenderQueue& queue, engine::Rect rect, engine::Color4B color,
             std::shared_ptr<const engine::Texture> texture = nullptr,
             engine::BlendMode blend = engine::BlendMode::Normal, float globalZ = 0);

inline constexpr engine::Color4B kRed{255, 0, 0, 255};
inline constexpr engine::Color4B kGreen{0, 255, 0, 255};
inline constexpr engine::Color4B kBlue{0, 0, 255, 255};
inline constexpr engine::Color4B kWhite{255, 255, 255, 255};
inline constexpr engine::Color4B kBlack{0, 0, 0, 255};
inline constexpr engine::Color4B kClear{0, 0, 0, 0};

}  // namespace gltest
