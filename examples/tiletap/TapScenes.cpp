// The scene assembly of the tap game, in the order the template needs: the
// record keeper first, every listener (the line, the camera, the board) before
// the state machine, then the developer's tools.
#include "examples/tiletap/TapScenes.h"

#include "engine/platform/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "examples/tiletap/TapBoard.h"
#include "examples/tiletap/TapHud.h"
#include "examples/tiletap/TapProgress.h"
#include "examples/tiletap/TileLooks.h"
#include "template/cameras/CameraFollow.h"
#include "template/devtools/TuningPanels.h"
#include "template/kit/CameraSetups.h"
#include "template/kit/DeveloperTools.h"
#include "template/kit/LevelObjects.h"
#include "template/kit/LightAndQuality.h"
#include "template/kit/StartupScene.h"
#include "template/kit/StateMachine.h"

namespace tiletap {
namespace {

using engine::Object;
using engine::Scene;

// The board seen from behind its last row, looking down at it.
kit::FreeCameraSettings BoardCamera() {
    return {.fieldOfView = 50, .positionOffset = {0, 7.5f, -4.5f}, .angles = {58, 0, 0}};
}

// A tuning panel for the camera's height, behind the Tune button in the corner.
Object* BuildCameraPanel(Scene& scene, Object& canvas, CameraFollow& camera) {
    TuningPanels ui(scene);
    Object* panel = ui.Panel(*ui.Canvas("TuningCanvas"), "CameraPanel", "Camera");
    engine::Handle<CameraFollow> follow = &camera;
    ui.Row(*panel, "Height", 0, {3, 15})
        ->Init("Height", camera.PositionOffset.y, {3, 15}, [follow](float y) {
            if (follow) follow->PositionOffset.y = y;
        });
    engine::Handle<Object> shown = panel;
    ui.Button(*panel, "Close", "Close", {0, TuningPanels::BelowRows(1)}, {600, 130}, [shown] {
        if (shown) shown->SetActive(false);
    });
    return &ui.Button(canvas, "TuneButton", "Tune", {380, 1780}, {260, 110}, [shown] {
                  if (shown) shown->SetActive(true);
              })->gameObject();
}

void BuildGame(Scene& scene, const TapOptions& options) {
    auto* progress = scene.CreateObject("TapProgress")->AddComponent<TapProgress>();
    Object* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::RectTransform::Of(*canvas);
    auto* hud = canvas->AddComponent<TapHud>();
    hud->line = TuningPanels(scene).Label(*canvas, "Line", "", {0, 140}, {1040, 120}, 56);

    using Build = LevelManager::BuildTypes;
    LevelManager* levels = kit::BuildLevelManager(
        scene, {.buildType = options.development ? Build::DEVELOPMENT : Build::RELEASE});
    kit::AddTileGridLevels(*levels, *BuildSampleTile(), options.levelCount);
    kit::KeepLevelNumberIn(*levels, *progress);
    const kit::FreeCamera camera = kit::BuildFreeCamera(scene, BoardCamera());
    kit::BuildLightAndQuality(scene);
    hud->board = scene.CreateObject("Board")->AddComponent<TapBoard>();
    // After the listeners (the line, the camera's pan parent, the board), so
    // that they all hear its first MAIN_MENU.
    kit::BuildStateMachine(scene);
    Object* tune = options.development ? BuildCameraPanel(scene, *canvas, *camera.follow) : nullptr;
    kit::BuildDeveloperTools(scene, *levels, tune);
}

} // namespace

void RegisterTapScenes(engine::Engine& engine, TapOptions options) {
    kit::RegisterScenes(engine, {.title = "Tile Tap", .titleSize = 120},
                        [options](Scene& scene) { BuildGame(scene, options); });
}

void UseTapAssets() {
    engine::Resources::SetFolder(TILETAP_ASSETS_DIR "/Resources");
}

} // namespace tiletap
