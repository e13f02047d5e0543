/*
 * Sizes scenes and layers to the director's visible size at init; later changes are not followed
 * here.
 */
#include "engine/node/scene.h"

#include "engine/director/director.h"

namespace engine {

bool Scene::init() {
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}  // namespace engine
