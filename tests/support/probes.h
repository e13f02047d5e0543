#pragma once
// Small instrumented nodes, actions and a renderer that writes down what it is asked to draw.
// Engine tests use them to watch lifecycles and frame order from the outside.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/action/action.h"
#include "engine/node/scene.h"
#include "engine/render/render_queue.h"
#include "engine/render/renderer.h"

namespace testing_support {

/// An ordered record of what happened; probes append to it.
struct Journal {
    std::vector<std::string> lines;
    void add(std::string line) { lines.push_back(std::move(line)); }
    /// Lines that start with `prefix`, in order.
    [[nodiscard]] std::vector<std::string> with(const std::string& prefix) const;
    [[nodiscard]] bool has(const std::string& line) const;
};

/// A scene that counts its enters and exits and notes them (and its destruction) in a journal.
/// The journal must outlive the scene.
class ProbeScene : public engine::Scene {
public:
    static std::shared_ptr<ProbeScene> create(std::string label, Journal* journal);
    using engine::Scene::init;
    bool init(std::string label, Journal* journal);
    ~ProbeScene() override;

    void onEnter() override;
    void onExit() override;
    [[nodiscard]] std::string_view getTypeName() const override { return "ProbeScene"; }

    int enters = 0;
    int exits = 0;

private:
    std::string label_;
    Journal* journal_ = nullptr;
};

/// An action that never ends and counts the frames it was stepped.
class StepCounter final : public engine::Action {
public:
    explicit StepCounter(std::shared_ptr<int> steps) : steps_(std::move(steps)) {}
    bool step(double /*dt*/) override {
        ++*steps_;
        return false;
    }
    [[nodiscard]] std::shared_ptr<engine::Action> clone() const override {
        return std::make_shared<StepCounter>(steps_);
    }

private:
    std::shared_ptr<int> steps_;
};

/// An action that calls `callback` once `delay` seconds have accumulated, then ends.
class CallAfter final : public engine::Action {
public:
    CallAfter(double delay, std::function<void()> callback)
        : delay_(delay), callback_(std::move(callback)) {}
    bool step(double dt) override;
    [[nodiscard]] std::shared_ptr<engine::Action> clone() const override {
        return std::make_shared<CallAfter>(delay_, callback_);
    }

private:
    double delay_;
    double elapsed_ = 0;
    std::function<void()> callback_;
};

/// A node that draws its content rectangle as one plain quad.
class Box : public engine::Node {
public:
    static std::shared_ptr<Box> create(engine::Size size);
    using engine::Node::init;
    bool init(engine::Size size);

protected:
    void draw(engine::RenderQueue& queue, const engine::DrawState& state) override;
};

/// What one draw item asked for, kept after the queue is gone.
struct DrawnItem {
    engine::DrawItem::Kind kind = engine::DrawItem::Kind::Quads;
    float globalZ = 0;
    std::vector<engine::Vertex> vertices;
    int columns = 0, rows = 0;
    std::vector<float> tileScales;
    std::uint64_t keepId = 0;
    bool keepAsDrawn = false;
    std::vector<DrawnItem> content;
};
[[nodiscard]] std::vector<DrawnItem> summarise(const engine::RenderQueue& queue);

/// A renderer for tests: it draws nothing and writes down every queue it is given.
/// renderToImage answers with a transparent image of the requested size.
class CapturingRenderer final : public engine::Renderer {
public:
    /// Both records are shared so that a test can keep reading them after the director owns
    /// the renderer.
    struct Record {
        int frames = 0;
        int presents = 0;
        int images = 0;
        std::vector<DrawnItem> lastFrame;
        std::vector<DrawnItem> lastImage;
        engine::Size lastDesign;
        engine::Size lastPixels;
        std::function<void()> onFrame;  // called at every drawFrame
    };
    explicit CapturingRenderer(std::shared_ptr<Record> record) : record_(std::move(record)) {}

    void drawFrame(const engine::RenderQueue& queue, engine::Size design,
                   engine::Size viewportPixels) override;
    std::optional<engine::Image> renderToImage(const engine::RenderQueue& queue,
                                               engine::Size design, engine::Size pixels) override;
    void present() override { ++record_->presents; }
    [[nodiscard]] int lastDrawCalls() const override {
        return static_cast<int>(record_->lastFrame.size());
    }
    /// The quads of the last frame's items, those inside clips and tiles included.
    [[nodiscard]] std::size_t lastQuads() const override;
    /// The design area the last frame's quads cover, those inside clips and tiles included,
    /// over the design area.
    [[nodiscard]] double lastFill() const override;

private:
    std::shared_ptr<Record> record_;
};

}  // namespace testing_support
