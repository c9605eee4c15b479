/*
 * Checks a settings row that ties a slider to a name text and a value text. A value travels from
 * the slider's change event through ValueChange to the text and, once Init has supplied one, to
 * the caller's callback.
 */
#include "template/devtools/SliderBinder.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/EngineTestSupport.h"

#include <gtest/gtest.h>

// Short integer parts are padded with a zero and longer ones are kept, so 7.9 gives 07.90 and 150
// stays 150.00. The initial format has one decimal and no padding.
TEST(SliderBinder, ValueTextsUseTwoIntegerDigitsAndTwoDecimals) {
    const struct {
        float value;
        const char* text;
    } cases[] = {{5, "05.00"}, {1.2f, "01.20"}, {0.25f, "00.25"}, {150, "150.00"}, {7.9f, "07.90"}};
    for (const auto& c : cases)
        EXPECT_EQ(SliderBinder::FormatValue(c.value), c.text) << c.value;
    EXPECT_EQ(SliderBinder::FormatInitValue(2.5f), "2.5");
    EXPECT_EQ(SliderBinder::FormatInitValue(12.34f), "12.3");
}

struct BinderRow {
    engine::Engine e;
    SliderBinder* binder;
    engine::Slider* slider;
    std::vector<float> changes;

    BinderRow() {
        auto* row = engine::CreateObject("Row");
        binder = row->AddComponent<SliderBinder>();
        binder->nameText =
            engine::CreateObject("Name", &row->transform())->AddComponent<engine::Text>();
        binder->valueText =
            engine::CreateObject("Value", &row->transform())->AddComponent<engine::Text>();
        slider = engine::CreateObject("Slider", &row->transform())->AddComponent<engine::Slider>();
        // Set before subscribing, so this change cannot reach the binder, and wide enough to hold
        // the 42 used below.
        slider->SetMaxValue(100);
        // The handler captures this, so a BinderRow must stay where it was built; a copy would
        // still point at the old row.
        slider->onValueChanged.Subscribe([this](float v) { binder->ValueChange(v); });
    }
};

TEST(SliderBinder, InitFindsTheSliderSetsItsRangeAndCallsBackOnEveryChange) {
    BinderRow r;
    r.binder->Init("Speed", 2.5f, {1, 3}, [&](float v) { r.changes.push_back(v); });
    EXPECT_EQ(r.binder->slider.Get(), r.slider);
    EXPECT_EQ(r.binder->nameText->text, "Speed");
    EXPECT_FLOAT_EQ(r.slider->MinValue(), 1);
    EXPECT_FLOAT_EQ(r.slider->MaxValue(), 3);
    EXPECT_FLOAT_EQ(r.slider->Value(), 2.5f);
    // The slider's change handler ran and showed the value its own way.
    EXPECT_EQ(r.binder->valueText->text, "02.50");
    // Calling back() on an empty vector is undefined, so the case stops here if Init never
    // reported the value.
    ASSERT_FALSE(r.changes.empty());
    EXPECT_EQ(r.changes.back(), 2.5f);

    r.slider->SetValue(1.5f); // a finger
    EXPECT_EQ(r.binder->valueText->text, "01.50");
    EXPECT_EQ(r.changes.back(), 1.5f);
}

TEST(SliderBinder, UpdateGivenValueRaisesTheSlidersEventOnlyWhenTheValueChanges) {
    BinderRow r;
    int events = 0;
    r.slider->onValueChanged.Subscribe([&](float) { ++events; });
    r.binder->UpdateGivenValue(42);
    EXPECT_FLOAT_EQ(r.slider->Value(), 42);
    EXPECT_EQ(r.binder->valueText->text, "42.00");
    EXPECT_EQ(events, 1);
    // The slider already holds 42, so the counter stays at 1.
    r.binder->UpdateGivenValue(42);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(r.changes.empty()); // no callback without Init
}
