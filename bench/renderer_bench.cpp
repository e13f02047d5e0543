// Frames per second of N moving, rotating, tinted sprites: our renderer in the headless context
// against SDL2's 2D renderer ("opengles2" driver, offscreen video) on the same software GL, and
// against the GL's own limit: the same N quads in a vertex buffer built once, drawn by one call
// a frame with nothing else to do.
// Run: build/bin/renderer_bench  (the table at the end gives the ratios for every N)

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
#include "platform/gles/gl_program.h"

namespace {

// The limit vertex shader has half of this size, 960 by 540, written out as numbers, so the two
// must change together.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSpritePixels = 32;
// Each count becomes one case per renderer in main and one row in printComparison, and it is also
// the key under which the results are stored.
const std::vector<int> kCounts = {1000, 5000, 10000, 50000};

/// The same picture for both renderers: a soft-edged disc, so blending does real work.
engine::Image spritePicture() {
    engine::Image image;
    image.width = image.height = kSpritePixels;
    image.rgba.resize(kSpritePixels * kSpritePixels * 4);
    const float r = kSpritePixels / 2.f;
    for (int y = 0; y < kSpritePixels; ++y) {
        for (int x = 0; x < kSpritePixels; ++x) {
            // The distance from the middle in radii, measured at the pixel's centre: about 0 in
            // the middle, 1 at the rim, and 1.37 in a corner.
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            // Opaque up to d = 0.75, then falling in a straight line to 0 at the rim: d = 0.875
            // gives 0.5, stored as 127. The clamp keeps the corners, where d exceeds 1, at 0.
            const float a = std::clamp((1.f - d) * 4.f, 0.f, 1.f);
            std::uint8_t* p = &image.rgba[(y * kSpritePixels + x) * 4];
            p[0] = 255;
            // Even in a corner 1 - d / 2 stays near 0.315, which gives 80, so the cast never sees
            // a negative value.
            p[1] = static_cast<std::uint8_t>(255 * (1 - d / 2));
            p[2] = 200;
            p[3] = static_cast<std::uint8_t>(255 * a);
        }
    }
    return image;
}

/// N sprites bouncing around the canvas, spinning, each with its own tint.
struct Swarm {
    // Positions and velocities are in canvas units, angle and spin in degrees; the velocities and
    // the spin are amounts per frame, not per second.
    struct Sprite {
        float x, y, vx, vy, angle, spin;
        engine::Color4B tint;
    };
    std::vector<Sprite> sprites;

    explicit Swarm(int n) {
        // The fixed seed gives every swarm of the same n the same sprites, so each renderer and
        // each repetition moves the same picture.
        std::mt19937 rng(1234);
        std::uniform_real_distribution<float> ux(0, kWidth), uy(0, kHeight), v(-4, 4), spin(-3, 3);
        std::uniform_int_distribution<int> c(64, 255);
        sprites.resize(static_cast<std::size_t>(n));
        for (Sprite& s : sprites) {
            // Braces evaluate their items from left to right, so the random draws reach the
            // members in a fixed order; reordering them changes the swarm.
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
            // The position has already moved, so a sprite may stand up to 4 units outside for one
            // frame. The reversed velocity brings it back on the next: 1919 moving by 3 goes to
            // 1922, turns, and returns to 1919.
            if (s.x < 0 || s.x > kWidth) s.vx = -s.vx;
            if (s.y < 0 || s.y > kHeight) s.vy = -s.vy;
            s.angle += s.spin;
        }
    }
};

/// Frames per second of every repetition, by renderer and sprite count.
struct Result {
    // Each call of a benchmark function that reaches its end appends one value.
    std::vector<double> fps;
    // Stays -1 where no draw calls are recorded, as for SDL and the limit; the table prints that
    // -1 for our renderer if its case did not run.
    double drawCalls = -1;

