/*
 * Decodes pictures in pool jobs and passes the results back through a queue guarded by a mutex. A
 * texture's decode hook leads to request, which submits a job; deliver or finishAll later empties
 * the queue on the calling thread through handOver. The count of requests has no lock, so the jobs
 * must not touch it.
 */
#include "engine/render/picture_loader.h"

namespace engine {

PictureLoader& PictureLoader::instance() {
    // Never destroyed: textures released by other statics at exit may still ask for it, and
    // the workers must not be joined after the runtime has begun tearing down.
    static PictureLoader* loader = new PictureLoader;
    return *loader;
}

PictureLoader::PictureLoader() : pool_(WorkerPool::defaultThreadCount()) {
    Texture::setDecodeRequestHook([this](const Texture& texture) { request(texture); });
}

void PictureLoader::request(const Texture& texture) {
    if (!decoding_ || texture.pixelState() != Texture::Pixels::pending) return;
    ++requested_;
    // The job gets a weak pointer and its own copy of the path, so waiting work does not keep a
    // texture alive.
    std::weak_ptr<const Texture> weak = texture.weak_from_this();
    pool_.submit([this, weak, path = texture.getFullPath()] {
        Done done{weak, std::nullopt, {}};
        // A scene replaced before its pictures came in does not cost their decoding.
        if (!weak.expired()) {
            done.pixels = Image::decodePng(path, done.reason);
            if (done.pixels) done.pixels->premultiply();
        }
        // A result is queued even if the texture is gone or decoding failed, because handOver
        // lowers the count of requests once per result.
        std::lock_guard lock(doneMutex_);
        done_.push_back(std::move(done));
    });
}

void PictureLoader::handOver(const Arrival& arrival,
                             const std::chrono::steady_clock::time_point* until) {
    for (;;) {
        Done done;
        {
            // The lock covers only taking one result, so workers can add more while textures and
            // arrival are busy.
            std::lock_guard lock(doneMutex_);
            if (done_.empty()) return;
            done = std::move(done_.front());
            done_.pop_front();
        }
        if (requested_ > 0) --requested_;
        if (const auto texture = done.texture.lock()) {
            if (done.pixels) {
                texture->deliver(std::move(*done.pixels), true);
                if (arrival) arrival(texture);
            } else {
                texture->fail(done.reason);
            }
        }
        // The clock is read after a result is handled, so even a budget of 0 hands over one
        // finished picture per call.
        if (until && std::chrono::steady_clock::now() >= *until) return;
    }
}

void PictureLoader::deliver(long long budgetMicros, const Arrival& arrival) {
    if (requested_ == 0) return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(budgetMicros);
    if (pool_.threadCount() == 0) pool_.runQueuedHere(budgetMicros);
    handOver(arrival, &until);
}

void PictureLoader::finishAll(const Arrival& arrival) {
    if (requested_ == 0) return;
    // Once the pool is idle the jobs have queued their results, so handOver without a time limit
    // can empty the queue.
    pool_.waitIdle();
    handOver(arrival, nullptr);
}

std::size_t PictureLoader::pendingCount() const { return requested_; }

}  // namespace engine
