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
    // Appended rather than joined with +, which GCC 12 takes for an overlapping copy.
    Label::Set(pointsText, std::string("+").append(ConvertText(earned_)));
    Label::Set(priceText, std::string("$").append(engine::Culture::Fixed(paid_, 0)));
}
