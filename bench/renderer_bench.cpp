// Frames per second of N moving, rotating, tinted sprites: our renderer in the headless context
// against SDL2's 2D renderer ("opengles2" driver, offscreen video) on the same software GL.
// Run: build/bin/renderer_bench  (the table at the end gives the ratio for every N)

#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/render/render_queue.h"
#include "engine/render/texture.h"
#include "platform/egl/headless_context.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSpritePixels = 32;
// Used both to register the cases and to print the table's rows, so the two stay in step.
const std::vector<int> kCounts = {1000, 5000, 10000, 50000};

/// The same picture for both renderers: a soft-edged disc, so blending does real work.
engine::Image spritePicture() {
    engine::Image image;
    image.width = image.height = kSpritePixels;
    image.rgba.resize(kSpritePixels * kSpritePixels * 4);
    const float r = kSpritePixels / 2.f;
    for (int y = 0; y < kSpritePixels; ++y) {
        for (int x = 0; x < kSpritePixels; ++x) {
            // Measured from the pixel's centre, d is 0 in the middle and 1 at the rim. Alpha is
            // full up to d = 0.75 and then falls to 0 at the rim: d = 0.9 gives 0.4, stored as
            // about 102.
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            const float a = std::clamp((1.f - d) * 4.f, 0.f, 1.f);
            std::uint8_t* p = &image.rgba[(y * kSpritePixels + x) * 4];
            p[0] = 255;
            // In the corners d reaches about 1.37, which still gives about 80, so the cast never
            // meets a negative value.
            p[1] = static_cast<std::uint8_t>(255 * (1 - d / 2));
            p[2] = 200;
            p[3] = static_cast<std::uint8_t>(255 * a);
        }
    }
    return image;
}

/// N sprites bouncing around the canvas, spinning, each with its own tint.
struct Swarm {
    struct Sprite {
        // Speeds are in pixels per step, angles in degrees and spin in degrees per step, so the
        // motion does not depend on how long a frame takes.
        float x, y, vx, vy, angle, spin;
        engine::Color4B tint;
    };
    std::vector<Sprite> sprites;

    explicit Swarm(int n) {
        // The fixed seed gives both renderers the same starting swarm for the same n.
        std::mt19937 rng(1234);
        std::uniform_real_distribution<float> ux(0, kWidth), uy(0, kHeight), v(-4, 4), spin(-3, 3);
        std::uniform_int_distribution<int> c(64, 255);
        sprites.resize(static_cast<std::size_t>(n));
        for (Sprite& s : sprites) {
            // A braced list is evaluated from left to right, so the random numbers reach the same
            // fields on each run; the arguments of a function call would not promise that order.
            s = {ux(rng),
                 uy(rng),
                 v(rng),
                 v(rng),
                 0,
                 spin(rng),
                 {static_cast<std::uint8_t>(c(rng)), static_cast<std::uint8_t>(c(rng)),
                  static_cast<std::uint8_t>(c(rng)), 255}};
        }
    }
    void step() {
        for (Sprite& s : sprites) {
            s.x += s.vx;
            s.y += s.vy;
            // Only the speed is turned, and the position may lie outside for one step: from x =
            // 1918 with vx = 4 the sprite goes to 1922 and then back to 1918.
            if (s.x < 0 || s.x > kWidth) s.vx = -s.vx;
            if (s.y < 0 || s.y > kHeight) s.vy = -s.vy;
            s.angle += s.spin;
        }
    }
};

/// Frames per second of every repetition, by renderer and sprite count.
struct Result {
    std::vector<double> fps;
    // Stays -1 until our renderer records a count; SDL's results never set it.
    double drawCalls = -1;

    // Sorts a copy, so fps keeps the order of the runs. Five values give the third, four give the
    // mean of the second and third, and none gives 0, which printComparison checks before it
    // divides.
    [[nodiscard]] double medianFps() const {
        if (fps.empty()) return 0;
        std::vector<double> sorted = fps;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t m = sorted.size() / 2;
        return sorted.size() % 2 ? sorted[m] : (sorted[m - 1] + sorted[m]) / 2;
    }
};
// Indexing creates a missing entry, so the table can ask for a case that did not run and gets an
// empty Result.
std::map<std::string, std::map<int, Result>>& results() {
    static std::map<std::string, std::map<int, Result>> r;
    return r;
}

