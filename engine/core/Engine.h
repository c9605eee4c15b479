#pragma once
// The running engine: scenes, the frame loop, time, input, timed routines and
// the modules (physics, tweens, the sound recording) that plug into the frame.
//
// One frame (Step): input snapshot; pending start hooks; fixed steps
// (fixed-update hooks, then the modules' fixed step, while the accumulated game
// time reaches the fixed step); update hooks; due timed routines and delayed
// calls; the modules' after-routines step (tweens); after-update hooks; the
// modules' end-of-frame step (the headless sound recording); deferred
// destroys; a pending scene load.
//
// The engine draws nothing. A back end with a screen draws the scene after
// Step returns (WindowApp::Frame, then WindowApp::RenderFrame), so a picture
// shows the frame as it ended, its destroys done; a scene load done at the
// end of a frame is drawn once its start hooks have run (SceneStarted).
// Headless runs step frames and never draw.
#include "engine/core/Component.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Input.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"

#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <variant>
#include <vector>

namespace engine {

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that is running now (there is one at a time).
    static Engine& Current();
    static Engine* CurrentOrNull();

    // Scenes.
    void RegisterScene(SceneDefinition definition);
    bool HasScene(std::string_view name) const;
    // Loads at the end of the current frame.
    void LoadScene(int buildIndex);
    void LoadScene(std::string_view name);
    // Loads at once (start-up and tests).
    void LoadSceneNow(int buildIndex);
    void LoadSceneNow(std::string_view name);
    Scene& ActiveScene();
    bool HasActiveScene() const { return active_ != nullptr; }
    // False from a scene load until the start hooks of its objects have run,
    // at the beginning of the next frame: until then the scene is not drawn,
    // since only its start hooks put it in the state it is to be seen in.
    bool SceneStarted() const { return sceneStarted_; }
    // The scene of objects that survive scene loads.
    Scene& PersistentScene() { return *persistent_; }
    void DontDestroyOnLoad(Object& root);

    // The frame loop.
    void Step(float realDelta);
    void StepFrames(int frames, float realDelta);
    void StepSeconds(double seconds, float realDelta);
    void SetApplicationPaused(bool paused);
    void Quit();
    bool QuitRequested() const { return quitRequested_; }

    TimeState& Clock() { return time_; }
    Input& GetInput() { return input_; }
    RoutineScheduler& Routines() { return routines_; }
    Random& GetRandom() { return Random::Global(); }

    template <class M> M& GetModule() {
        auto it = modules_.find(typeid(M));
        if (it == modules_.end()) {
            auto owned = std::make_unique<M>();
            M* raw = owned.get();
            modules_.emplace(typeid(M), raw);
            moduleOrder_.push_back(std::move(owned));
            return *raw;
        }
        return *static_cast<M*>(it->second);
    }
    template <class M> M* FindModule() {
        auto it = modules_.find(typeid(M));
        return it == modules_.end() ? nullptr : static_cast<M*>(it->second);
    }

    // Objects.
    void Destroy(Object* object);
    void Destroy(Component* component);
    void DestroyNow(Object* object);
    void DestroyNow(Component* component);
    // Copies a template object with its children and components under `parent`,
    // keeping the template's local placement.
    Object* Instantiate(const Object& original, Transform* parent = nullptr);
    Object* Instantiate(const Object& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        ForEachLoadedObject([&](Object& o) {
            if (!includeInactive && !o.ActiveInHierarchy()) return;
            for (T* c : o.GetComponents<T>())
                found.push_back(c);
        });
        return found;
    }
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    Object* FindWithTag(std::string_view tag) const;
    std::vector<Object*> FindAllWithTag(std::string_view tag) const;
    Object* Find(std::string_view name) const;

    // Lifecycle, called by objects and components.
    void RefreshActivity(Object& object);
    void ComponentEnabledChanged(Component& component);
    void ActivateComponent(Component& component);

private:
    using SceneKey = std::variant<int, std::string>;

    void ForEachLoadedObject(const std::function<void(Object&)>& visit) const;
    void RefreshSubtree(Object& object, bool parentActive);
    void DeactivateComponent(Component& component);
    void QueueStart(Component& component);
    void RunPendingStarts();
    void RunFixedSteps();
    template <class F> void ForEachStarted(F&& call);
    void Register(Component& component);
    void Unregister(Component& component);
    void RunDeferredDestroys();
    void DestroyComponentHooks(Component& component);
    void UnloadScene(Scene& scene);
    void PerformSceneLoad(const SceneKey& key);
    const SceneDefinition* FindDefinition(const SceneKey& key) const;
    Object* CloneTree(const Object& source, Transform* parent, Scene& scene, CloneMap& map,
                      std::vector<Component*>& copies);

    TimeState time_;
    Input input_;
    RoutineScheduler routines_{time_};
    std::vector<SceneDefinition> definitions_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::optional<SceneKey> pendingLoad_;
    bool sceneStarted_ = true;

    std::vector<Component*> registry_; // created, not yet destroyed
    std::vector<Handle<Component>> startQueue_;
    std::vector<Handle<Object>> destroyObjects_;
    std::vector<Handle<Component>> destroyComponents_;

    std::map<std::type_index, EngineModule*> modules_;
    std::vector<std::unique_ptr<EngineModule>> moduleOrder_;
    bool quitRequested_ = false;
};

// Short forms for game code.
inline void Destroy(Object* o) {
    Engine::Current().Destroy(o);
}
inline void Destroy(Component* c) {
    Engine::Current().Destroy(c);
}
inline void DestroyImmediate(Object* o) {
    Engine::Current().DestroyNow(o);
}
inline Object* Instantiate(const Object& original, Transform* parent = nullptr) {
    return Engine::Current().Instantiate(original, parent);
}
template <class T> T* FindObjectOfType(bool includeInactive = false) {
    return Engine::Current().FindObjectOfType<T>(includeInactive);
}
// Creates an object in the active scene (or under `parent`, in the parent's scene).
Object* CreateObject(std::string name, Transform* parent = nullptr);

class SceneManager {
public:
    static void LoadScene(int buildIndex) { Engine::Current().LoadScene(buildIndex); }
    static void LoadScene(std::string_view name) { Engine::Current().LoadScene(name); }
    static Scene& ActiveScene() { return Engine::Current().ActiveScene(); }
};

} // namespace engine
