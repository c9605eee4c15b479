/*
 * Runs the game by keeping one active and one surviving scene, a registry of created components
 * and the clock, and calling component hooks in a fixed order. Step advances one frame: pending
 * starts, fixed steps, updates, routines, late updates, deferred destroys and last a requested
 * scene load. Every activation change passes through RefreshSubtree, which switches components on
 * or off and keeps OnEnable and OnDisable paired. Destroying goes the same way first, then calls
 * destroy hooks, then frees memory. Templates are copied while inactive, so their hooks run only
 * after all references point into the copy.
 */
#include "engine/core/Engine.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
Engine* current = nullptr;

// Lists an object before its children. DestroyNow relies on this order when it frees the list from
// the back.
void CollectSubtree(Object& o, std::vector<Object*>& out) {
    out.push_back(&o);
    for (Transform* c : o.transform().Children())
        CollectSubtree(c->gameObject(), out);
}
} // namespace

Engine::Engine() : persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
    if (current) throw std::logic_error("only one engine may run at a time");
    current = this;
    // The surviving scene counts as loaded from the start, because RefreshSubtree keeps every
    // object of an unloaded scene inactive.
    persistent_->loaded_ = true;
}

Engine::~Engine() {
    // Scenes go first, while the modules still exist to be told of the unloading and while Current
    // still answers, since disable and destroy hooks may use both.
    if (active_) UnloadScene(*active_);
    UnloadScene(*persistent_);
    active_.reset();
    persistent_.reset();
    moduleOrder_.clear();
    modules_.clear();
    current = nullptr;
}

Engine& Engine::Current() {
    if (!current) throw std::logic_error("no engine is running");
    return *current;
}
Engine* Engine::CurrentOrNull() {
    return current;
}

// ---- scenes -----------------------------------------------------------------

void Engine::RegisterScene(SceneDefinition definition) {
    // Name and build index must each stay unique, so one call can replace two entries: registering
    // "Menu" with index 1 removes an older "Menu" with index 0 as well as a "Game" with index 1.
    std::erase_if(definitions_, [&](auto& d) {
        return d.name == definition.name || d.buildIndex == definition.buildIndex;
    });
    definitions_.push_back(std::move(definition));
}

bool Engine::HasScene(std::string_view name) const {
    return FindDefinition(std::string(name));
}

// Only notes the wish; Step carries it out at the end of the frame. A second request before then
// replaces the first.
void Engine::LoadScene(int buildIndex) {
    pendingLoad_ = buildIndex;
}
void Engine::LoadScene(std::string_view name) {
    pendingLoad_ = std::string(name);
}
// Unloads the active scene before returning, so references the caller holds to its objects end
// here.
void Engine::LoadSceneNow(int buildIndex) {
    PerformSceneLoad(buildIndex);
}
void Engine::LoadSceneNow(std::string_view name) {
    PerformSceneLoad(std::string(name));
}

Scene& Engine::ActiveScene() {
    // Created on first use and marked loaded at once, so objects can live and run hooks without
    // any registered scene.
    if (!active_) active_ = std::make_unique<Scene>("Untitled", -1), active_->loaded_ = true;
    return *active_;
}

const SceneDefinition* Engine::FindDefinition(const SceneKey& key) const {
    for (auto& d : definitions_) {
        if (auto* index = std::get_if<int>(&key); index && d.buildIndex == *index) return &d;
        if (auto* name = std::get_if<std::string>(&key); name && d.name == *name) return &d;
    }
    return nullptr;
}

// An unknown key is logged and leaves the current scene running. Otherwise the old scene is gone
// completely before the new one is built.
void Engine::PerformSceneLoad(const SceneKey& key) {
    const SceneDefinition* definition = FindDefinition(key);
    if (!definition) {
        Log::Error(std::holds_alternative<int>(key)
                       ? "no scene with build index " + std::to_string(std::get<int>(key))
                       : "no scene named " + std::get<std::string>(key));
        return;
    }
    SceneDefinition def = *definition; // the build may register scenes
    if (active_) {
        UnloadScene(*active_);
        active_.reset();
    }
    active_ = std::make_unique<Scene>(def.name, def.buildIndex);
    sceneStarted_ = false;
    // The scene is not yet marked loaded, so objects made by the build stay inactive and no hook
    // sees a half-built scene.
    def.build(*active_);
    // Create and enable in scene order; start hooks follow at the next frame.
    active_->loaded_ = true;
    auto roots = active_->Roots();
    for (Object* root : roots)
        RefreshActivity(*root);
}

