// The shipped game scene drawn offscreen: the counter, the products and the
// price panel must show where the camera sees them, in their own colours.
#include "support/CounterScene.h"

#include "cashier/gameplay/EndProdcut.h"
#include "cashier/gameplay/ProductItem.h"
#include "cashier/scenes/GameScenes.h"
#include "cashier/scenes/GameplayQueries.h"
#include "engine/backend/window/WindowApp.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "support/TempDataDir.h"

#include "cashier/content/GameplayContent.h"

#include <gtest/gtest.h>
#include <set>

namespace {

using windowtest::Rgb;

struct GameSceneShot {
    TempDataDir dataDir;
    engine::Engine engine;
    engine::WindowApp app{engine, {.width = 270, .height = 480, .offscreen = true}};
    std::vector<uint8_t> pixels;

    GameSceneShot() {
        scenes::RegisterGameScenes(engine);
        engine.LoadSceneNow(scenes::kStartupSceneIndex);
        for (int i = 0; i < 1200 && !scenes::ProductRowSelectable(); ++i)
            engine.Step(1.0f / 60);
    }
    void Draw() {
        app.RenderFrame();
        pixels = app.ReadPixels();
    }
    Rgb At(engine::Vector2 screen) const {
        int x = std::clamp(int(screen.x), 0, app.Width() - 1);
        int row = std::clamp(app.Height() - 1 - int(screen.y), 0, app.Height() - 1);
        size_t i = (size_t(row) * app.Width() + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    Rgb AtWorld(engine::Vector3 world) const {
        engine::Vector3 s = engine::Camera::Main()->WorldToScreenPoint(world);
        return At({s.x, s.y});
    }
};

// The material colour of the renderer on `object` or below it, as 0..255.
Rgb ColourOf(const engine::Color& c) {
    return {int(c.r * 255), int(c.g * 255), int(c.b * 255)};
}

// Same hue family: the strongest channel of the drawn pixel is the material's.
bool SameDominantChannel(Rgb drawn, Rgb material) {
    auto top = [](Rgb c) { return c.r >= c.g && c.r >= c.b ? 0 : (c.g >= c.b ? 1 : 2); };
    return top(drawn) == top(material);
}

} // namespace

TEST(GameSceneRender, MenuShowsTheCounterAndTheProductsWhereTheCameraSeesThem) {
    GameSceneShot shot;
    ASSERT_TRUE(scenes::ProductRowSelectable());
    ASSERT_NE(engine::Camera::Main(), nullptr);
    shot.Draw();

    // Not a blank or one-coloured picture.
    std::set<int> colours;
    for (size_t i = 0; i < shot.pixels.size(); i += 4 * 7)
        colours.insert(shot.pixels[i] << 16 | shot.pixels[i + 1] << 8 | shot.pixels[i + 2]);
    EXPECT_GT(colours.size(), 200u);

    // Each product's model shows in its own colour family at its projected centre.
    auto products = scenes::CurrentProducts();
    ASSERT_EQ(products.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        auto point = scenes::ProductScreenPoint(i);
        ASSERT_TRUE(point) << i;
        const engine::Object& model = products[i]->endProduct->gameObject();
        Rgb drawn = shot.AtWorld(model.transform().Position());
        // Models are painted in their product's main colour.
        EXPECT_TRUE(
            SameDominantChannel(drawn, ColourOf(scenes::Gameplay().levelProducts[0][i].color)))
            << "product " << i << " drawn " << drawn.r << "," << drawn.g << "," << drawn.b;
    }

    // The counter top in front of the products shows in the counter's wood colour.
    engine::Object* counter = shot.engine.Find("CounterCollider"); // of the active environment
    ASSERT_NE(counter, nullptr);
    Rgb wood = shot.AtWorld(counter->transform().Position() + engine::Vector3(0, 0.5f, -0.4f));
    EXPECT_TRUE(SameDominantChannel(wood, ColourOf(scenes::Gameplay().environments[0].counter)));
}

TEST(GameSceneRender, PayingShowsThePricePanelOnTopOfTheScene) {
    GameSceneShot shot;
    auto point = scenes::ProductScreenPoint(scenes::CheapestProduct());
    ASSERT_TRUE(point);
    shot.engine.GetInput().FeedPrimaryDown(*point);
    shot.engine.Step(1.0f / 60);
    shot.engine.GetInput().FeedPrimaryUp(*point);
    shot.engine.StepSeconds(1.5, 1.0f / 60);
    engine::Object* panel = shot.engine.Find("PriceDescription");
    ASSERT_NE(panel, nullptr) << "the price panel is shown while paying";
    shot.Draw();
    const engine::Rect rect = engine::RectTransform::Of(*panel).ScreenRect();
    // Inside the panel, away from its text, the panel's own dark backdrop
    // darkens whatever of the scene lies behind it.
    const engine::Vector2 corner{rect.x + 6, rect.y + rect.height - 6};
    Rgb withPanel = shot.At(corner);
    panel->SetActive(false);
    shot.Draw();
    Rgb behind = shot.At(corner);
    EXPECT_LT(withPanel.Sum(), behind.Sum())
        << "panel " << withPanel.Sum() << " scene " << behind.Sum();
}
