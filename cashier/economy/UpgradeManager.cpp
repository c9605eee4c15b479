/*
 * Holds the speed upgrade's position on the ladder and turns it into GameController's spawn value.
 * InitIndex loads and clamps the position; later changes set the field, store it and apply it
 * together, because the top checks read the store while the shown values read the field.
 */
#include "cashier/economy/UpgradeManager.h"

#include "cashier/economy/UpgradeItem.h"
#include "cashier/gameplay/GameController.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

#include <algorithm>

engine::Handle<UpgradeManager> UpgradeManager::instance;

namespace {
constexpr const char* IndexKey = "noOfMoney";
constexpr const char* ChangedKey = "isAlreadyChanged";
engine::Preferences& Prefs() {
    return engine::Preferences::Shared();
}
} // namespace

void UpgradeManager::InitIndex() {
    index = Prefs().GetInt(IndexKey, 0);
    if (index < 0) { // the store may hold anything
        engine::Log::Error(std::string(IndexKey) + " " + std::to_string(index) +
                           " is below the first rung; read as 0");
        index = 0;
        StoreIndex(index);
    }
    // Past the top the ladder has no count: such a store is read, and stored, as the top.
    if (index > TopIndex) {
        engine::Log::Error(std::string(IndexKey) + " " + std::to_string(index) +
                           " is past the top of the ladder " + std::to_string(TopIndex) +
                           "; read as " + std::to_string(TopIndex));
        index = TopIndex;
        StoreIndex(index);
    }
    Apply(index);
}

// Has no top check of its own: the caller has to test IsMaxReached first, as
// UpgradeItem::OnButtonClick does.
void UpgradeManager::OnIndexChange() {
    index += 1;
    StoreIndex(index);
    Apply(index);
}

void UpgradeManager::ResetOnCurrencyChangeOnce() {
    // The stored flag makes later calls do nothing until Reset clears it, after which the ladder
    // can restart once more.
    if (Prefs().GetInt(ChangedKey, 0) != 0) return;
    Prefs().SetInt(ChangedKey, 1);
    index = 0;
    StoreIndex(0);
    Apply(0);
    if (UpgradeItem* item = upgradeItem.Get()) item->ResetInfoIndex();
}

void UpgradeManager::Reset() {
    Prefs().SetInt(ChangedKey, 0);
    index = 0;
    StoreIndex(0);
    Apply(0);
}

bool UpgradeManager::IsMaxReached() const {
    return Prefs().GetInt(IndexKey, 0) > 18;
}

// True one rung earlier than IsMaxReached: a stored 18 gives 19 > 18, so the next rung is the top,
// while 17 gives 18 and is not.
bool UpgradeManager::IsNextMax() const {
    return Prefs().GetInt(IndexKey, 0) + 1 > 18;
}

// The ladder is scene data meant to cover 0 … 19; outside it a count of 0, and
// the gap in the data is reported once.
int UpgradeManager::At(int k) const {
    // The bounds check also covers GetNextVal at the top, which asks for index 20.
    if (k >= 0 && k < static_cast<int>(noOfMoney.size())) return noOfMoney[k];
    if (!reportedMissingCount) {
        reportedMissingCount = true;
        engine::Log::Error("UpgradeManager: no money count for ladder index " + std::to_string(k) +
                           " (the ladder has " + std::to_string(noOfMoney.size()) + ")");
    }
    return 0;
}

void UpgradeManager::Apply(int k) const {
    if (GameController* gc = GameController::instance.Get()) gc->SetSpawnValue(At(k));
}

void UpgradeManager::StoreIndex(int k) {
    Prefs().SetInt(IndexKey, k);
}