void Engine::UnloadScene(Scene& scene) {
    // Modules hear of it first, while the scene's objects are still in place and have not been
    // disabled by the unloading.
    for (auto& m : moduleOrder_)
        m->SceneUnloading(scene);
    // Everyone is disabled, then everyone is destroyed, then memory is freed,
    // so destroy hooks may still reach any other object of the scene.
    scene.loaded_ = false;
    // With loaded_ false, RefreshSubtree works out every object as inactive, so this pass runs the
    // disable hooks.
    auto roots = scene.Roots();
    for (Object* root : roots)
        RefreshActivity(*root);
    for (Object* o : scene.AllObjects())
        for (size_t i = 0; i < o->components_.size(); ++i)
            DestroyComponentHooks(*o->components_[i]);
    scene.roots_.clear();
    scene.owned_.clear();
}

void Engine::DontDestroyOnLoad(Object& object) {
    // A child cannot survive without its parents, so the topmost ancestor moves with everything
    // below it.
    Object& root = object.transform().Parent() ? *[&] {
        Transform* t = &object.transform();
        while (t->Parent()) t = t->Parent();
        return &t->gameObject();
    }() : object;
    if (&root.scene() == persistent_.get()) return;
    std::vector<Object*> subtree;
    CollectSubtree(root, subtree);
    Scene& from = root.scene();
    from.RemoveRoot(root);
    // Ownership passes object by object, while the links between parents and children inside the
    // subtree stay untouched.
    for (Object* o : subtree)
        persistent_->Adopt(from.Release(*o));
    persistent_->AddRoot(root);
    // Marked while its scene is still being built, it starts life in the surviving scene now.
    RefreshActivity(root);
}

// ---- lifecycle ----------------------------------------------------------------

void Engine::RefreshActivity(Object& object) {
    Transform* parent = object.transform().Parent();
    RefreshSubtree(object, parent ? parent->gameObject().ActiveInHierarchy() : true);
}

void Engine::RefreshSubtree(Object& o, bool parentActive) {
    // Four conditions must hold together: the object's own switch, an active parent, a loaded
    // scene and no destroy request. A refresh after Destroy therefore turns the object off before
    // the end of the frame.
    bool now = o.activeSelf_ && parentActive && o.scene_->loaded_ && !o.destroyRequested_;
    // An unchanged object ends the descent, as its children's state depends on it only through
    // this flag.
    if (now == o.activeInHierarchy_) return;
    o.activeInHierarchy_ = now;
    for (size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (now)
            ActivateComponent(c);
        else
            DeactivateComponent(c);
        if (o.activeInHierarchy_ != now) return; // a hook changed it again and handled the rest
    }
    auto children = o.transform().Children();
    for (Transform* child : children)
        RefreshSubtree(child->gameObject(), o.activeInHierarchy_);
}

void Engine::ActivateComponent(Component& c) {
    if (c.destroyed_) return;
    if (!c.created_) {
        // Set before the hook, so that a refresh from within OnCreate cannot create the component
        // twice.
        c.created_ = true;
        Register(c);
        c.OnCreate();
        // OnCreate may have destroyed the component or switched its object off; OnEnable must not
        // follow then.
        if (c.destroyed_ || !c.object_->activeInHierarchy_) return;
    }
    if (c.enabled_ && !c.enableHookActive_) {
        c.enableHookActive_ = true;
        c.OnEnable();
    }
    // Asked again because OnEnable may have disabled the component.
    if (c.enabled_) QueueStart(c);
}

