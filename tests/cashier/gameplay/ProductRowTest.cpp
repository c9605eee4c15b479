// The product row of one level on its own: models appearing one every 0.25 s,
// then a tap that begins on a product chooses it. What the tap ray hits is
// stood in for by screen columns: x from 100·i to 100·i + 50 is product i.
#include "cashier/gameplay/EndProdcut.h"
#include "cashier/gameplay/ProductHandler.h"
#include "cashier/gameplay/ProductItem.h"
#include "engine/core/Engine.h"
#include "template/utility/PointerPick.h"

#include <gtest/gtest.h>

namespace {

struct ProductRow : ::testing::Test {
    static constexpr float Frame = 1.0f / 64.0f; // quarter seconds are whole frames
    engine::Engine engine;
    ProductHandler* row = nullptr;
    std::vector<engine::Object*> models;

    ProductRow() {
        auto* level = engine::CreateObject("Level");
        row = level->AddComponent<ProductHandler>();
        for (int i = 0; i < 3; ++i) {
            auto* model = engine::CreateObject("Model" + std::to_string(i));
            model->SetActive(false);
            auto* item = engine::CreateObject("Product" + std::to_string(i), &level->transform())
                             ->AddComponent<ProductItem>();
            item->endProduct = model->AddComponent<EndProdcut>();
            row->products.push_back(item);
            models.push_back(model);
        }
        PointerPick::Override([this](engine::Vector2 at, uint32_t) -> engine::Object* {
            const int i = static_cast<int>(at.x) / 100;
            if (at.x < 0 || i >= 3 || static_cast<int>(at.x) % 100 >= 50) return nullptr;
            return &row->products[i]->gameObject();
        });
        engine.Step(Frame);
    }
    ~ProductRow() override { PointerPick::Override({}); }

    static engine::Vector2 On(int product) { return {100.0f * product + 25, 300}; }
    static constexpr engine::Vector2 Nothing{475, 300};
    int ModelsShown() const {
        int shown = 0;
        for (auto* m : models)
            shown += m->ActiveSelf();
        return shown;
    }
    void Down(int finger, engine::Vector2 at) {
        engine.GetInput().FeedFingerDown(finger, at);
        engine.Step(Frame);
    }
    void Up(int finger, engine::Vector2 at) {
        engine.GetInput().FeedFingerUp(finger, at);
        engine.Step(Frame);
    }
};

TEST_F(ProductRow, ModelsAppearAQuarterSecondApartAndTapsCountFromThreeQuarters) {
    row->EnableProducts();
    struct Step {
        int frames; // since EnableProducts
        int shown;
        bool selectable;
    } steps[] = {{0, 1, false},  {15, 1, false}, {16, 2, false}, {31, 2, false},
                 {32, 3, false}, {47, 3, false}, {48, 3, true}};
    int at = 0;
    for (const Step& s : steps) {
        engine.StepFrames(s.frames - at, Frame);
        at = s.frames;
        EXPECT_EQ(ModelsShown(), s.shown) << s.frames;
        EXPECT_EQ(row->CanSelect(), s.selectable) << s.frames;
    }
}

TEST_F(ProductRow, ATapWhileShowingIsIgnoredAndALaterOneChooses) {
    row->EnableProducts();
    engine.StepFrames(20, Frame);
    Down(0, On(1));
    Up(0, On(1));
    engine.StepFrames(40, Frame);
    ASSERT_TRUE(row->CanSelect()) << "the early tap left nothing behind";
    EXPECT_EQ(row->CurrentProduct(), nullptr);
    Down(0, On(1));
    EXPECT_FALSE(row->CanSelect());
    EXPECT_EQ(row->CurrentProduct(), row->products[1].Get());
}

TEST_F(ProductRow, AFingerAlreadyDownWhenTheRowOpensDoesNotChoose) {
    row->EnableProducts();
    Down(0, On(0));
    engine.StepFrames(64, Frame); // held on a product past 0.75 s
    EXPECT_TRUE(row->CanSelect());
    Up(0, On(0));
    Down(0, On(2));
    EXPECT_EQ(row->CurrentProduct(), row->products[2].Get());
}

TEST_F(ProductRow, OnlyTheFirstTouchInTheListIsTested) {
    row->EnableProducts();
    engine.StepFrames(48, Frame);
    // The first finger held on nothing, a second one beginning on a product.
    Down(0, Nothing);
    Down(1, On(0));
    EXPECT_TRUE(row->CanSelect());
    Up(1, On(0));
    Up(0, Nothing);
    // Both begin in one frame: the first, on nothing, decides.
    engine.GetInput().FeedFingerDown(0, Nothing);
    engine.GetInput().FeedFingerDown(1, On(0));
    engine.Step(Frame);
    EXPECT_TRUE(row->CanSelect());
    EXPECT_EQ(row->CurrentProduct(), nullptr);
}

} // namespace
