/*
 * Stores each change to an object's active flag, components or parent first, and only then calls
 * the running engine, if there is one, to bring activity up to date.
 */
#include "engine/core/Object.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

Object::Object(Scene& scene, std::string n)
    : name(std::move(n)), scene_(&scene), transform_(*this) {}

Object::~Object() {
    // Components go first: their destructors may still look at the object.
    components_.clear();
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (auto* e = Engine::CurrentOrNull()) e->RefreshActivity(*this);
}

void Object::Attach(std::unique_ptr<Component> component) {
    // This reference stays valid after the move below, as only the pointer changes hands. Listing
    // the component before activation lets its hooks find it through GetComponent.
    Component& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    if (activeInHierarchy_)
        if (auto* e = Engine::CurrentOrNull()) e->ActivateComponent(c);
}

bool Object::IsDestroyed(const Component& c) {
    return c.destroyed_;
}

namespace {
void CollectSubtree(Object& o, std::vector<Object*>& out) {
    out.push_back(&o);
    for (Transform* c : o.transform().Children())
        CollectSubtree(c->gameObject(), out);
}
} // namespace

void Object::Reparent(Transform* parent) {
    if (transform_.parent_)
        transform_.DetachFromParent();
    else
        scene_->RemoveRoot(*this);

    // Without a parent the object stays in its present scene as a root, so only a new parent can
    // take it to another scene.
    Scene& target = parent ? parent->gameObject().scene() : *scene_;
    if (&target != scene_) {
        std::vector<Object*> subtree;
        CollectSubtree(*this, subtree);
        Scene& from = *scene_;
        // Each object is handed over singly, so descendants need their own transfer.
        for (Object* o : subtree)
            target.Adopt(from.Release(*o));
    }
    if (parent) {
        parent->children_.push_back(&transform_);
        transform_.parent_ = parent;
        transform_.Changed();
    } else {
        scene_->AddRoot(*this);
    }
    if (auto* e = Engine::CurrentOrNull()) e->RefreshActivity(*this);
}

} // namespace engine
