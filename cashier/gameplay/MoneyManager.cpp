/*
 * Adds up the dropped pieces against a price and reports the win. One index, moneyValIndex,
 * selects both a piece's value and its kind, and changing it passes the new kind to the spawner
 * through GameController. Init sets the price and clears the sum; after that each OnMoneyDrop adds
 * the current value, rewrites the label and bar, and calls OnWin once the sum reaches the price.
 */
#include "cashier/gameplay/MoneyManager.h"

#include "cashier/economy/Label.h"
#include "cashier/economy/UpgradeManager.h"
#include "cashier/gameplay/GameController.h"
#include "engine/core/Log.h"
#include "engine/platform/Culture.h"
#include "template/game_states/GameStateManager.h"

#include <cmath>
#include <string>

using Quorlan::GameStatesFactory::GameStates;

engine::Handle<MoneyManager> MoneyManager::instance;

void MoneyManager::OnEnable() {
    if (auto* panel = priceDescription.Get()) panel->SetActive(false);
}

void MoneyManager::InitMoneyIndex(int index) {
    moneyValIndex = index;
    if (auto* gc = GameController::instance.Get()) gc->InitSpawner(GetCurrencyType());
}

void MoneyManager::SetMoneyIndex(int index) {
    moneyValIndex = index;
    // This holds for each index in the note range, so moving from 18 to 19 calls the reset again;
    // nothing here limits it to the first time.
    if (GetCurrencyType() == MoneyType::dollar)
        if (auto* um = UpgradeManager::instance.Get()) um->ResetOnCurrencyChangeOnce();
    if (auto* gc = GameController::instance.Get()) gc->HandleSpawner(GetCurrencyType());
}

void MoneyManager::Init(int price) {
    targetMoney = static_cast<float>(price);
    moneySpent = 0;
    // Both amounts must be set by now, since the label and the bar are worked out from them.
    WriteProgress();
    isComplete = false;
    if (auto* panel = priceDescription.Get()) panel->SetActive(true);
}

void MoneyManager::OnMoneyDrop() {
    // Pieces that arrive after the win change neither the sum nor the count until Init opens a new
    // purchase.
    if (isComplete) return;
    ++piecesCounted;
    // The value is read at this moment, so a piece counts at the current index even if the index
    // changed after it was dropped.
    moneySpent += GetCurrentMoneyVal();
    WriteProgress();
    if (moneySpent >= targetMoney) OnWin();
}

// The ladder is scene data meant to cover every amount level; outside it a
// piece is worth 0, and the gap in the data is reported once.
float MoneyManager::GetMoneyVal(int index) const {
    if (index >= 0 && index < static_cast<int>(moneyVal.size())) return moneyVal[index];
    if (!reportedMissingValue) {
        reportedMissingValue = true;
        engine::Log::Error("MoneyManager: no money value for level " + std::to_string(index) +
                           " (the list has " + std::to_string(moneyVal.size()) + ")");
    }
    return 0.0f;
}

MoneyType MoneyManager::GetCurrencyType() const {
    const int i = moneyValIndex;
    // Each coin kind spans six levels: index 7 gives a medium coin, and 18 is the first level of
    // notes.
    if (i >= 0 && i <= 5) return MoneyType::smallCoin;
    if (i >= 6 && i <= 11) return MoneyType::mediumCoin;
    if (i >= 12 && i <= 17) return MoneyType::bigCoin;
    return MoneyType::dollar;
}

float MoneyManager::Remap(float value, float from1, float to1, float from2, float to2) {
    // Remap(5, 0, 20, 0, 1) gives 0.25. The result is not clamped, and equal from1 and to1 divide
    // by zero, which the caller must handle.
    return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

void MoneyManager::OnWin() {
    // Set before the state change, so a drop reported during these calls cannot win again.
    isComplete = true;
    if (auto* gsm = GameStateManager::Instance.Get()) gsm->ChangeState(GameStates::LEVEL_COMPLETE);
    if (auto* gc = GameController::instance.Get()) gc->OnGameCompleted();
}

void MoneyManager::OnFail() {
    if (auto* gsm = GameStateManager::Instance.Get()) gsm->ChangeState(GameStates::LEVEL_FAIL);
}

void MoneyManager::WriteProgress() {
    // Appended piece by piece: GCC 12 misreads "literal" + string as overlapping copies.
    std::string text = "$";
    // With 2.5 paid of 10 the label reads "$2.50/$10".
    text += engine::Culture::Fixed(moneySpent, 2);
    text += "/$";
    text += engine::Culture::Fixed(targetMoney, 0);
    Label::Set(cashSpentInfo, std::move(text));
    fillFraction = Remap(moneySpent, 0, targetMoney, 0, 1);
    // A price of 0 gives 0 / 0: the bar then shows full.
    if (engine::Image* bar = fillBar.Get())
        bar->SetFillAmount(std::isfinite(fillFraction) ? fillFraction : 1.0f);
}
