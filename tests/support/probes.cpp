/*
 * Records what the engine does to scenes, actions and drawing, so a test can check it afterwards.
 * Scenes append lines to a Journal that the test holds by pointer. The renderer flattens nothing:
 * it copies a queue with its nested content into a Record shared with the test, and the quad count
 * and fill are worked out later from that copy.
 */
#include "tests/support/probes.h"

#include <algorithm>

#include "engine/render/covered_area.h"
#include "tests/support/pictures.h"

namespace testing_support {

std::vector<std::string> Journal::with(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.starts_with(prefix)) out.push_back(l);
    return out;
}

bool Journal::has(const std::string& line) const {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

std::shared_ptr<ProbeScene> ProbeScene::create(std::string label, Journal* journal) {
    return engine::makeNode<ProbeScene>(std::move(label), journal);
}

bool ProbeScene::init(std::string label, Journal* journal) {
    if (!Scene::init()) return false;
    label_ = std::move(label);
    journal_ = journal;
    setName(label_);
    return true;
}

ProbeScene::~ProbeScene() {
    if (journal_) journal_->add(label_ + " destroyed");
}

void ProbeScene::onEnter() {
    // The base call comes first, so lines journalled while it runs stand before this scene's own
    // line.
    Scene::onEnter();
    ++enters;
    if (journal_) journal_->add(label_ + " enter");
}

void ProbeScene::onExit() {
    Scene::onExit();
    ++exits;
    if (journal_) journal_->add(label_ + " exit");
}

bool CallAfter::step(double dt) {
    elapsed_ += dt;
    // Summed frame times can end just short of the delay: ten steps of 0.1 add up to
    // 0.9999999999999999, not 1. The tolerance keeps such rounding from costing an extra frame.
    if (elapsed_ < delay_ - engine::kTimeEpsilon) return false;
    callback_();
    return true;
}

std::shared_ptr<Box> Box::create(engine::Size size) { return engine::makeNode<Box>(size); }

bool Box::init(engine::Size size) {
    setContentSize(size);
    return true;
}

void Box::draw(engine::RenderQueue& queue, const engine::DrawState& state) {
    engine::Vertex quad[4];
    const engine::Size s = getContentSize();
    // The cast drops the fraction of the alpha: an opacity of 0.5 gives 127.5, stored as 127.
    engine::makeQuad(state.world, {0, 0, s.width, s.height}, {0, 0, 1, 1},
                     {state.color.r, state.color.g, state.color.b,
                      static_cast<std::uint8_t>(state.opacity * 255.f)},
                     quad);
    queue.addQuads(getGlobalZOrder(), nullptr, engine::BlendMode::Normal, quad, 4);
}

std::vector<DrawnItem> summarise(const engine::RenderQueue& queue) {
    std::vector<DrawnItem> out;
    for (const engine::DrawItem& item : queue.items()) {
        DrawnItem& d = out.emplace_back();
        d.kind = item.kind;
        d.globalZ = item.globalZ;
        d.vertices = item.vertices;
        d.columns = item.columns;
        d.rows = item.rows;
        d.tileScales = item.tileScales;
        d.keepId = item.keepId;
        d.keepAsDrawn = item.keepAsDrawn;
        // Nested queues are copied too, as deep as they go. The recursion fills a vector of its
        // own, so `d` stays valid here.
        if (item.content) d.content = summarise(*item.content);
    }
    return out;
}

void CapturingRenderer::drawFrame(const engine::RenderQueue& queue, engine::Size design,
                                  engine::Size viewportPixels) {
    ++record_->frames;
    record_->lastFrame = summarise(queue);
    record_->lastDesign = design;
    record_->lastPixels = viewportPixels;
    // Called last, so the callback already finds this frame in the record.
    if (record_->onFrame) record_->onFrame();
}

namespace {

std::size_t quadsOf(const std::vector<DrawnItem>& items) {
    std::size_t quads = 0;
    // Four vertices make a quad: an item with 8 vertices and 4 more in its content counts 2 + 1 =
    // 3.
    for (const DrawnItem& item : items) quads += item.vertices.size() / 4 + quadsOf(item.content);
    return quads;
}

double areaOf(const std::vector<DrawnItem>& items, engine::Size design) {
    double area = 0;
    for (const DrawnItem& item : items) {
        // Overlaps are not merged, so two quads that both cover the whole design area give a fill
        // of 2.
        for (std::size_t q = 0; q + 4 <= item.vertices.size(); q += 4)
            area += engine::coveredArea(&item.vertices[q], design);
        area += areaOf(item.content, design);
    }
    return area;
}

}  // namespace

std::size_t CapturingRenderer::lastQuads() const { return quadsOf(record_->lastFrame); }

double CapturingRenderer::lastFill() const {
    const engine::Size d = record_->lastDesign;
    // The negated comparison also turns away NaN, and no division by zero can follow.
    if (!(d.width > 0) || !(d.height > 0)) return 0;
    return areaOf(record_->lastFrame, d) / (static_cast<double>(d.width) * d.height);
}

std::optional<engine::Image> CapturingRenderer::renderToImage(const engine::RenderQueue& queue,
                                                              engine::Size design,
                                                              engine::Size pixels) {
    ++record_->images;
    // Kept apart from lastFrame, so lastQuads and lastDrawCalls still describe the last drawn
    // frame.
    record_->lastImage = summarise(queue);
    record_->lastDesign = design;
    record_->lastPixels = pixels;
    return solidImage(static_cast<int>(pixels.width), static_cast<int>(pixels.height),
                      {0, 0, 0, 0});
}

}  // namespace testing_support