// --- ours ----------------------------------------------------------------------------------

engine::HeadlessContext* ourContext() {
    // Created once, on first use, and kept until the program ends. A failed attempt leaves null
    // and is not repeated, so each later case of ours is skipped as well.
    static std::unique_ptr<engine::HeadlessContext> context =
        engine::HeadlessContext::create({kWidth, kHeight});
    return context.get();
}

void BM_OurRenderer(benchmark::State& state) {
    engine::HeadlessContext* context = ourContext();
    if (context == nullptr) {
        state.SkipWithError("no headless GL context");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    // The texture, the swarm and the queue are made before the clock starts, so the timing covers
    // frames only.
    auto texture = std::make_shared<engine::Texture>("bench/sprite.png", spritePicture());
    Swarm swarm(n);
    // Centred on the origin, so that the rotation in world turns the sprite about its middle.
    const engine::Rect local(-kSpritePixels / 2.f, -kSpritePixels / 2.f, kSpritePixels,
                             kSpritePixels);
    const engine::Rect uv(0, 0, 1, 1);
    engine::RenderQueue queue;
    // A clock beside the library's own: the table needs the rate as a number here, while the "fps"
    // counter becomes a rate only in the library's report.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        swarm.step();
        // What a visit of N sprites gives the renderer: one quad each, in the sprite's world.
        queue.clear();
        for (const Swarm::Sprite& s : swarm.sprites) {
            // Positive angles turn clockwise, as in SDL, but the matrix turns counterclockwise
            // with y upwards, hence the minus. At 90 degrees the sprite's x axis (1, 0) becomes
            // (0, -1), pointing down.
            const float rad = -s.angle * 3.14159265f / 180.f;
            const engine::Affine world{std::cos(rad), std::sin(rad), -std::sin(rad),
                                       std::cos(rad), s.x,           s.y};
            engine::Vertex quad[4];
            engine::makeQuad(world, local, uv, s.tint, quad);
            // The quads share one texture and blend mode, which leaves the renderer free to batch
            // them; the draw_calls counter shows how many calls were needed.
            queue.addQuads(0, texture, engine::BlendMode::Normal, quad, 4);
        }
        context->drawFrame(queue, {kWidth, kHeight}, {kWidth, kHeight});
        glFinish();  // the software rasteriser works on threads of its own: wait for the frame
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Read after the loop, so this is the count of the last frame and not a sum.
    state.counters["draw_calls"] = context->lastDrawCalls();
    Result& result = results()["ours"][n];
    result.fps.push_back(static_cast<double>(state.iterations()) / seconds);
    result.drawCalls = context->lastDrawCalls();
}

// --- SDL2's 2D renderer ---------------------------------------------------------------------

struct SdlSide {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_GLContext gl = nullptr;
    // Empty means that the setup succeeded. The constructor stops at the first failure and leaves
    // the later members null, so check this before using them.
    std::string error;
    std::string device;

    SdlSide() {
        // The driver and the hints must be set before the SDL calls that read them: SDL_Init,
        // SDL_CreateRenderer and SDL_CreateTexture. The final 1 replaces a value already in the
        // environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        // Ours samples pictures linearly; SDL's default is nearest, which is cheaper for a
        // software rasteriser and would compare unequal work.
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error = std::string("SDL_Init: ") + SDL_GetError();
            return;
        }
        window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL);
        if (window == nullptr) {
            error = std::string("SDL_CreateWindow: ") + SDL_GetError();
            return;
        }
        // No vsync flag is passed, so the frame rate is not asked to follow a display's refresh.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (renderer == nullptr) {
            error = std::string("SDL_CreateRenderer: ") + SDL_GetError();
            return;
        }
        // Creating the renderer leaves its GL context current. It is noted here so that
        // makeCurrent can return to it after our context has been in use.
        gl = SDL_GL_GetCurrentContext();
        if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) {
            device = name;
        }
        engine::Image picture = spritePicture();
        // On a little-endian machine this format lies in memory as the bytes R, G, B, A, the order
        // spritePicture writes.
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                    picture.width, picture.height);
        if (texture == nullptr) {
            error = std::string("SDL_CreateTexture: ") + SDL_GetError();
            return;
        }
        // The last argument is the length of a row in bytes: 32 × 4 = 128.
        SDL_UpdateTexture(texture, nullptr, picture.rgba.data(), picture.width * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    /// SDL remembers its own current context and would draw into ours after we took over.
    void makeCurrent() const {
        // SDL skips the switch if it believes gl is still current. Releasing the context first
        // makes the second call a real one.
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_MakeCurrent(window, gl);
    }
};