void Engine::DeactivateComponent(Component& c) {
    if (c.enableHookActive_) {
        c.enableHookActive_ = false;
        c.OnDisable();
    }
    // Deactivation stops routines, whereas ComponentEnabledChanged does not: a component that is
    // merely disabled keeps its routines.
    routines_.StopAll(c);
}

void Engine::ComponentEnabledChanged(Component& c) {
    // Before creation or on an inactive object only the flag matters; ActivateComponent reads it
    // later and calls the hooks then.
    if (!c.created_ || c.destroyed_ || !c.object_->activeInHierarchy_) return;
    if (c.enabled_ && !c.enableHookActive_) {
        c.enableHookActive_ = true;
        c.OnEnable();
        QueueStart(c);
    } else if (!c.enabled_ && c.enableHookActive_) {
        c.enableHookActive_ = false;
        c.OnDisable();
    }
}

void Engine::QueueStart(Component& c) {
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.push_back(&c);
}

void Engine::RunPendingStarts() {
    // The queue is taken whole, so components enabled by a Start hook land in a new queue and
    // start next frame. Entries are handles, and one whose component is gone yields null.
    auto queue = std::move(startQueue_);
    startQueue_.clear();
    for (auto& h : queue) {
        Component* c = h.Get();
        if (!c || c->destroyed_) continue;
        // Cleared before the check below; otherwise a component skipped while disabled could never
        // be queued again.
        c->startQueued_ = false;
        if (c->started_ || !c->IsActiveAndEnabled()) continue; // queued again when enabled
        c->started_ = true;
        c->Start();
    }
}

void Engine::Register(Component& c) {
    c.registryIndex_ = static_cast<int>(registry_.size());
    registry_.push_back(&c);
}

void Engine::Unregister(Component& c) {
    // The slot is emptied rather than erased, so a loop running over the registry neither skips
    // nor repeats a neighbour. Step closes the gaps later.
    if (c.registryIndex_ >= 0) registry_[c.registryIndex_] = nullptr;
    c.registryIndex_ = -1;
}

template <class F> void Engine::ForEachStarted(F&& call) {
    // Walks by index because hooks may register components and make the vector reallocate.
    // Newcomers are reached but passed over, since started_ is still false.
    for (size_t i = 0; i < registry_.size(); ++i) {
        Component* c = registry_[i];
        if (c && c->started_ && c->enabled_ && c->object_->activeInHierarchy_) call(*c);
    }
}

// ---- the frame ------------------------------------------------------------------

void Engine::Step(float realDelta) {
    if (realDelta < 0) realDelta = 0;
    input_.BeginFrame();
    time_.frameCount++;
    time_.unscaledDeltaTime = realDelta;
    // The cap applies to real time before scaling, while unscaledDeltaTime and realTime keep the
    // full delta.
    time_.deltaTime = std::min(realDelta, TimeState::MaxDelta) * time_.timeScale;
    // Game time may not outrun the fixed steps allowed per frame: with 3 steps of 0.02 s, a delta
    // of 0.1 s becomes 0.06 s. Zero or less means no limit.
    if (time_.maxFixedSteps > 0)
        time_.deltaTime = std::min(time_.deltaTime,
                                   static_cast<float>(time_.maxFixedSteps) * time_.fixedDeltaTime);
    time_.time += time_.deltaTime;
    time_.realTime += realDelta;

    RunPendingStarts();
    sceneStarted_ = true;
    RunFixedSteps();
    ForEachStarted([](Component& c) { c.Update(); });
    routines_.RunDue();
    for (auto& m : moduleOrder_)
        m->AfterRoutines(time_.deltaTime);
    ForEachStarted([](Component& c) { c.LateUpdate(); });
    for (auto& m : moduleOrder_)
        m->EndOfFrame();
    RunDeferredDestroys();

    // No registry loop is running now, so gaps can close. With A, empty, B, the last moves from
    // index 2 to 1, and its stored index must follow or Unregister would clear the wrong slot.
    std::erase(registry_, nullptr);
    for (size_t i = 0; i < registry_.size(); ++i)
        registry_[i]->registryIndex_ = static_cast<int>(i);

    if (pendingLoad_) {
        SceneKey key = *pendingLoad_;
        // Cleared before loading, so a LoadScene call made by the new scene's build or hooks is
        // kept for the next frame.
        pendingLoad_.reset();
        PerformSceneLoad(key);
    }
}

