#pragma once
// One upgrade button (speed, amount or points): its level, its price ladder,
// the values it gives now and next, affordability, and the purchase.
// Levels and prices are kept in the preference store under the type's name
// followed by "index" and "price".
#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "template/save_load/GameResetItem.h"

#include <string>

class UpgradeItem : public GameResetItem {
public:
    enum class ItemType { Speed = 0, Amount = 1, Points = 2 };

    struct InteractableText {
        engine::Handle<engine::Text> textMesh;
        engine::Color enabledColor = engine::Color::White();
        engine::Color disabledColor{0.5f, 0.5f, 0.5f, 1.0f};
    };

    ItemType itemType = ItemType::Speed;
    int currentIndex = 0;
    int maxIndex = 0;
    float lastPrice = 0;
    float currentPrice = 0;
    engine::Handle<engine::Text> lvlText;
    InteractableText priceText;
    engine::Handle<engine::Object> max;
    engine::Handle<engine::Image> image; // on the button's own object; taken when created
    std::string enabledSprite;
    std::string disabledSprite;
    engine::Handle<engine::Text> currentValText;
    engine::Handle<engine::Text> nextValText;
    engine::Handle<engine::Button> button; // on the same object; taken when created

    void InitPrice();
    void OnButtonClick();
    void SetNextPrice();
    void SetUI();
    void SetPriceText();
    void SetLevel(int index);
    void SetInfoIndex(int index);
    bool IsMaxReached() const;
    bool IsNextMax() const;
    void ResetInfoIndex();
    int GetCurrentIndex() const { return currentIndex; }
    void ResetGame() override;
    static std::string ConvertText(float val);

    // What the button shows this frame: clickable, and the enabled picture.
    bool Interactable() const { return interactable_; }
    bool ShowsEnabledSprite() const { return enabledSprite_; }
    // "Speed", "Amount" or "Points": the stem of the preference keys.
    std::string TypeName() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override { UpdateAffordability(); }

private:
    int StoredIndex() const;
    struct Pricing {
        float basePrice, m1, m2, m3;
        int secondStart, thirdStart;
    };
    Pricing CurrentPricing() const;
    void UpdateAffordability();
    void SetInteractable(bool on);
    void ApplyLevel();

    bool interactable_ = false;
    bool enabledSprite_ = false;
};
