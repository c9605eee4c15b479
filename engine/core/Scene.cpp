/*
 * Keeps every object of the scene in owned_, whatever its depth, and lists those without a parent
 * in roots_, which holds plain pointers. Walks start at roots_ and follow the transforms'
 * children, so their order is that of the hierarchy and not of owned_.
 */
#include "engine/core/Scene.h"

#include "engine/core/Component.h"

#include <algorithm>

namespace engine {

Scene::~Scene() {
    // Children first would leave dangling parent links; destroy the trees root by root.
    roots_.clear();
    owned_.clear();
}

Object* Scene::CreateObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<Object>(*this, std::move(name));
    Object* raw = owned.get();
    owned_.push_back(std::move(owned));
    // Starts as a root even when a parent is given, because Reparent takes an object without a
    // parent out of the roots before linking it.
    roots_.push_back(raw);
    if (parent)
        raw->Reparent(parent);
    else
        raw->activeInHierarchy_ = loaded_;
    return raw;
}

int Scene::RootIndex(const Object& o) const {
    auto it = std::find(roots_.begin(), roots_.end(), &o);
    return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

std::vector<Object*> Scene::AllObjects() const {
    std::vector<Object*> all;
    all.reserve(owned_.size());
    std::function<void(Object*)> visit = [&](Object* o) {
        all.push_back(o);
        for (Transform* c : o->transform().Children())
            visit(&c->gameObject());
    };
    for (Object* r : roots_)
        visit(r);
    return all;
}

Object* Scene::Find(std::string_view name) const {
    for (Object* o : AllObjects())
        if (o->name == name) return o;
    return nullptr;
}

// Hands over this one object without its children, or null if the scene does not own it; Reparent
// calls it for each object of a subtree.
std::unique_ptr<Object> Scene::Release(Object& o) {
    RemoveRoot(o);
    auto it = std::find_if(owned_.begin(), owned_.end(), [&](auto& p) { return p.get() == &o; });
    if (it == owned_.end()) return nullptr;
    auto released = std::move(*it);
    owned_.erase(it);
    return released;
}

void Scene::Adopt(std::unique_ptr<Object> o) {
    o->scene_ = this;
    owned_.push_back(std::move(o));
}

void Scene::RemoveRoot(Object& o) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &o), roots_.end());
}

} // namespace engine
