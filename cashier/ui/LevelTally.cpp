#include "cashier/ui/LevelTally.h"

#include "cashier/economy/ConvertText.h"
#include "cashier/economy/Label.h"
#include "cashier/economy/PointsManager.h"
#include "cashier/gameplay/MoneyManager.h"
#include "engine/platform/Culture.h"

#include <algorithm>

namespace {
float Balance() {
    PointsManager* points = PointsManager::instance.Get();
    return points ? points->GetCurrentPoints() : 0.0f;
}
} // namespace

void LevelTally::OnStateChangePlayingCallback() {
    startPoints_ = Balance();
}

void LevelTally::OnStateChangeLevelCompleteCallback() {
    earned_ = std::max(0.0f, Balance() - startPoints_);
    MoneyManager* money = MoneyManager::instance.Get();
    paid_ = money ? money->TargetMoney() : 0.0f;
    Label::Set(pointsText, "+" + ConvertText(earned_));
    Label::Set(priceText, "$" + engine::Culture::Fixed(paid_, 0));
}
