#include "engine/scene/Scene.hpp"

#include "engine/scene/Director.hpp"

namespace engine {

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
    setAnchorPoint({0, 0});
    setContentSize(Director::instance().getWinSize());
}

} // namespace engine
