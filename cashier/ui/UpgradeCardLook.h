#pragma once
// How an upgrade card looks at its top level. The item keeps writing its own
// texts ("MAX" in both value labels); this shows them as one finished card:
// a gold face that is not greyed out, the current value alone in the middle
// (no arrow, no second "MAX"), and the top badge where the price was. Below
// the top the card is left as the item draws it.
#include "cashier/economy/UpgradeItem.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UpgradeCardLook : public engine::Component {
public:
    engine::Handle<UpgradeItem> item;
    engine::Handle<engine::Image> face;  // the card itself
    engine::Handle<engine::Object> step; // the arrow and the next value
    engine::Color faceColor;             // below the top
    engine::Color topColor;

    bool ShowsTop() const { return top_; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    bool top_ = false;
    // The current value's place below the top.
    engine::Vector2 restAt_, restSize_;
    engine::TextAnchor restAlignment_ = engine::TextAnchor::MiddleCenter;
};
