#pragma once
// The folders a benchmark that plays the game uses: the built resources, and a writable folder
// of its own under /tmp for the life of the program.

#include <stdlib.h>

#include <string>

#include "engine/storage/files.h"
#include "engine/storage/key_value_store.h"

namespace bench {

/// Points the game at its resources and at a fresh writable folder named after `name`
/// ("/tmp/cakeparade-<name>-XXXXXX"), once per program, and loads the (empty) store.
inline void useGameFolders(const std::string& name) {
    static const bool once = [&name] {
        std::string pattern = "/tmp/cakeparade-" + name + "-XXXXXX";
        const std::string folder = std::string(::mkdtemp(pattern.data())) + "/";
        engine::Files& files = engine::Files::instance();
        files.setWritablePath(folder);
        files.setResourceFolder(CAKEPARADE_RES_DIR);
        files.setSearchPaths({"res"});
        engine::KeyValueStore::getInstance().reload();
        return true;
    }();
    (void)once;
}

}  // namespace bench
