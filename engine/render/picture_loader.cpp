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
    std::weak_ptr<const Texture> weak = texture.weak_from_this();
    pool_.submit([this, weak, path = texture.getFullPath()] {
        Done done{weak, std::nullopt, {}};
        // A scene replaced before its pictures came in does not cost their decoding.
        if (!weak.expired()) {
            done.pixels = Image::decodePng(path, done.reason);
            if (done.pixels) done.pixels->premultiply();
        }
        std::lock_guard lock(doneMutex_);
        done_.push_back(std::move(done));
    });
}

void PictureLoader::handOver() {
    std::vector<Done> done;
    {
        std::lock_guard lock(doneMutex_);
        done.swap(done_);
    }
    requested_ -= std::min(requested_, done.size());
    for (Done& d : done) {
        const auto texture = d.texture.lock();
        if (!texture) continue;
        if (d.pixels) {
            texture->deliver(std::move(*d.pixels), true);
        } else {
            texture->fail(d.reason);
        }
    }
}

void PictureLoader::deliver(long long budgetMicros) {
    if (requested_ == 0) return;
    if (pool_.threadCount() == 0) pool_.runQueuedHere(budgetMicros);
    handOver();
}

void PictureLoader::finishAll() {
    if (requested_ == 0) return;
    pool_.waitIdle();
    handOver();
}

std::size_t PictureLoader::pendingCount() const { return requested_; }

}  // namespace engine
