/*
 * Runs one upgrade button from restore to purchase. Creation reads level and price from the
 * preference store, Start passes the level on to the manager that acts on it, and Update polls the
 * balance to set the button's look. A click pays, raises and stores the level, prices the next
 * one, tells the manager and redraws the labels. Speed differs from the other types: its top and
 * its shown values come from UpgradeManager's ladder index, which can part from currentIndex
 * because ResetOnCurrencyChangeOnce restarts the ladder and leaves the level alone.
 */
#include "cashier/economy/UpgradeItem.h"

#include "cashier/economy/ConvertText.h"
#include "cashier/economy/Label.h"
#include "cashier/economy/PointsManager.h"
#include "cashier/economy/UpgradeManager.h"
#include "cashier/gameplay/MoneyManager.h"
#include "cashier/gameplay/SoundManager.h"
#include "engine/core/Log.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Preferences.h"
#include "template/save_load/GlobalVariables.h"
#include "template/save_load/SaveLoadController.h"

#include <algorithm>

namespace {
engine::Preferences& Prefs() {
    return engine::Preferences::Shared();
}
float Balance() {
    PointsManager* pm = PointsManager::instance.Get();
    return pm ? pm->GetCurrentPoints() : 0.0f;
}
} // namespace

std::string UpgradeItem::TypeName() const {
    switch (itemType) {
    case ItemType::Speed:
        return "Speed";
    case ItemType::Amount:
        return "Amount";
    case ItemType::Points:
        return "Points";
    }
    return "";
}

void UpgradeItem::OnCreate() {
    image = GetComponent<engine::Image>();
    button = GetComponent<engine::Button>();
    if (engine::Button* b = button.Get()) b->onClick.Subscribe(this, &UpgradeItem::OnButtonClick);
    currentIndex = StoredIndex();
    InitPrice();
}

void UpgradeItem::OnDestroy() {
    if (engine::Button* b = button.Get()) b->onClick.Unsubscribe(this, &UpgradeItem::OnButtonClick);
}

// A stored level past the top of Amount or Points (a store written by a fault
// or by hand) is read as the top, and stored so, since beyond it there are no
// money values and no income interval.
int UpgradeItem::StoredIndex() const {
    const std::string key = TypeName() + "index";
    const int stored = Prefs().GetInt(key, 0);
    if (stored < 0) { // the store may hold anything
        engine::Log::Error(key + " " + std::to_string(stored) +
                           " is below the first level; read as 0");
        Prefs().SetInt(key, 0);
        return 0;
    }
    // Speed is exempt from the cap because maxIndex does not bound it: UpgradeManager's ladder
    // decides its top.
    if (itemType == ItemType::Speed || stored <= maxIndex) return stored;
    engine::Log::Error(key + " " + std::to_string(stored) + " is past the top level " +
                       std::to_string(maxIndex) + "; read as " + std::to_string(maxIndex));
    Prefs().SetInt(key, maxIndex);
    return maxIndex;
}

void UpgradeItem::InitPrice() {
    // The base price applies just when no price is stored. A stored price is not worked out again
    // from the level, so edited multipliers leave it alone until the next purchase.
    lastPrice = currentPrice = Prefs().GetFloat(TypeName() + "price", CurrentPricing().basePrice);
}

// The restored level has to reach its manager before SetUI: the speed labels read UpgradeManager's
// index, which InitIndex loads.
void UpgradeItem::Start() {
    switch (itemType) {
    case ItemType::Amount:
        if (auto* mm = MoneyManager::instance.Get()) mm->InitMoneyIndex(currentIndex);
        break;
    case ItemType::Speed:
        if (auto* um = UpgradeManager::instance.Get()) um->InitIndex();
        break;
    case ItemType::Points:
        if (auto* pm = PointsManager::instance.Get()) pm->SetPointAddition(currentIndex, maxIndex);
        break;
    }
    SetUI();
}

