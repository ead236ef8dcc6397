// The scene's name, build index and kind, and its root objects: those without a parent, in creation order.
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, std::string kind)
    : _name(std::move(name)), _buildIndex(buildIndex), _kind(std::move(kind)) {}

Scene::~Scene() = default;

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& go : _objects)
        if (!go->transform()->Parent()) roots.push_back(go.get());
    return roots;
}

}  // namespace engine