    // Sorts a copy, so fps keeps the order of the runs. With no values it returns 0, which
    // printComparison takes to mean that there is no ratio to form.
    [[nodiscard]] double medianFps() const {
        if (fps.empty()) return 0;
        std::vector<double> sorted = fps;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t m = sorted.size() / 2;
        // An even count takes the mean of the two middle values: 10, 20, 30, 40 has m = 2 and
        // gives (20 + 30) / 2 = 25.
        return sorted.size() % 2 ? sorted[m] : (sorted[m - 1] + sorted[m]) / 2;
    }
};
// Filled by the benchmarks and read by printComparison. Indexing creates a missing entry, so a
// case that was filtered out reads as an empty Result.
std::map<std::string, std::map<int, Result>>& results() {
    static std::map<std::string, std::map<int, Result>> r;
    return r;
}

// --- ours ----------------------------------------------------------------------------------

engine::HeadlessContext* ourContext() {
    // Made on the first call and shared by both benchmarks that draw with it. A failure is kept as
    // well: later calls return null again without another attempt.
    static std::unique_ptr<engine::HeadlessContext> context =
        engine::HeadlessContext::create({kWidth, kHeight});
    return context.get();
}

// The timed frame covers moving the swarm, building its quads, drawing them and waiting for the
// GL, the same span of work as in BM_SdlRenderer.
void BM_OurRenderer(benchmark::State& state) {
    engine::HeadlessContext* context = ourContext();
    if (context == nullptr) {
        state.SkipWithError("no headless GL context");
        return;
    }
    const int n = static_cast<int>(state.range(0));
    auto texture = std::make_shared<engine::Texture>("bench/sprite.png", spritePicture());
    Swarm swarm(n);
    // Centred on the origin, so that the world transform turns the sprite about its middle and
    // s.x, s.y is where that middle lands.
    const engine::Rect local(-kSpritePixels / 2.f, -kSpritePixels / 2.f, kSpritePixels,
                             kSpritePixels);
    const engine::Rect uv(0, 0, 1, 1);
    engine::RenderQueue queue;
    // A clock of our own beside the library's: the closing table needs a plain number from each
    // run, while the fps counter is only worked out by the library when it reports.
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        swarm.step();
        // What a visit of N sprites gives the renderer: one quad each, in the sprite's world.
        queue.clear();
        for (const Swarm::Sprite& s : swarm.sprites) {
            // Negated because y points up here and a positive angle is to turn clockwise, as it
            // does in SDL: 90 degrees gives cosine 0 and sine -1.
            const float rad = -s.angle * 3.14159265f / 180.f;
            const engine::Affine world{std::cos(rad), std::sin(rad), -std::sin(rad),
                                       std::cos(rad), s.x,           s.y};
            engine::Vertex quad[4];
            engine::makeQuad(world, local, uv, s.tint, quad);
            queue.addQuads(0, texture, engine::BlendMode::Normal, quad, 4);
        }
        context->drawFrame(queue, {kWidth, kHeight}, {kWidth, kHeight});
        glFinish();  // the software rasteriser works on threads of its own: wait for the frame
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A rate counter is divided by the elapsed time, which is wall time because main asks for
    // UseRealTime: 60 frames in 2 seconds show as 30.
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = context->lastDrawCalls();
    Result& result = results()["ours"][n];
    result.fps.push_back(static_cast<double>(state.iterations()) / seconds);
    // Overwritten by each run, so the table shows the count of the last frame of the last run.
    result.drawCalls = context->lastDrawCalls();
}

// --- the GL's own limit ---------------------------------------------------------------------

constexpr const char* kLimitVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = vec4(a_position / vec2(960.0, 540.0) - 1.0, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
}
)";
// The tint arrives already multiplied by its own alpha in the vertex shader. The varyings must
// keep the same names and types in both shaders, or the program does not link.
constexpr const char* kLimitFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; }
)";