void UpgradeItem::OnButtonClick() {
    // The button turns itself off at the top only on its next frame: taps that
    // arrive together (two fingers lifted in one frame) must not buy past it.
    if (IsMaxReached()) return;
    // An exact balance is enough: 100 points buy at a price of 100. The test is repeated here
    // although UpdateAffordability disables the button, since an earlier tap in the same frame may
    // have spent the points.
    if (Balance() < currentPrice) return;
    if (auto* pm = PointsManager::instance.Get()) pm->DeductPoints(currentPrice);
    if (auto* sm = SoundManager::instance.Get()) sm->PlayPurchase();
    // The level rises first because SetNextPrice picks its multiplier by the new level. ApplyLevel
    // then has to precede SetUI, or the speed labels would show the ladder before its advance.
    currentIndex += 1;
    Prefs().SetInt(TypeName() + "index", currentIndex);
    SetNextPrice();
    ApplyLevel();
    SetUI();
    if (auto* save = SaveLoadController::Instance.Get()) save->SaveGameData();
}

void UpgradeItem::ApplyLevel() {
    switch (itemType) {
    case ItemType::Amount:
        if (auto* mm = MoneyManager::instance.Get()) mm->SetMoneyIndex(currentIndex);
        break;
    case ItemType::Speed:
        if (auto* um = UpgradeManager::instance.Get()) um->OnIndexChange();
        break;
    case ItemType::Points:
        if (auto* pm = PointsManager::instance.Get()) pm->SetPointAddition(currentIndex, maxIndex);
        break;
    }
}

// Multiplies the last price by the factor for the level just reached, so prices compound. With
// secondStart 5 and thirdStart 10, levels 1 to 4 use m1, 5 to 9 use m2 and 10 upward m3; from a
// base price of 100 with m1 at 1.5 the prices run 100, 150, 225.
void UpgradeItem::SetNextPrice() {
    const Pricing p = CurrentPricing();
    const int i = currentIndex;
    // The third multiplier wins from its start on, even when it starts before the second.
    const float multiplier = i >= p.thirdStart ? p.m3 : (i < p.secondStart ? p.m1 : p.m2);
    currentPrice = multiplier * lastPrice;
    lastPrice = currentPrice;
    Prefs().SetFloat(TypeName() + "price", lastPrice);
}

void UpgradeItem::SetUI() {
    SetPriceText();
    SetLevel(currentIndex);
    SetInfoIndex(currentIndex);
}

void UpgradeItem::SetPriceText() {
    if (!IsMaxReached()) Label::Set(priceText.textMesh, ::ConvertText(currentPrice));
}

void UpgradeItem::SetLevel(int index) {
    Label::Set(lvlText, "LVL " + std::to_string(index + 1));
}

// The index selects the money and points values, while the choice of "MAX" rests on currentIndex
// or, for speed, on the stored ladder index. Points at index 3 show "4" now and "5" next.
void UpgradeItem::SetInfoIndex(int index) {
    auto* mm = MoneyManager::instance.Get();
    auto* um = UpgradeManager::instance.Get();
    auto moneyText = [&](int i) {
        return engine::Culture::Fixed(mm ? mm->GetMoneyVal(i) : 0.0f, 2);
    };
    if (IsMaxReached()) {
        Label::Set(currentValText, "MAX");
    } else {
        switch (itemType) {
        case ItemType::Amount:
            Label::Set(currentValText, moneyText(index));
            break;
        case ItemType::Speed:
            Label::Set(currentValText, std::to_string(um ? um->GetVal() : 0));
            break;
        case ItemType::Points:
            Label::Set(currentValText, std::to_string(index + 1));
            break;
        }
    }
    // Tested apart from the current value because one level below the top that value is still a
    // number while the next is "MAX": with maxIndex 10 this is level index 9.
    if (IsNextMax()) {
        Label::Set(nextValText, "MAX");
    } else {
        switch (itemType) {
        case ItemType::Amount:
            Label::Set(nextValText, moneyText(index + 1));
            break;
        case ItemType::Speed:
            Label::Set(nextValText, std::to_string(um ? um->GetNextVal() : 0));
            break;
        case ItemType::Points:
            Label::Set(nextValText, std::to_string(index + 2));
            break;
        }
    }
}

