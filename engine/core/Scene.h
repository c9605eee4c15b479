#pragma once
// A scene: a tree of objects, owned here, visited in scene order (each root
// in creation order, depth first).
#include "engine/core/Object.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return name_; }
    int BuildIndex() const { return buildIndex_; }
    // True once the engine has run the scene's create and enable hooks.
    bool Loaded() const { return loaded_; }

    // Creates an object at the end of the roots, or as the last child of `parent`.
    Object* CreateObject(std::string name, Transform* parent = nullptr);

    const std::vector<Object*>& Roots() const { return roots_; }
    int RootIndex(const Object& o) const;
    // Every object in scene order.
    std::vector<Object*> AllObjects() const;
    Object* Find(std::string_view name) const;

private:
    friend class Engine;
    friend class Object;

    std::unique_ptr<Object> Release(Object& o);
    void Adopt(std::unique_ptr<Object> o);
    void AddRoot(Object& o) { roots_.push_back(&o); }
    void RemoveRoot(Object& o);

    std::string name_;
    int buildIndex_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<Object>> owned_;
    std::vector<Object*> roots_;
};

// How a scene is made: registered once by build index and name, built on each load.
struct SceneDefinition {
    std::string name;
    int buildIndex = 0;
    std::function<void(Scene&)> build;
};

} // namespace engine
