#pragma once
// Activates the environment a level asks for, sets its fog, and hands its
// spawner, table camera and hint hand to the level flow controller.
#include "cashier/gameplay/EnvirnomentType.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"

#include <vector>

class ProductHandler;

class EnvirnomentManager : public engine::Component {
public:
    struct Env {
        engine::Handle<engine::Object> env;
        EnvirnomentType envType = EnvirnomentType::Env1;
        bool enableFog = false;
        engine::Color fogColor = engine::Color::White();
        float fogStart = 0;
        float fogEnd = 300;
    };

    static engine::Handle<EnvirnomentManager> instance;

    std::vector<Env> envirnoments;

    void Init(EnvirnomentType type);
    void InitGameController(ProductHandler* productHandler);

    const Env& CurrentEnv() const { return currentEnv; }

protected:
    void OnCreate() override { instance = this; }

private:
    Env currentEnv;
};