bool UpgradeItem::IsMaxReached() const {
    if (itemType == ItemType::Speed) {
        auto* um = UpgradeManager::instance.Get();
        return um && um->IsMaxReached();
    }
    return currentIndex >= maxIndex;
}

bool UpgradeItem::IsNextMax() const {
    if (itemType == ItemType::Speed) {
        auto* um = UpgradeManager::instance.Get();
        return um && um->IsNextMax();
    }
    return currentIndex + 1 >= maxIndex;
}

// Serves UpgradeManager::ResetOnCurrencyChangeOnce: the two value labels get fixed texts, while
// level and price stay as they are.
void UpgradeItem::ResetInfoIndex() {
    Label::Set(currentValText, "1");
    Label::Set(nextValText, "2");
}

// Base price and level 0 go to the store as well as to the fields; otherwise the next start would
// restore the old ones.
void UpgradeItem::ResetGame() {
    lastPrice = currentPrice = CurrentPricing().basePrice;
    Prefs().SetFloat(TypeName() + "price", lastPrice);
    Prefs().SetInt(TypeName() + "index", 0);
    currentIndex = 0;
    Label::Set(priceText.textMesh, ::ConvertText(currentPrice));
    SetUI();
    switch (itemType) {
    case ItemType::Amount:
        if (auto* mm = MoneyManager::instance.Get()) mm->SetMoneyIndex(0);
        break;
    case ItemType::Speed:
        if (auto* um = UpgradeManager::instance.Get()) um->Reset();
        break;
    case ItemType::Points:
        if (auto* pm = PointsManager::instance.Get()) pm->SetPointAddition(0, maxIndex);
        break;
    }
}

std::string UpgradeItem::ConvertText(float val) {
    return ::ConvertText(val);
}

// Polled from Update because the balance also changes outside this item, through PointsManager's
// ticks. At the top it returns before the sprite is chosen, so the picture stays as it was last
// set.
void UpgradeItem::UpdateAffordability() {
    if (IsMaxReached()) {
        SetInteractable(false);
        Label::SetVisible(priceText.textMesh, false);
        if (auto* m = max.Get()) m->SetActive(true);
        return;
    }
    Label::SetVisible(priceText.textMesh, true);
    if (auto* m = max.Get()) m->SetActive(false);
    const bool affordable = Balance() >= currentPrice;
    SetInteractable(affordable);
    enabledSprite_ = affordable;
    if (engine::Image* i = image.Get()) i->sprite = affordable ? enabledSprite : disabledSprite;
    Label::SetColor(priceText.textMesh,
                    affordable ? priceText.enabledColor : priceText.disabledColor);
}

void UpgradeItem::SetInteractable(bool on) {
    interactable_ = on;
    if (engine::Button* b = button.Get()) b->interactable = on;
}

// ItemData's default values stand in while the save record or its item data is absent.
UpgradeItem::Pricing UpgradeItem::CurrentPricing() const {
    static const ItemData defaults;
    const ItemData& d = GlobalVariables::GameData && GlobalVariables::GameData->itemData
                            ? *GlobalVariables::GameData->itemData
                            : defaults;
    switch (itemType) {
    case ItemType::Speed:
        // Pricing is filled by position, so the order here must match its fields. The data's
        // unnumbered multiplier is m1; those ending in 1 and 2 become m2 and m3.
        return {d.speedBasePrice,        d.speedPriceMultiplier, d.speedPriceMultiplier1,
                d.speedPriceMultiplier2, d.secondSpeedStart,     d.thirdSpeedStart};
    case ItemType::Amount:
        return {d.amountBasePrice,        d.amountPriceMultiplier, d.amountPriceMultiplier1,
                d.amountPriceMultiplier2, d.secondAmountStart,     d.thirdAmountStart};
    case ItemType::Points:
        break;
    }
    return {d.pointsBasePrice,        d.pointsPriceMultiplier, d.pointsPriceMultiplier1,
            d.pointsPriceMultiplier2, d.secondPointsStart,     d.thirdPointsStart};
}
