#pragma once
// A service that the engine steps at fixed points of the frame (physics,
// tweens, the sound recording). Modules are created on first use by
// Engine::GetModule.
namespace engine {

class Scene;

class EngineModule {
public:
    virtual ~EngineModule() = default;
    // After the fixed-update hooks of each fixed step.
    virtual void FixedStep(float /*step*/) {}
    // After the timed routines and delayed calls, before the after-update hooks.
    virtual void AfterRoutines(float /*deltaTime*/) {}
    // After the after-update hooks, before the deferred destroys: the last look
    // at the frame's scene and time. (Drawing is the back end's, after the frame.)
    virtual void EndOfFrame() {}
    // Before the objects of a scene are destroyed by a scene load.
    virtual void SceneUnloading(Scene&) {}
};

} // namespace engine
