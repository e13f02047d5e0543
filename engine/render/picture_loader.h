#pragma once
// PictureLoader: decodes picture files on worker threads and hands the pixels to their
// textures on the game thread.

#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/base/worker_pool.h"
#include "engine/render/texture.h"

namespace engine {

/// A texture made from a file is pending until its pixels are delivered. The workers only read
/// the file and decode it (premultiplied, ready for a plain upload); they never touch a texture.
/// `deliver` (called by the director before each frame's drawing) moves finished pixels into
/// the textures that still exist; a texture that died meanwhile is simply not decoded, or its
/// pixels dropped. Two ways for a frame to meet a pending picture:
/// - frames wait (the default; the headless runner and tests): the drawing first waits until
///   every requested picture is delivered, so every frame shows what a synchronous decoder
///   would have shown, only sooner, the decoding being spread over the workers;
/// - frames never wait (a window, the browser): a pending picture draws nothing yet, and a
///   scene change holds its fade at the middle until the pictures are in (see TransitionScene).
class PictureLoader {
public:
    /// The process-wide loader; alive until the process ends.
    static PictureLoader& instance();

    /// Off: nothing is decoded any more, textures stay pending and draw nothing (a headless run
    /// that draws nothing). On by default.
    void setDecoding(bool on) { decoding_ = on; }
    [[nodiscard]] bool isDecoding() const { return decoding_; }
    /// True (the default): each frame's drawing waits for every requested picture.
    void setFramesWait(bool wait) { framesWait_ = wait; }
    [[nodiscard]] bool framesWait() const { return framesWait_; }

    /// Queues the decoding of a pending texture's file; nothing while decoding is off.
    void request(const Texture& texture);
    /// What is done with each texture as its pixels arrive (the renderer uploads it at once).
    using Arrival = std::function<void(const std::shared_ptr<const Texture>&)>;
    /// Game thread: hands finished decodings to their textures, each followed by `arrival`,
    /// until `budgetMicros` have passed; the rest waits for the next call. Without worker
    /// threads it decodes queued pictures itself within the same budget.
    void deliver(long long budgetMicros, const Arrival& arrival = {});
    /// Game thread: waits for every requested picture and delivers it.
    void finishAll(const Arrival& arrival = {});
    /// Holds the workers back (a test that needs a picture still pending); `finishAll` still
    /// decodes what is queued, on the calling thread.
    void pauseWorkers(bool paused) { pool_.setPaused(paused); }
    /// Decodings requested and not yet delivered.
    [[nodiscard]] std::size_t pendingCount() const;
    /// Whether a scene change must hold its fade now: frames do not wait and pictures are due.
    [[nodiscard]] bool holdsScenes() const { return !framesWait_ && pendingCount() > 0; }

private:
    PictureLoader();
    struct Done {
        std::weak_ptr<const Texture> texture;
        std::optional<Image> pixels;
        std::string reason;
    };
    /// Hands over finished decodings until the clock passes `until` (never, if null).
    void handOver(const Arrival& arrival, const std::chrono::steady_clock::time_point* until);

    bool decoding_ = true;
    bool framesWait_ = true;
    std::size_t requested_ = 0;  // game thread only
    mutable std::mutex doneMutex_;
    std::deque<Done> done_;
    WorkerPool pool_;
};

}  // namespace engine
