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

class FrameCache {
public:
    static FrameCache& instance();

    void addFrame(std::string name, std::shared_ptr<const Texture> texture, Rect rect,
                  std::string sheet = {});
    [[nodiscard]] std::optional<SpriteFrame> find(const std::string& name) const;
    /// Loads a sheet file through the registered sheet loader; false if it cannot.
    bool addSheet(const std::string& sheetPath);
    /// Forgets every frame that came from a sheet.
    void removeFramesOfSheet(const std::string& sheetPath);
    void clear() { frames_.clear(); }

    /// The sheet reader calls addFrame for each frame of the file; set by the scene-file loader.
    using SheetLoader = std::function<bool(const std::string& sheetPath, FrameCache&)>;
    void setSheetLoader(SheetLoader loader) { loader_ = std::move(loader); }

private:
    struct Entry {
        SpriteFrame frame;
        std::string sheet;
    };
    std::map<std::string, Entry> frames_;
    SheetLoader loader_;
};

}  // namespace engine