// Fixed time catches up with game time in whole steps: from 0 to 0.05 s at 0.02 s a step, two
// steps run and 0.01 s waits for a later frame.
void Engine::RunFixedSteps() {
    // Small tolerance so that 50 steps of 0.02 s fit exactly into one second;
    // a frame held to its most steps leaves what rounding adds to the next one.
    for (int steps = 0; time_.fixedTime + time_.fixedDeltaTime <= time_.time + 1e-7 &&
                        (time_.maxFixedSteps <= 0 || steps < time_.maxFixedSteps);
         ++steps) {
        time_.fixedTime += time_.fixedDeltaTime;
        time_.inFixedStep = true;
        ForEachStarted([](Component& c) { c.FixedUpdate(); });
        for (auto& m : moduleOrder_)
            m->FixedStep(time_.fixedDeltaTime);
        time_.inFixedStep = false;
    }
}

void Engine::StepFrames(int frames, float realDelta) {
    for (int i = 0; i < frames; ++i)
        Step(realDelta);
}

void Engine::StepSeconds(double seconds, float realDelta) {
    // The tolerance absorbs rounding, so that one second at 0.02 s does not run a 51st step. The
    // delta must be above zero, or the end is never reached.
    double end = time_.realTime + seconds - 1e-9;
    while (time_.realTime < end)
        Step(realDelta);
}

void Engine::SetApplicationPaused(bool paused) {
    // Works on a copy, as hooks may register components. Disabled and inactive components are told
    // too, provided they were once created.
    auto all = registry_;
    for (Component* c : all)
        if (c && !c->destroyed_) c->OnApplicationPause(paused);
}

void Engine::Quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    auto all = registry_;
    for (Component* c : all)
        if (c && !c->destroyed_) c->OnApplicationQuit();
}

// ---- destroying -------------------------------------------------------------------

void Engine::Destroy(Object* o) {
    if (!o || o->destroyRequested_) return;
    // The object lives on until the end of the frame; the flag makes repeated requests harmless.
    o->destroyRequested_ = true;
    destroyObjects_.push_back(o);
}

void Engine::Destroy(Component* c) {
    if (!c || c->destroyRequested_) return;
    c->destroyRequested_ = true;
    destroyComponents_.push_back(c);
}

void Engine::RunDeferredDestroys() {
    // Destroy hooks may destroy more; keep going until nothing is left.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        // Lone components go before objects. The lists are taken whole, so requests made by hooks
        // wait for the next round, and an entry already freed arrives as null.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& h : components)
            DestroyNow(h.Get());
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& h : objects)
            DestroyNow(h.Get());
    }
}

// OnDisable comes before OnDestroy, and a component that was never created gets neither. Routines
// are cleared once more afterwards because OnDestroy may have started some.
void Engine::DestroyComponentHooks(Component& c) {
    if (c.destroyed_) return;
    DeactivateComponent(c);
    c.destroyed_ = true;
    c.MarkDestroyed(); // from here on no event calls it, its own destroy hook included
    if (c.created_) c.OnDestroy();
    routines_.StopAll(c);
    routines_.CancelAll(c);
    Unregister(c);
}

