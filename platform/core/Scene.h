#pragma once
// Scene: a set of root objects loaded together. Owned by the engine; identified by its build index
// (the position in the build list, -1 for scenes made in code).
#include <memory>
#include <string>
#include <vector>

namespace platform {

class GameObject;

class Scene {
public:
    Scene(std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    // Unique per scene instance in the process.
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    std::size_t rootCount() const { return roots_.size(); }
    GameObject& rootAt(std::size_t i) const { return *roots_[i]; }
    void GetRootGameObjects(std::vector<GameObject*>& out) const;

    // Adds a detached object as the last root; it activates at once when the scene is loaded.
    GameObject& AddRoot(std::unique_ptr<GameObject> object);

private:
    friend class Engine;
    friend class GameObject;
    friend class Transform;
    std::string name_;
    int buildIndex_;
    int handle_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace platform
