/*
 * Sizes each scene to the window on creation and relayout, and counts destroyed scenes in one
 * static shared by the destructor and freedCount().
 */
#include "engine/scene/Scene.hpp"

#include "engine/scene/Director.hpp"

namespace engine {
namespace {

uint64_t& scenesFreed() {
    static uint64_t count = 0;
    return count;
}

} // namespace

Scene* Scene::create() {
    return autoreleased(new Scene());
}

Scene* Scene::createWith(Node* content) {
    Scene* scene = create();
    scene->addChild(content);
    return scene;
}

void Scene::layoutForSize(Size win) {
    setContentSize(win);
}

Scene::Scene() {
    // Zero anchor puts the bottom left corner at the position.
    setAnchorPoint({0, 0});
    setContentSize(Director::instance().getWinSize());
}

Scene::~Scene() {
    ++scenesFreed();
}

uint64_t Scene::freedCount() {
    return scenesFreed();
}

} // namespace engine
