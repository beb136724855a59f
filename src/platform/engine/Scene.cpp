/*
 * Owns a scene's root objects and looks objects up by name or path.
 */
#include "platform/engine/Scene.h"

#include "platform/engine/GameObject.h"

namespace Engine {

Scene::Scene(int index, std::string sceneName) : buildIndex(index), name(std::move(sceneName)) {}

// Defined here because destroying the roots needs the complete GameObject type.
Scene::~Scene() {
    roots.clear();
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots.size());
    for (const auto& root : roots) {
        out.push_back(root.get());
    }
    return out;
}

GameObject* Scene::Find(const std::string& path) const {
    const size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (const auto& root : roots) {
        if (root->Name() == first) {
            // The first root with a matching name decides: for "A/B" it is asked for "B", and a
            // second root named "A" is not tried.
            return slash == std::string::npos ? root.get() : root->Find(path.substr(slash + 1));
        }
    }
    return nullptr;
}

}  // namespace Engine
