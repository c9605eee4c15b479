#include "cashier/ui/UpgradeCardLook.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

void UpgradeCardLook::Start() {
    if (UpgradeItem* upgrade = item.Get())
        if (engine::Text* current = upgrade->currentValText.Get()) {
            auto& rect = engine::RectTransform::Of(current->gameObject());
            restAt_ = rect.AnchoredPosition();
            restSize_ = rect.sizeDelta;
            restAlignment_ = current->alignment;
        }
}

void UpgradeCardLook::LateUpdate() {
    UpgradeItem* upgrade = item.Get();
    if (!upgrade) return;
    top_ = upgrade->IsMaxReached();
    if (engine::Image* f = face.Get()) {
        f->color = top_ ? topColor : faceColor;
        // The item sets the sprite only while something can be bought; a card
        // that starts at the top must keep its round corners all the same.
        f->sprite = upgrade->enabledSprite;
        // A finished card is not a disabled one: with its button switched off
        // it is drawn in its own colour instead of the greyed tint.
        if (auto* b = f->gameObject().GetComponent<engine::Button>()) b->SetEnabled(!top_);
    }
    if (engine::Object* s = step.Get()) s->SetActive(!top_);
    // The "MAX" of the value row moves to the middle of the card, alone.
    if (engine::Text* current = upgrade->currentValText.Get()) {
        auto& rect = engine::RectTransform::Of(current->gameObject());
        rect.SetAnchoredPosition(top_ ? engine::Vector2(0, restAt_.y) : restAt_);
        rect.sizeDelta = top_ ? engine::Vector2(240, restSize_.y) : restSize_;
        current->alignment = top_ ? engine::TextAnchor::MiddleCenter : restAlignment_;
    }
}