/// The swarm's first frame as vertices, the picture and the program, in GL objects made once.
struct StaticQuads {
    // Null when the shaders do not build. The buffers and the texture are made all the same, so
    // BM_GlLimit checks this before it draws.
    std::unique_ptr<engine::GlProgram> program;
    GLuint vertices = 0, indices = 0, texture = 0;
    GLsizei indexCount = 0;

    // Needs a current GL context, which BM_GlLimit sees to before it makes one of these.
    explicit StaticQuads(int n) {
        program = engine::GlProgram::build("limit", kLimitVertexShader, kLimitFragmentShader);
        Swarm swarm(n);
        std::vector<engine::Vertex> quads(static_cast<std::size_t>(n) * 4);
        const engine::Rect local(-kSpritePixels / 2.f, -kSpritePixels / 2.f, kSpritePixels,
                                 kSpritePixels);
        for (std::size_t i = 0; i < swarm.sprites.size(); ++i) {
            const Swarm::Sprite& s = swarm.sprites[i];
            // No rotation is needed: a new swarm has every angle at 0, and step is not called
            // here.
            engine::makeQuad({1, 0, 0, 1, s.x, s.y}, local, {0, 0, 1, 1}, s.tint, &quads[i * 4]);
        }
        // The indices have 32 bits because 50000 quads use 200000 vertices, more than the 65536
        // that 16 bits can address. The draw call's GL_UNSIGNED_INT has to match.
        std::vector<GLuint> index(static_cast<std::size_t>(n) * 6);
        for (std::size_t q = 0; q < static_cast<std::size_t>(n); ++q) {
            const auto b = static_cast<GLuint>(q * 4);
            // Two triangles that share the edge from b + 1 to b + 2. For quad 2, b is 8 and the
            // indices are 8, 9, 10 and 10, 9, 11.
            const GLuint six[6] = {b, b + 1, b + 2, b + 2, b + 1, b + 3};
            std::copy(six, six + 6, index.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
        indexCount = static_cast<GLsizei>(index.size());
        glGenBuffers(1, &vertices);
        glBindBuffer(GL_ARRAY_BUFFER, vertices);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(quads.size() * sizeof(engine::Vertex)), quads.data(),
                     GL_STATIC_DRAW);
        glGenBuffers(1, &indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(index.size() * sizeof(GLuint)), index.data(),
                     GL_STATIC_DRAW);
        const engine::Image picture = spritePicture();
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // The GL's default minifying filter expects mipmaps. Only level 0 is uploaded, so without
        // this line the texture would be incomplete and sample as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, picture.width, picture.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, picture.rgba.data());
    }
    // The context that made these names must still be current, as it is when BM_GlLimit returns.
    ~StaticQuads() {
        glDeleteBuffers(1, &vertices);
        glDeleteBuffers(1, &indices);
        glDeleteTextures(1, &texture);
    }
    // A copy would own the same GL names, and both destructors would delete them.
    StaticQuads(const StaticQuads&) = delete;
    StaticQuads& operator=(const StaticQuads&) = delete;
};

// All state is set once before the loop, so a timed frame is just a clear, one draw call and the
// wait for it.
void BM_GlLimit(benchmark::State& state) {
    engine::HeadlessContext* context = ourContext();
    // The cases are interleaved and an SDL run leaves SDL's context current, so ours has to be
    // taken back before any direct GL call.
    if (context == nullptr || !context->makeCurrent()) {
        state.SkipWithError("no headless GL context");
        return;
    }
    // Draw once through our renderer, so that its frame picture is the target here too.
    context->drawFrame(engine::RenderQueue{}, {kWidth, kHeight}, {kWidth, kHeight});
    const int n = static_cast<int>(state.range(0));
    StaticQuads quads(n);
    if (!quads.program) {
        state.SkipWithError("the shaders do not build");
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, context->renderer().screenFramebuffer());
    glViewport(0, 0, kWidth, kHeight);
    glUseProgram(quads.program->id());
    glBindTexture(GL_TEXTURE_2D, quads.texture);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, quads.vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quads.indices);
    // The call records the buffer bound to GL_ARRAY_BUFFER at this moment, so the bind must come
    // first; the pointer argument is then a byte offset into that buffer.
    glVertexAttribPointer(engine::kAttribPosition, 2, GL_FLOAT, GL_FALSE, sizeof(engine::Vertex),
                          reinterpret_cast<const void*>(offsetof(engine::Vertex, x)));
    glVertexAttribPointer(engine::kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(engine::Vertex),
                          reinterpret_cast<const void*>(offsetof(engine::Vertex, u)));
    // GL_TRUE scales the bytes to the range 0 to 1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(engine::kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE,
                          sizeof(engine::Vertex),
                          reinterpret_cast<const void*>(offsetof(engine::Vertex, color)));
    for (GLuint a : {engine::kAttribPosition, engine::kAttribTexCoord, engine::kAttribColor})
        glEnableVertexAttribArray(a);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // The clear is timed because SDL's frame also pays for one.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawElements(GL_TRIANGLES, quads.indexCount, GL_UNSIGNED_INT, nullptr);
        glFinish();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    results()["limit"][n].fps.push_back(static_cast<double>(state.iterations()) / seconds);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// --- SDL2's 2D renderer ---------------------------------------------------------------------

