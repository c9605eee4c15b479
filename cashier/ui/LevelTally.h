#pragma once
// What this level earned, for the level-complete screen: the points that came
// in while it was paid for, and the price paid. Taken when the level starts
// being paid and when it is won, and written into the screen's labels then.
#include "engine/ui/Text.h"
#include "template/game_states/GameStateDependency.h"

class LevelTally : public Quorlan::GameStatesFactory::GameStateDependency {
public:
    engine::Handle<engine::Text> pointsText;
    engine::Handle<engine::Text> priceText;

    float PointsEarned() const { return earned_; }
    float PricePaid() const { return paid_; }

    void OnStateChangePlayingCallback() override;
    void OnStateChangeLevelCompleteCallback() override;

private:
    float startPoints_ = 0;
    float earned_ = 0;
    float paid_ = 0;
};
