#pragma once
// Developer keys that drive the state machine directly: A, B, C, D and Space.
#include "engine/core/Component.h"
#include "template/game_states/IGameStateFacade.h"

#include <memory>

class GameLogic : public engine::Component {
public:
    std::unique_ptr<Quorlan::GameStatesFactory::IGameStateFacade> GameStateFacade;

protected:
    void Start() override;
    void Update() override;
};