struct SdlSide {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    SDL_GLContext gl = nullptr;
    // Empty means that the whole set-up succeeded. The constructor stops at its first failure,
    // leaving the later members null, so this must be checked before they are used.
    std::string error;
    std::string device;

    SdlSide() {
        // Must come before SDL_Init, which picks the video driver; the 1 replaces a value already
        // in the environment. The render driver hint likewise has to precede SDL_CreateRenderer.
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
        // The -1 lets SDL choose a driver, guided by the hint above. Vertical sync is not
        // requested, so that the frame rate is not tied to a display's refresh.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (renderer == nullptr) {
            error = std::string("SDL_CreateRenderer: ") + SDL_GetError();
            return;
        }
        // Creating the renderer made its context current on this thread; it is kept so that
        // makeCurrent can return to it.
        gl = SDL_GL_GetCurrentContext();
        if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) {
            device = name;
        }
        engine::Image picture = spritePicture();
        // This format names a packed 32-bit value. On a little-endian machine its bytes lie in
        // memory as red, green, blue, alpha, the order in which spritePicture writes them.
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                    picture.width, picture.height);
        if (texture == nullptr) {
            error = std::string("SDL_CreateTexture: ") + SDL_GetError();
            return;
        }
        // The last argument is the length of a row in bytes: 32 pixels of 4 bytes make 128.
        SDL_UpdateTexture(texture, nullptr, picture.rgba.data(), picture.width * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    /// SDL remembers its own current context and would draw into ours after we took over.
    void makeCurrent() const {
        // SDL skips the switch when it believes the context is current already. Releasing it first
        // makes the second call a real one.
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_MakeCurrent(window, gl);
    }
};

// The first call does the whole set-up and leaves SDL's context current. A failed set-up is not
// tried again; each later run reports the same error.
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
    side.makeCurrent();
    const int n = static_cast<int>(state.range(0));
    Swarm swarm(n);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        swarm.step();
        SDL_SetRenderDrawColor(side.renderer, 0, 0, 0, 255);
        SDL_RenderClear(side.renderer);
        for (const Swarm::Sprite& s : swarm.sprites) {
            // SDL places a sprite by its top left corner and counts y downwards, so y is flipped
            // and half a sprite taken off. A middle at (100, 200) gives a corner at (84, 864),
            // whose middle is 880 = 1080 - 200 from the top.
            const SDL_FRect dst{s.x - kSpritePixels / 2.f, kHeight - s.y - kSpritePixels / 2.f,
                                static_cast<float>(kSpritePixels),
                                static_cast<float>(kSpritePixels)};
            // The tint is state of the shared texture and applies to the copies that follow, so it
            // is set before each one. The tint's alpha is always 255 and needs no call.
            SDL_SetTextureColorMod(side.texture, s.tint.r, s.tint.g, s.tint.b);
            // The null centre turns the sprite about the middle of dst. SDL takes clockwise
            // degrees, so the angle goes in unchanged.
            SDL_RenderCopyExF(side.renderer, side.texture, nullptr, &dst, s.angle, nullptr,
                              SDL_FLIP_NONE);
        }
        // SDL may hold back draw commands until the present, so glFinish has to come after it to
        // wait for the whole frame.
        SDL_RenderPresent(side.renderer);
        glFinish();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    results()["sdl"][n].fps.push_back(static_cast<double>(state.iterations()) / seconds);
}

