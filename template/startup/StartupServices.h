#pragma once
// The services every game's start-up scene holds, in the order they must be
// ready: the remote configuration, the analytics facade (the first one
// survives scene loads and serves the game scene too), the permission request
// and the SDKs. A game adds its own splash after them.
namespace engine {
class Scene;
}

void BuildStartupServices(engine::Scene& scene);
