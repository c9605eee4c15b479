#include "cashier/scenes/GameScenes.h"

#include "cashier/content/GameContent.h"
#include "cashier/scenes/GameSceneParts.h"
#include "cashier/scenes/InterfaceBuilder.h"
#include "cashier/ui/EndScreenLayout.h"
#include "cashier/ui/Icons.h"
#include "cashier/ui/LevelTally.h"
#include "cashier/ui/PaymentMoment.h"
#include "cashier/ui/StageCompleteController.h"
#include "cashier/ui/StageFailController.h"
#include "cashier/ui/UIManager.h"
#include "template/game_states/LevelComplete.h"
#include "template/game_states/LevelFail.h"
#include "template/game_states/MainMenu.h"
#include "template/game_states/Playing.h"
#include "template/kit/DeveloperTools.h"
#include "template/kit/LevelObjects.h"
#include "template/kit/LightAndQuality.h"
#include "template/kit/StartupScene.h"
#include "template/kit/StateMachine.h"
#include "template/levels/LevelManager.h"
#include "template/levels/PlayerController.h"
#include "template/save_load/SaveLoadController.h"

#include <functional>
#include <tuple>

using namespace Quorlan::GameStatesFactory;

namespace scenes {
namespace {

// The splash of the start-up scene: the game's name in brown on sand, over a green bar.
kit::SplashLook Splash() {
    return {.title = "Cashier"};
}

void BuildSaveController(GameSceneParts& parts) {
    parts.saveLoad =
        parts.scene->CreateObject("SaveLoadController")->AddComponent<SaveLoadController>();
}

// The four state canvases fill the screen; each is shown only in its state.
template <class Listener> engine::Object* StateCanvas(GameSceneParts& parts, const char* name) {
    engine::Object* canvas = ui::Rect(*parts.canvasRoot, name, ui::Place::Fill());
    canvas->AddComponent<Listener>();
    return canvas;
}

void BuildScreens(GameSceneParts& parts) {
    // Screens first: they start, and so subscribe, before the state manager's first request.
    parts.canvasRoot = ui::Canvas(*parts.scene, "Canvas");
    parts.mainMenuCanvas = StateCanvas<MainMenu>(parts, "MainMenuCanvas");
    parts.gamePlayCanvas = StateCanvas<Playing>(parts, "GamePlayCanvas");
    parts.stageCompleteCanvas = StateCanvas<LevelComplete>(parts, "StageCompleteCanvas");
    parts.stageFailCanvas = StateCanvas<LevelFail>(parts, "StageFailCanvas");
}

// Deep enough that white captions keep 4.5:1 at every size.
const engine::Color kButtonGreen{0.08f, 0.45f, 0.2f};
const engine::Color kButtonRed{0.66f, 0.14f, 0.13f};
const engine::Color kButtonBlue{0.18f, 0.4f, 0.75f};
const engine::Color kDim{0.0f, 0.0f, 0.0f, 0.3f};

// Where the end screens' buttons sit: at the foot of every screen, in the
// thumb's reach, the same distance from the edge whatever the screen's shape.
constexpr float kThumbRowY = ui::kSafeBottom + 56 + 85;

// The big title of an end screen: the largest type, bold, warm, over a shadow
// so that it reads over any scene.
engine::Text* EndTitle(engine::Object& parent, const ui::Place& place, const char* text) {
    engine::Text* t = ui::Label(parent, "Title", place, text, ui::kTitleSize);
    t->fontStyle = engine::FontStyle::Bold;
    t->color = {1.0f, 0.88f, 0.35f, 1};
    t->shadowColor = {0, 0, 0, 0.6f};
    ui::Outlined(t, 0.06f);
    return t;
}

// An end screen's title on a ribbon: a band with darker ends folded behind
// it, so that the title reads over any shop. The places given here are a 9:16
// screen's; EndScreenLayout places the ribbon afresh.
engine::Object* BuildTitleRibbon(engine::Object& screen, const char* title, engine::Color band,
                                 engine::Color fold) {
    engine::Object* ribbon =
        ui::Rect(screen, "TitleRibbon", ui::Place::At({0.5f, 0}, {0, 783}, {1040, 186}));
    for (float x : {-420.0f, 420.0f})
        ui::Panel(*ribbon, "BannerFold", ui::Place::At({0.5f, 0.5f}, {x, -18}, {200, 150}), fold)
            ->sprite = "rounded";
    engine::Image* face =
        ui::Panel(*ribbon, "Banner", ui::Place::At({0.5f, 0.5f}, {0, 8}, {860, 170}), band);
    face->sprite = "rounded";
    face->raycastTarget = false;
    EndTitle(*ribbon, ui::Place::At({0.5f, 0.5f}, {0, 14}, {900, 158}), title);
    return ribbon;
}

// What the level earned, under the title: the points that came in and the price paid.
engine::Object* BuildTally(engine::Object& complete) {
    engine::Image* card =
        ui::Panel(complete, "Tally", ui::Place::At({0.5f, 0}, {0, 549}, {720, 250}),
                  engine::Color(0.08f, 0.07f, 0.1f, 0.85f));
    card->sprite = "rounded";
    card->raycastTarget = false;
    auto* tally = card->gameObject().AddComponent<LevelTally>();
    const struct {
        const char* caption;
        float y;
        engine::Handle<engine::Text>* value;
    } rows[] = {{"POINTS EARNED", 56, &tally->pointsText}, {"PRICE PAID", -56, &tally->priceText}};
    for (const auto& row : rows) {
        ui::Label(card->gameObject(), "Caption",
                  ui::Place::At({0.5f, 0.5f}, {-110, row.y}, {420, 80}), row.caption,
                  ui::kLabelSize, engine::TextAnchor::MiddleLeft, engine::Color(1, 1, 1, 0.85f));
        engine::Text* value = ui::Label(card->gameObject(), "Value",
                                        ui::Place::At({0.5f, 0.5f}, {200, row.y}, {260, 80}), "",
                                        ui::kHeadlineSize, engine::TextAnchor::MiddleRight);
        value->fontStyle = engine::FontStyle::Bold;
        value->shadowColor = ui::kTextShadow;
        *row.value = value;
    }
    tally->pointsText->color = {1.0f, 0.88f, 0.35f, 1};
    return &card->gameObject();
}

// The stamp of the moment the price is reached: over every state canvas, on its own.
void BuildPaymentStamp(GameSceneParts& parts) {
    engine::Object* holder = ui::Rect(*parts.canvasRoot, "PaymentMoment", ui::Place::Fill());
    engine::Image* face =
        ui::Panel(*holder, "PaidStamp", ui::Place::At({0.5f, 0.6f}, {0, 0}, {520, 210}),
                  engine::Color(0.86f, 0.14f, 0.18f, 0.95f));
    face->sprite = "rounded";
    face->raycastTarget = false;
    engine::Text* text = ui::Label(face->gameObject(), "Caption", ui::Place::Fill(), "PAID", 130);
    text->fontStyle = engine::FontStyle::Bold;
    text->shadowColor = {0.3f, 0, 0, 0.5f};
    auto* moment = holder->AddComponent<PaymentMoment>();
    moment->stamp = &face->gameObject();
    moment->stampFace = face;
    moment->stampText = text;
}

// The interface of the screen flow: level label, haptics switch, the developer's
// win and fail shortcuts, the next and retry buttons.
void BuildScreenFlow(GameSceneParts& parts) {
    engine::Object& play = *parts.gamePlayCanvas;
    auto* manager = play.scene().CreateObject("UIManager")->AddComponent<UIManager>();
    parts.uiManager = manager;
    engine::Handle<UIManager> screens(manager);
    manager->MainMenuCanvas = parts.mainMenuCanvas;
    manager->GamePlayCanvas = parts.gamePlayCanvas;
    manager->StageCompleteCanvas = parts.stageCompleteCanvas;
    manager->StageFailCanvas = parts.stageFailCanvas;

    // The top bar keeps clear of the notch and the rounded corners; the middle of
    // the screen stays open for the cashier's face.
    icons::Register();
    const float barY = -(ui::kSafeTop + 48);
    engine::Image* level =
        ui::Panel(play, "LevelBadge", ui::Place::At({0, 1}, {ui::kSafeSide + 130, barY}, {260, 96}),
                  ui::kBackdrop);
    level->sprite = "pill";
    level->raycastTarget = false;
    manager->LevelNumberText =
        ui::Label(level->gameObject(), "LevelNumberText", ui::Place::Fill(), "Level", 50);
    manager->LevelNumberText->fontStyle = engine::FontStyle::Bold;
    manager->LevelNumberText->shadowColor = ui::kTextShadow;

    // The vibration switch: a round badge whose picture and colour both change with it.
    engine::Image* hapticsFace =
        ui::Panel(play, "HapticsButton",
                  ui::Place::At({0, 1}, {ui::kSafeSide + 60, barY - 48 - 30 - 60}, {120, 120}),
                  engine::Color(1, 1, 1, 0));
    hapticsFace->sprite = "circle";
    engine::Button* haptics = hapticsFace->gameObject().AddComponent<engine::Button>();
    haptics->onClick.Subscribe([screens] { screens->OnHapticButtonClicked(); });
    manager->HapticOnImageGO =
        &ui::Icon(haptics->gameObject(), "HapticOn", ui::Place::Fill(), icons::VibrationOn)
             ->gameObject();
    manager->HapticOffImageGO =
        &ui::Icon(haptics->gameObject(), "HapticOff", ui::Place::Fill(), icons::VibrationOff)
             ->gameObject();

    // The developer's shortcuts: a column under the vibration switch, clear of the
    // cashier in the middle and of the price panel at the foot.
    parts.developerShortcuts = ui::Rect(
        play, "DeveloperShortcuts",
        ui::Place::At({0, 1}, {ui::kSafeSide + 60, barY - 48 - 30 - 120 - 40 - 92}, {120, 184}));
    for (auto [name, caption, color, y, click] :
         {std::tuple{"WinButton", "WIN", kButtonGreen, 46.0f,
                     std::function<void()>([screens] { screens->OnWinButtonClicked(); })},
          std::tuple{"FailButton", "FAIL", kButtonRed, -46.0f,
                     std::function<void()>([screens] { screens->OnFailButtonClicked(); })}})
        ui::Button(*parts.developerShortcuts, name, ui::Place::At({0.5f, 0.5f}, {0, y}, {120, 80}),
                   caption, color, click)
            ->GetComponent<engine::Image>()
            ->sprite = "pill";

    // The end screens: under a dim, their words under the cashier (EndScreenLayout),
    // their button at the foot.
    const ui::Place thumbRow = ui::Place::At({0.5f, 0}, {0, kThumbRowY}, {520, 170});
    engine::Object& complete = *parts.stageCompleteCanvas;
    ui::Panel(complete, "Dim", ui::Place::Fill(), kDim)->raycastTarget = false;
    engine::Object* ribbon =
        BuildTitleRibbon(complete, "LEVEL COMPLETE!", {0.84f, 0.18f, 0.22f}, {0.55f, 0.1f, 0.14f});
    engine::Object* tally = BuildTally(complete);
    auto* next = complete.AddComponent<StageCompleteController>();
    engine::Handle<StageCompleteController> nextHandle(next);
    parts.nextButton = ui::Button(complete, "NextButton", thumbRow, "NEXT", kButtonGreen,
                                  [nextHandle] { nextHandle->OnLevelCompleteNextButtonClicked(); });
    auto* completeLayout = complete.AddComponent<EndScreenLayout>();
    completeLayout->lines = {&engine::RectTransform::Of(*ribbon),
                             &engine::RectTransform::Of(*tally)};
    completeLayout->button = &engine::RectTransform::Of(parts.nextButton->gameObject());

    engine::Object& fail = *parts.stageFailCanvas;
    ui::Panel(fail, "Dim", ui::Place::Fill(), kDim)->raycastTarget = false;
    // A slate ribbon: the words of a setback, not of a win.
    engine::Object* failed =
        BuildTitleRibbon(fail, "LEVEL FAILED", {0.24f, 0.3f, 0.46f}, {0.14f, 0.18f, 0.3f});
    auto* retry = fail.AddComponent<StageFailController>();
    engine::Handle<StageFailController> retryHandle(retry);
    engine::Button* again =
        ui::Button(fail, "RetryButton", thumbRow, "RETRY", kButtonBlue,
                   [retryHandle] { retryHandle->OnLevelFailRetryButtonClicked(); });
    auto* failLayout = fail.AddComponent<EndScreenLayout>();
    failLayout->lines = {&engine::RectTransform::Of(*failed)};
    failLayout->rowOnly = true; // one place on every level
    failLayout->button = &engine::RectTransform::Of(again->gameObject());
}

void BuildLevelManager(GameSceneParts& parts) {
    const GameContent& content = *parts.content;
    kit::LevelSettings levels;
    levels.startLevelNumber = content.startLevelNumber;
    levels.repeatStartingLevel = content.repeatStartingLevel;
    levels.buildType = content.buildType;
    parts.levelManager = kit::BuildLevelManager(*parts.scene, levels);
    parts.levelsRoot = &parts.levelManager->levelsTransform->gameObject();
}

// Development builds show the developer's objects, the win and fail shortcuts
// among them; release builds hide them.
void BuildDeveloperTools(GameSceneParts& parts) {
    LevelManager& manager = *parts.levelManager;
    kit::BuildDeveloperTools(*parts.scene, manager, parts.settingsButton);
    if (parts.developerShortcuts)
        parts.developerShortcuts->SetActive(manager.BuildType != LevelManager::BuildTypes::RELEASE);
}

void BuildGameScene(engine::Scene& scene) {
    GameSceneParts parts;
    parts.scene = &scene;
    parts.content = &Content();
    BuildSaveController(parts);
    BuildScreens(parts);
    BuildScreenFlow(parts);
    BuildPaymentStamp(parts);
    BuildLevelManager(parts);
    parts.mainLight = kit::BuildLightAndQuality(scene);
    BuildCameras(parts);
    scene.CreateObject("Player")->AddComponent<PlayerController>();
    // After every listener, so that all of them hear its first MAIN_MENU.
    kit::BuildStateMachine(scene);
    BuildGameplay(parts);
    BuildTuningScreen(parts);
    BuildDeveloperTools(parts);
}

} // namespace

void BuildSimulationScene(engine::Scene& scene, const GameContent& game,
                          const GameplayContent& gameplay) {
    GameSceneParts parts;
    parts.scene = &scene;
    parts.content = &game;
    parts.gameplay = &gameplay;
    parts.simulation = true;
    BuildSaveController(parts);
    kit::BuildStateMachine(scene);
    BuildLevelManager(parts);
    BuildGameplay(parts);
}

void RegisterGameScenes(engine::Engine& engine) {
    kit::RegisterScenes(engine, Splash(), BuildGameScene);
}

} // namespace scenes