void Engine::DestroyNow(Component* c) {
    if (!c || c->destroyed_) return;
    DestroyComponentHooks(*c);
    auto& list = c->object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void Engine::DestroyNow(Object* o) {
    if (!o) return;
    // Also set when called directly, so no refresh from a hook can switch the object on again.
    o->destroyRequested_ = true;
    std::vector<Object*> subtree;
    CollectSubtree(*o, subtree);
    RefreshSubtree(*o, false); // disable hooks, routines stopped
    for (Object* x : subtree)
        for (size_t i = 0; i < x->components_.size(); ++i)
            DestroyComponentHooks(*x->components_[i]);
    Scene& scene = o->scene();
    if (o->transform().Parent()) o->transform().DetachFromParent();
    std::vector<std::unique_ptr<Object>> owned;
    for (Object* x : subtree)
        owned.push_back(scene.Release(*x));
    // Children before parents, so that no child outlives the transform it points at.
    while (!owned.empty())
        owned.pop_back();
}

// ---- copies ------------------------------------------------------------------------

Object* Engine::CloneTree(const Object& src, Transform* parent, Scene& scene, CloneMap& map,
                          std::vector<Component*>& copies) {
    Object* dst = scene.CreateObject(src.name, parent);
    dst->tag = src.tag;
    dst->layer = src.layer;
    dst->activeSelf_ = parent ? src.activeSelf_ : false; // the root is switched on at the end
    if (!parent) dst->activeInHierarchy_ = false;        // so that switching it on runs the hooks
    Transform& t = dst->transform();
    t.SetLocalPosition(src.transform().LocalPosition());
    t.SetLocalRotation(src.transform().LocalRotation());
    t.SetLocalScale(src.transform().LocalScale());
    map.Add(&src, dst);
    map.Add(&src.transform(), &t);
    for (auto& c : src.components_) {
        if (c->destroyed_) continue;
        auto copy = c->Clone();
        // A component without a copy is left out with a log line; the rest of the tree is still
        // copied.
        if (!copy) {
            Log::Error("component of '" + src.name + "' cannot be copied");
            continue;
        }
        map.Add(c.get(), copy.get());
        copies.push_back(copy.get());
        copy->object_ = dst;
        dst->components_.push_back(std::move(copy));
    }
    for (Transform* child : src.transform().Children())
        CloneTree(child->gameObject(), &t, scene, map, copies);
    return dst;
}

Object* Engine::Instantiate(const Object& original, Transform* parent) {
    Scene& scene = parent ? parent->gameObject().scene() : ActiveScene();
    CloneMap map;
    std::vector<Component*> copies;
    // Copied without the parent even if one is given, so the root stays inactive and no hook runs
    // until the references are remapped.
    Object* root = CloneTree(original, nullptr, scene, map, copies);
    // Waits for the complete map, since a component may refer to a part copied after it.
    for (Component* c : copies)
        c->OnCloned(map);
    if (parent) root->transform().SetParent(parent, false);
    root->SetActive(original.activeSelf_);
    return root;
}

Object* Engine::Instantiate(const Object& original, const Vector3& position,
                            const Quaternion& rotation, Transform* parent) {
    Object* o = Instantiate(original, parent);
    // Applied after the copy was switched on, so OnCreate and OnEnable of an active copy still see
    // the pose taken from the original.
    o->transform().SetPositionAndRotation(position, rotation);
    return o;
}

// ---- finding -------------------------------------------------------------------------

void Engine::ForEachLoadedObject(const std::function<void(Object&)>& visit) const {
    // The active scene is visited first, so Find and FindWithTag prefer its objects to surviving
    // ones.
    if (active_)
        for (Object* o : active_->AllObjects())
            visit(*o);
    for (Object* o : persistent_->AllObjects())
        visit(*o);
}

Object* Engine::FindWithTag(std::string_view tag) const {
    auto all = FindAllWithTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<Object*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<Object*> found;
    ForEachLoadedObject([&](Object& o) {
        if (o.ActiveInHierarchy() && o.tag == tag) found.push_back(&o);
    });
    return found;
}

Object* Engine::Find(std::string_view name) const {
    Object* found = nullptr;
    ForEachLoadedObject([&](Object& o) {
        // Inactive objects are never found. The visit cannot stop early, so the first match is
        // kept by testing found.
        if (!found && o.ActiveInHierarchy() && o.name == name) found = &o;
    });
    return found;
}

Object* CreateObject(std::string name, Transform* parent) {
    Scene& scene = parent ? parent->gameObject().scene() : Engine::Current().ActiveScene();
    return scene.CreateObject(std::move(name), parent);
}

} // namespace engine
