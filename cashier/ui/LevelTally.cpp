/*
 * Works out a level's gain as the difference between two balances, one taken on entering play and
 * one at the win. The price is read from the money manager only at the win.
 */
#include "cashier/ui/LevelTally.h"

#include "cashier/economy/ConvertText.h"
#include "cashier/economy/Label.h"
#include "cashier/economy/PointsManager.h"
#include "cashier/gameplay/MoneyManager.h"
#include "engine/platform/Culture.h"

#include <algorithm>
#include <fmt/format.h>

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
    // Never negative: 100 points at the start and 80 at the win count as 0 earned.
    earned_ = std::max(0.0f, Balance() - startPoints_);
    MoneyManager* money = MoneyManager::instance.Get();
    paid_ = money ? money->TargetMoney() : 0.0f;
    Label::Set(pointsText, fmt::format("+{}", ConvertText(earned_)));
    Label::Set(priceText, fmt::format("${}", engine::Culture::Fixed(paid_, 0)));
}
