#pragma once
// A loaded scene: it owns its game objects, in creation order.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex, std::string kind = "");
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& Name() const { return _name; }
    /// Build index, or -1 for a scene not in the build (the survivors' scene, test scenes).
    int BuildIndex() const { return _buildIndex; }
    /// The scene file's kind ("start", "regular", "boss", "bonus", "showcase").
    const std::string& Kind() const { return _kind; }

    /// Every object of the scene, in creation order.
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
    std::vector<GameObject*> RootObjects() const;
    int ObjectCount() const { return static_cast<int>(_objects.size()); }

private:
    friend class Runtime;
    friend class GameObject;
    std::string _name;
    int _buildIndex;
    std::string _kind;
    std::vector<std::unique_ptr<GameObject>> _objects;
};

}  // namespace engine
