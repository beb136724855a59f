#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
namespace Detail {
class ObjectSystem;
}

// A loaded scene: its build index, its name and the root objects it owns (in creation order).
class Scene {
public:
    Scene(int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The index it was registered under; -1 for the start-up scene and the surviving objects.
    int BuildIndex() const { return buildIndex; }
    const std::string& Name() const { return name; }
    std::vector<GameObject*> RootObjects() const;
    // A root object by name, or a path "Root/Child/..."; null when missing.
    GameObject* Find(const std::string& path) const;

private:
    friend class GameObject;
    friend class Detail::ObjectSystem;

    int buildIndex;
    std::string name;
    std::vector<std::unique_ptr<GameObject>> roots;
};

}  // namespace Engine
