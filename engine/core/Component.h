#pragma once
// Base of every behaviour attached to an object. The engine calls the hooks:
//   OnCreate   when the object is first active in the hierarchy
//   OnEnable   right after, and each time the component or its object is re-enabled
//   Start      once, at the beginning of the frame after it was created or enabled
//   FixedUpdate each fixed step (0.02 s of game time), before the physics step
//   Update     each frame; LateUpdate each frame after updates, routines and tweens
//   OnDisable  when the component is disabled or its object deactivated or destroyed
//   OnDestroy  when it is destroyed (after OnDisable)
//   OnApplicationPause / OnApplicationQuit when the application pauses, resumes or quits
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>
#include <map>
#include <memory>

namespace engine {

class Engine;

// Maps objects and components of a template to their copies, so that a copied
// component can point its references at the copy's own parts.
class CloneMap {
public:
    template <class T> Handle<T> Remap(const Handle<T>& h) const {
        T* target = h.Get();
        if (!target) return {};
        auto it = map_.find(static_cast<const void*>(target));
        return it == map_.end() ? h : Handle<T>(static_cast<T*>(it->second));
    }
    void Add(const void* from, void* to) { map_[from] = to; }

private:
    std::map<const void*, void*> map_;
};

class Component : public Lifetime {
public:
    Component() = default;
    // Copies carry the settings of a component, never its place in a scene.
    Component(const Component& other) : Lifetime(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override;

    Object& gameObject() const { return *object_; }
    Transform& transform() const { return object_->transform(); }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const { return enabled_ && object_ && object_->ActiveInHierarchy(); }

    template <class T> T* GetComponent() const { return object_->GetComponent<T>(); }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        return object_->GetComponentInChildren<T>(includeInactive);
    }

    // Timed routines end when the object is deactivated or the component destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    // Delayed calls run after `seconds` of game time and end with the component.
    void Invoke(float seconds, std::function<void()> call);
    void CancelInvokes();

    // Copying for object templates; components that are never copied need not override.
    virtual std::unique_ptr<Component> Clone() const { return nullptr; }
    // Called on the copy once the whole template has been copied.
    virtual void OnCloned(const CloneMap&) {}

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Engine;
    friend class Object;

    Object* object_ = nullptr;
    bool enabled_ = true;
    // Lifecycle bookkeeping, owned by the engine.
    bool created_ = false;
    bool enableHookActive_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyRequested_ = false;
    bool destroyed_ = false;
    int registryIndex_ = -1;
};

} // namespace engine

// Gives a component a copy for object templates, made with its copy constructor.
#define ENGINE_CLONEABLE(Type)                                                                     \
    std::unique_ptr<::engine::Component> Clone() const override {                                  \
        return std::make_unique<Type>(*this);                                                      \
    }
