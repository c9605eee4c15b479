// The scene assembly of the tap game: which objects each scene has, in the
// order the template needs (the save record and the screens before the state
// machine; the record before the level manager), and what refers to what.
#include "examples/tiletap/TapScenes.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/DeveloperOverlay.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "examples/tiletap/TapBoard.h"
#include "examples/tiletap/TapHud.h"
#include "examples/tiletap/TapProgress.h"
#include "examples/tiletap/TileLooks.h"
#include "template/cameras/CameraFollow.h"
#include "template/devtools/GameLogic.h"
#include "template/devtools/TestLogic.h"
#include "template/devtools/TuningPanels.h"
#include "template/game_states/GameStateController.h"
#include "template/game_states/GameStateManager.h"
#include "template/game_states/InputManager.h"
#include "template/levels/LevelData.h"
#include "template/levels/LevelManager.h"
#include "template/levels/LogManager.h"
#include "template/levels/TileGrid.h"
#include "template/levels/Tiles.h"
#include "template/quality/QualitySettingsAndroid.h"
#include "template/quality/QualitySettingsGeneral.h"
#include "template/quality/QualitySettingsIos.h"
#include "template/startup/SplashScreen.h"
#include "template/startup/StartupServices.h"

namespace tiletap {
namespace {

using engine::Object;
using engine::Scene;
using Quorlan::GameStatesFactory::GameStateController;
using Quorlan::GameStatesFactory::GameStateDataScriptable;

void BuildStartup(Scene& scene) {
    BuildStartupServices(scene);
    TuningPanels ui(scene);
    Object* canvas = ui.Canvas("SplashCanvas");
    ui.Label(*canvas, "GameName", "Tile Tap", {0, 800}, {1000, 200}, 120);
    Object* bar = ui.Element(*canvas, "LoadingBar", {0, 1100}, {640, 40});
    auto* fill = bar->AddComponent<engine::Image>();
    fill->type = engine::Image::Type::Filled;
    fill->SetFillAmount(0);
    canvas->AddComponent<SplashScreen>()->loadingBar = fill;
}

// The state data asset outlives scenes, as project data does.
std::shared_ptr<GameStateDataScriptable> StateData() {
    static auto asset = std::make_shared<GameStateDataScriptable>();
    return asset;
}

void BuildStateMachine(Scene& scene) {
    Object* states = scene.CreateObject("GameStates");
    states->AddComponent<GameStateController>()->GameStateData = StateData();
    states->AddComponent<GameStateManager>();
    scene.CreateObject("InputManager")->AddComponent<InputManager>();
    scene.CreateObject("LogManager")->AddComponent<LogManager>();
}

// One level object per stored level, each holding its tile grid; the level
// manager shows the one for the level number. A level that cannot be read
// is logged and left empty, so the others still play.
LevelManager* BuildLevels(Scene& scene, const TapOptions& options) {
    Tiles* sample = BuildSampleTile();
    Object* root = scene.CreateObject("Levels");
    auto* manager = scene.CreateObject("LevelManager")->AddComponent<LevelManager>();
    manager->levelsTransform = &root->transform();
    manager->BuildType = options.development ? LevelManager::BuildTypes::DEVELOPMENT
                                             : LevelManager::BuildTypes::RELEASE;
    for (int n = 1; n <= options.levelCount; ++n) {
        Object* level = scene.CreateObject("Level " + std::to_string(n), &root->transform());
        level->SetActive(false);
        manager->levels.push_back(level);
        try {
            const LevelData data = LevelData::Load(LevelData::ResourcePath(std::to_string(n)));
            engine::Handle<Object> grid;
            TileGrid::Build(grid, *sample, data.HorizontalTileCount, data.VerticalTileCount,
                            &data.LevelCodeNames);
            grid->transform().SetParent(&level->transform());
        } catch (const std::exception& e) {
            engine::Log::Error(e.what());
        }
    }
    return manager;
}

// The free camera set-up without its pan: the camera holds an offset and
// angles from the board's centre.
CameraFollow* BuildCamera(Scene& scene) {
    Object* target = scene.CreateObject("BoardCentre");
    Object* cameraObject = scene.CreateObject("Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->AddComponent<engine::Camera>()->fieldOfView = 50;
    auto* follow = cameraObject->AddComponent<CameraFollow>();
    follow->Target = &target->transform();
    follow->PositionOffset = {0, 7.5f, -4.5f};
    follow->Angles = {58, 0, 0};
    follow->SetOffsetAndAngleFromEditor();
    return follow;
}

void BuildLightAndQuality(Scene& scene) {
    Object* lightObject = scene.CreateObject("DirectionalLight");
    lightObject->transform().SetLocalEulerAngles({50, -30, 0});
    auto* light = lightObject->AddComponent<engine::Light>();
    light->shadows = engine::LightShadows::Soft;
    Object* quality = scene.CreateObject("QualityManager");
    quality->SetActive(false); // its fields first, then it is created
    auto* manager = quality->AddComponent<QualitySettingsGeneral>();
    manager->directionalLight = light;
    auto& levels = engine::QualitySettings::Current();
    manager->VeryLowRenderPipelineAsset = levels.Level(0).pipeline;
    manager->LowRenderPipelineAsset = levels.Level(1).pipeline;
    manager->MediumRenderPipelineAsset = levels.Level(2).pipeline;
    manager->HighRenderPipelineAsset = levels.Level(3).pipeline;
    quality->AddComponent<QualitySettingsAndroid>();
    quality->AddComponent<QualitySettingsIos>();
    quality->SetActive(true);
}

// The developer's tools: the keys of the state machine and the level manager,
// the frame-rate counter, and a tuning panel for the camera's height behind a
// button in the corner.
void BuildDeveloperTools(Scene& scene, Object& canvas, LevelManager& levels, CameraFollow& camera) {
    Object* keys = scene.CreateObject("DeveloperKeys");
    keys->AddComponent<GameLogic>();
    keys->AddComponent<TestLogic>();
    levels.FpsCounterGO = scene.CreateObject("FpsCounter");
    levels.FpsCounterGO->AddComponent<engine::DeveloperOverlay>(
        engine::DeveloperOverlay::Kind::FrameRateCounter);

    TuningPanels ui(scene);
    Object* tuning = ui.Canvas("TuningCanvas");
    Object* panel = ui.Panel(*tuning, "CameraPanel", "Camera");
    SliderBinder* height = ui.Row(*panel, "Height", 0, {3, 15});
    engine::Handle<CameraFollow> follow = &camera;
    height->Init("Height", camera.PositionOffset.y, {3, 15}, [follow](float y) {
        if (follow) follow->PositionOffset.y = y;
    });
    engine::Handle<Object> shown = panel;
    ui.Button(*panel, "Close", "Close", {0, TuningPanels::BelowRows(1)}, {600, 130}, [shown] {
        if (shown) shown->SetActive(false);
    });
    levels.SettingsButtonGO =
        &ui.Button(canvas, "TuneButton", "Tune", {380, 1780}, {260, 110}, [shown] {
               if (shown) shown->SetActive(true);
           })->gameObject();
    levels.ChangeBuildType();
}

void BuildGame(Scene& scene, const TapOptions& options) {
    scene.CreateObject("TapProgress")->AddComponent<TapProgress>();
    // The screen first: it subscribes before the state manager's first request.
    TuningPanels ui(scene);
    Object* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::RectTransform::Of(*canvas);
    auto* hud = canvas->AddComponent<TapHud>();
    hud->line = ui.Label(*canvas, "Line", "", {0, 140}, {1040, 120}, 56);
    BuildStateMachine(scene);
    LevelManager* levels = BuildLevels(scene, options);
    CameraFollow* camera = BuildCamera(scene);
    BuildLightAndQuality(scene);
    hud->board = scene.CreateObject("Board")->AddComponent<TapBoard>();
    if (options.development) BuildDeveloperTools(scene, *canvas, *levels, *camera);
}

} // namespace

void RegisterTapScenes(engine::Engine& engine, TapOptions options) {
    engine.RegisterScene({"Startup", 0, BuildStartup});
    engine.RegisterScene({"GameScene", 1, [options](Scene& scene) { BuildGame(scene, options); }});
}

void UseTapAssets() {
    engine::Resources::SetFolder(TILETAP_ASSETS_DIR "/Resources");
}

} // namespace tiletap