// Either getter may do its set-up here if no benchmark has called it yet, so this must run before
// SDL_Quit.
void printComparison() {
    std::printf("\nGL of our context: %s\n",
                ourContext() ? ourContext()->deviceName().c_str() : "(none)");
    std::printf("GL of SDL's renderer: %s\n",
                sdl().error.empty() ? sdl().device.c_str() : sdl().error.c_str());
    std::printf(
        "\nmedian of the repetitions; ours / SDL's, and ours / the GL's limit (the same\n"
        "quads in a buffer built once, one call a frame)\n");
    std::printf("%8s %12s %12s %12s %10s %10s %16s\n", "sprites", "ours fps", "SDL fps",
                "limit fps", "vs SDL", "vs limit", "our draw calls");
    for (int n : kCounts) {
        // Stays valid while the lines below add entries, since inserting into a std::map does not
        // move the others.
        const Result& ours = results()["ours"][n];
        const double oursFps = ours.medianFps();
        const double theirsFps = results()["sdl"][n].medianFps();
        const double limitFps = results()["limit"][n].medianFps();
        // A case that did not run has a median of 0, and its ratio is printed as 0.00x instead of
        // dividing by zero. With 120 fps against 80 the column shows 1.50x.
        const double vsSdl = theirsFps > 0 ? oursFps / theirsFps : 0;
        const double vsLimit = limitFps > 0 ? oursFps / limitFps : 0;
        std::printf("%8d %12.1f %12.1f %12.1f %9.2fx %9.2fx %16.0f\n", n, oursFps, theirsFps,
                    limitFps, vsSdl, vsLimit, ours.drawCalls);
    }
}

}  // namespace

int main(int argc, char** argv) {
    for (int n : kCounts) {
        // Real time is used for all three because the rasteriser works on other threads, whose
        // effort this thread's CPU time would not show.
        benchmark::RegisterBenchmark("OurRenderer", BM_OurRenderer)
            ->Arg(n)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("SdlRenderer", BM_SdlRenderer)
            ->Arg(n)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("GlLimit", BM_GlLimit)
            ->Arg(n)
            ->UseRealTime()
            ->Unit(benchmark::kMillisecond);
    }
    // Other work on the machine shifts timings from one second to the next: by default each
    // case runs several times, the two renderers interleaved at random, and the table takes
    // medians. Flags given on the command line override these.
    std::vector<char*> args(argv, argv + argc);
    // Named strings, because the library takes pointers to writable characters and these must
    // outlive the call to Initialize.
    std::string repetitions = "--benchmark_repetitions=5";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    // Placed right after the program's name and ahead of the user's flags, because the later of
    // two equal flags wins.
    args.insert(args.begin() + 1, {repetitions.data(), interleave.data(), aggregates.data()});
    argc = static_cast<int>(args.size());
    argv = args.data();
    // Removes the flags it knows from argv and lowers argc, so whatever remains is unknown and
    // ends the program with 1 before anything runs.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    printComparison();
    benchmark::Shutdown();
    SDL_Quit();
    return 0;
}