SdlSide& sdl() {
    static SdlSide side;
    return side;
}

void BM_SdlRenderer(benchmark::State& state) {
    SdlSide& side = sdl();
    if (!side.error.empty()) {
        state.SkipWithError(side.error.c_str());
        return;
    }
    // Needed at the start of each run, because the cases are interleaved and ours may have run
    // just before.
    side.makeCurrent();
    const int n = static_cast<int>(state.range(0));
    Swarm swarm(n);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        swarm.step();
        SDL_SetRenderDrawColor(side.renderer, 0, 0, 0, 255);
        SDL_RenderClear(side.renderer);
        for (const Swarm::Sprite& s : swarm.sprites) {
            // SDL counts y downwards and places a sprite by its top left corner, so y is turned
            // over and half a sprite is taken off: a sprite at (100, 1000) gets (84, 64).
            const SDL_FRect dst{s.x - kSpritePixels / 2.f, kHeight - s.y - kSpritePixels / 2.f,
                                static_cast<float>(kSpritePixels),
                                static_cast<float>(kSpritePixels)};
            // The tint is state of the shared texture, so it must be set before each copy. Alpha
            // is left out because the swarm's tints are opaque.
            SDL_SetTextureColorMod(side.texture, s.tint.r, s.tint.g, s.tint.b);
            // The null centre makes SDL turn the sprite about the middle of dst, which matches the
            // centred rectangle on our side.
            SDL_RenderCopyExF(side.renderer, side.texture, nullptr, &dst, s.angle, nullptr,
                              SDL_FLIP_NONE);
        }
        // SDL may hold back its draws in a batch until the present; glFinish then waits for the
        // pixels, so both sides time finished frames.
        SDL_RenderPresent(side.renderer);
        glFinish();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    results()["sdl"][n].fps.push_back(static_cast<double>(state.iterations()) / seconds);
}

void printComparison() {
    // If command-line flags kept a side's cases from running, its context is first created here.
    std::printf("\nGL of our context: %s\n",
                ourContext() ? ourContext()->deviceName().c_str() : "(none)");
    std::printf("GL of SDL's renderer: %s\n",
                sdl().error.empty() ? sdl().device.c_str() : sdl().error.c_str());
    std::printf("\nmedian of the repetitions; ratio = ours / SDL's\n");
    std::printf("%8s %12s %12s %8s %18s\n", "sprites", "ours fps", "SDL fps", "ratio",
                "our draw calls");
    for (int n : kCounts) {
        // This reference stays valid although the lookup for SDL below may insert entries, because
        // std::map does not move its elements.
        const Result& ours = results()["ours"][n];
        const double oursFps = ours.medianFps();
        const double theirsFps = results()["sdl"][n].medianFps();
        // Without a result for SDL the ratio is shown as 0; 120 against 80 fps gives 1.50x.
        const double ratio = theirsFps > 0 ? oursFps / theirsFps : 0;
        std::printf("%8d %12.1f %12.1f %7.2fx %18.0f\n", n, oursFps, theirsFps, ratio,
                    ours.drawCalls);
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (int n : kCounts) {
        // Real time is measured because the rasteriser works on threads of its own, whose work the
        // calling thread's CPU time would leave out.
        benchmark::RegisterBenchmark("OurRenderer", BM_OurRenderer)
            ->Arg(n)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("SdlRenderer", BM_SdlRenderer)
            ->Arg(n)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    // Other work on the machine shifts timings from one second to the next: by default each
    // case runs several times, the two renderers interleaved at random, and the table takes
    // medians. Flags given on the command line override these.
    std::vector<char*> args(argv, argv + argc);
    // Named strings, because args holds bare pointers into them; they must live as long as args is
    // in use.
    std::string repetitions = "--benchmark_repetitions=5";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    // Placed after the program name and ahead of the user's flags, because the later of two equal
    // flags wins.
    args.insert(args.begin() + 1, {repetitions.data(), interleave.data(), aggregates.data()});
    argc = static_cast<int>(args.size());
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    printComparison();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
