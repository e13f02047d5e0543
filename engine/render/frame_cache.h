#pragma once
// FrameCache: named rectangles of sheet pictures (sprite frames).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/types.h"
#include "engine/render/texture.h"

namespace engine {

/// A part of a picture, in pixels from the picture's top-left corner.
struct SpriteFrame {
    std::shared_ptr<const Texture> texture;
    Rect rect;
};

/// Sprite frames by name. A frame holds its picture, so the picture lives as long as the frame.
class FrameCache {
public:
    /// The process-wide cache; alive until the process ends.
    static FrameCache& instance();

    /// Adds (or replaces) a frame; `sheet` names the sheet file it came from. A frame without a
    /// picture, or whose rectangle is empty or leaves the picture, is logged and not added.
    bool addFrame(std::string name, std::shared_ptr<const Texture> texture, Rect rect,
                  std::string sheet = {});
    /// The frame of that name; nothing if there is none (no log: callers use it as a test).
    [[nodiscard]] std::optional<SpriteFrame> find(const std::string& name) const;
    /// Loads a sheet file through the registered sheet loader; false if it cannot.
    bool addSheet(const std::string& sheetPath);
    /// Forgets every frame that came from that sheet.
    void removeFramesOfSheet(const std::string& sheetPath);
    /// Forgets the frames of every sheet whose picture nothing holds but these frames and the
    /// texture cache; a scene that names one of its frames later reads the sheet again.
    void removeUnusedSheets();
    /// Forgets every frame.
    void clear() { frames_.clear(); }
    /// Frames held now (for tests and diagnostics).
    [[nodiscard]] std::size_t size() const { return frames_.size(); }

    /// The sheet reader calls addFrame for each frame of the file; set by the scene-file loader.
    using SheetLoader = std::function<bool(const std::string& sheetPath, FrameCache&)>;
    void setSheetLoader(SheetLoader loader) { loader_ = std::move(loader); }
    [[nodiscard]] const SheetLoader& getSheetLoader() const { return loader_; }

private:
    struct Entry {
        SpriteFrame frame;
        std::string sheet;
    };
    std::map<std::string, Entry> frames_;
    SheetLoader loader_;
};

}  // namespace engine
