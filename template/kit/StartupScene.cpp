/*
 * Registers a game's two scenes and builds the first of them, which holds the start-up services
 * and a splash canvas with the title and a loading bar. RegisterScenes gives the engine a builder
 * function for each scene. BuildStartupScene adds the services first and the splash after them,
 * and the splash ends by handing its bar image to the SplashScreen component.
 */
#include "template/kit/StartupScene.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "template/startup/SplashScreen.h"
#include "template/startup/StartupServices.h"

namespace kit {
namespace {

// A rectangle of the splash canvas, its centre at `anchor` of the screen.
engine::Object* SplashRect(engine::Object& canvas, const char* name, engine::Vector2 anchor,
                           engine::Vector2 size) {
    engine::Object* object = canvas.scene().CreateObject(name, &canvas.transform());
    auto& rect = engine::RectTransform::Of(*object);
    // With both anchors on one point, sizeDelta is the rectangle's whole size: the title is 1000
    // by 220 around the point at 0.5, 0.6.
    rect.anchorMin = rect.anchorMax = anchor;
    rect.sizeDelta = size;
    rect.SetAnchoredPosition({0, 0});
    return object;
}

engine::Image* SplashPanel(engine::Object& canvas, const char* name, engine::Vector2 anchor,
                           engine::Vector2 size, engine::Color color) {
    auto* image = SplashRect(canvas, name, anchor, size)->AddComponent<engine::Image>();
    image->color = color;
    return image;
}

// The game's name and a loading bar, over the whole screen, for the two
// seconds before the game scene opens.
void BuildSplash(engine::Scene& scene, const SplashLook& look) {
    engine::Object* canvas = scene.CreateObject("SplashCanvas");
    canvas->AddComponent<engine::Canvas>()->matchWidthOrHeight = 0.5f;
    engine::RectTransform::Of(*canvas);

    engine::Object* background = scene.CreateObject("Background", &canvas->transform());
    auto& fill = engine::RectTransform::Of(*background);
    // Anchors on opposite corners with a zero sizeDelta stretch the background to the canvas,
    // whatever its size.
    fill.anchorMin = {0, 0};
    fill.anchorMax = {1, 1};
    fill.sizeDelta = {0, 0};
    fill.SetAnchoredPosition({0, 0});
    background->AddComponent<engine::Image>()->color = look.background;

    auto* title =
        SplashRect(*canvas, "GameName", {0.5f, 0.6f}, {1000, 220})->AddComponent<engine::Text>();
    title->text = look.title;
    title->fontSize = look.titleSize;
    title->alignment = engine::TextAnchor::MiddleCenter;
    title->color = look.ink;
    title->raycastTarget = false;

    const engine::Vector2 barAt{0.5f, 0.35f}, barSize{640, 44};
    // The track is the ink colour at a quarter of its opacity, with the bar's own place and size,
    // so it marks the full length while the bar is still short.
    engine::Color track = look.ink;
    track.a = 0.25f;
    SplashPanel(*canvas, "LoadingBarBack", barAt, barSize, track);
    engine::Image* bar = SplashPanel(*canvas, "LoadingBar", barAt, barSize, look.bar);
    // The fill amount shows only on an image of the Filled type; it starts at 0, an empty bar.
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->SetFillAmount(0);
    canvas->AddComponent<SplashScreen>()->loadingBar = bar;
}

} // namespace

void BuildStartupScene(engine::Scene& scene, const SplashLook& look) {
    BuildStartupServices(scene);
    BuildSplash(scene, look);
}

void RegisterScenes(engine::Engine& engine, SplashLook look,
                    std::function<void(engine::Scene&)> buildGameScene) {
    // The look is copied into the function, so the scene can be built after the caller's own look
    // is gone.
    engine.RegisterScene({"Startup", kStartupSceneIndex,
                          [look](engine::Scene& scene) { BuildStartupScene(scene, look); }});
    engine.RegisterScene({kGameSceneName, kGameSceneIndex, std::move(buildGameScene)});
}

} // namespace kit
