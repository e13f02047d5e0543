// Opening the photo album over the hub with N saved dress-up photos of 1920 × 1080: the time the
// opening takes and the texture cache's decoded bytes with the album open (the hub's and the
// album's own pictures). Only the newest photo is decoded, and none is cached, whatever N is.
// The process's resident size is best measured from outside, on the headless runner.
// Run: build/bin/album_bench

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/director/director.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/storage/files.h"
#include "engine/storage/key_value_store.h"
#include "frontend/album.h"
#include "frontend/main_interface.h"
#include "services/progress_keys.h"
#include "services/saved_pictures.h"

namespace {

namespace fs = std::filesystem;

/// A photo as the dress-up level saves it: the whole canvas, with enough detail that decoding
/// it costs what a real one does.
engine::Image photo() {
    engine::Image image;
    image.width = 1920;
    image.height = 1080;
    image.rgba.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 255 / image.width);
            p[1] = static_cast<std::uint8_t>(y * 255 / image.height);
            p[2] = static_cast<std::uint8_t>((x ^ y) & 0xff);
            p[3] = 255;
        }
    return image;
}

/// A writable folder holding `count` photos numbered 1 to count, and the game's resources.
class PhotoFolder {
public:
    explicit PhotoFolder(int count) {
        char pattern[] = "/tmp/cakeparade-album-bench-XXXXXX";
        folder_ = std::string(::mkdtemp(pattern)) + "/";
        engine::Files& files = engine::Files::instance();
        files.setWritablePath(folder_);
        files.setResourceFolder(CAKEPARADE_RES_DIR);
        files.setSearchPaths({"res"});
        engine::KeyValueStore::getInstance().reload();
        const std::string first = pictureFullPath(PictureKind::reload, 1);
        if (!photo().savePng(first)) std::abort();
        for (int n = 2; n <= count; ++n)
            fs::copy_file(first, pictureFullPath(PictureKind::reload, n));
        auto& store = engine::KeyValueStore::getInstance();
        store.setBool(keys::isFirstPlay, true);
        store.setInt(keys::reloadImageId, count + 1);
    }
    ~PhotoFolder() {
        engine::Director::getInstance()->reset();
        engine::Files::instance().reset();
        engine::KeyValueStore::getInstance().reload();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    PhotoFolder(const PhotoFolder&) = delete;
    PhotoFolder& operator=(const PhotoFolder&) = delete;

private:
    std::string folder_;
};

void BM_AlbumOpening(benchmark::State& state) {
    PhotoFolder photos(static_cast<int>(state.range(0)));
    auto* director = engine::Director::getInstance();
    auto hub = MainInterface::createScene();
    if (!hub) {
        state.SkipWithError("the hub could not be built");
        return;
    }
    director->runWithScene(hub);
    director->mainLoop();
    std::size_t cached = 0;
    for (auto _ : state) {
        auto album = Album::createAlbum(true);
        hub->addChild(album, 1);
        director->mainLoop();
        state.PauseTiming();
        cached = engine::TextureCache::instance().decodedBytes();
        album->removeFromParent();
        album.reset();
        director->mainLoop();
        state.ResumeTiming();
    }
    state.counters["cacheMB"] = static_cast<double>(cached) / (1 << 20);
}
BENCHMARK(BM_AlbumOpening)->Arg(1)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
