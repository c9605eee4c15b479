// The cashier's tuning screen: on the template's tuning canvas, the main
// settings panel and five sub-panels, every slider, field and button wired to
// the cashier's panel components, and the settings button on the game-play canvas.
#include "cashier/content/CameraContent.h"
#include "cashier/content/GameContent.h"
#include "cashier/scenes/CameraAssembly.h"
#include "cashier/scenes/GameSceneParts.h"
#include "cashier/scenes/InterfaceBuilder.h"
#include "cashier/scenes/TuningScreen.h"
#include "cashier/ui/CameraSettings.h"
#include "cashier/ui/ControlSettings.h"
#include "cashier/ui/ControlSettingsPrice.h"
#include "cashier/ui/Icons.h"
#include "cashier/ui/InputFieldLevelNumber.h"
#include "cashier/ui/SettingsPanelController.h"
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "template/cameras/CameraFollow.h"
#include "template/devtools/TuningPanels.h"
#include "template/levels/LevelManager.h"

#include <functional>

namespace scenes {
namespace {

using engine::Color;
using engine::Object;
using engine::Vector2;

// What the builders below share. The controller must be set before any of them runs, since they
// bind its pointer into their buttons' click handlers.
struct Screen {
    TuningPanels ui;
    Object* canvas = nullptr;
    SettingsPanelController* controller = nullptr;
};

// Each row is stored in the component first and wired afterwards, because the wiring dereferences
// those same fields. Reset and Back both go to the controller here, whereas the price panels
// handle Reset in their own component.
CameraSettings* BuildCameraPanel(Screen& s, Object& panel) {
    auto* settings = panel.AddComponent<CameraSettings>();
    TuningPanels& ui = s.ui;
    // The table is about two units across: fine steps near the view. A stored
    // value beyond these ranges widens its slider when the panel is filled.
    const Vector2 position{-10, 10}, angle{-180, 180};
    // The number after the caption is the row's slot, counted from 0. Two rows with the same slot
    // would be laid over each other.
    settings->CameraPosX = ui.Row(panel, "Position X", 0, position);
    settings->CameraPosY = ui.Row(panel, "Position Y", 1, position);
    settings->CameraPosZ = ui.Row(panel, "Position Z", 2, position);
    settings->CameraRotX = ui.Row(panel, "Rotation X", 3, angle);
    settings->CameraRotY = ui.Row(panel, "Rotation Y", 4, angle);
    settings->CameraRotZ = ui.Row(panel, "Rotation Z", 5, angle);
    OnValue(*settings->CameraPosX, settings, &CameraSettings::OnCameraPosXUpdate);
    OnValue(*settings->CameraPosY, settings, &CameraSettings::OnCameraPosYUpdate);
    OnValue(*settings->CameraPosZ, settings, &CameraSettings::OnCameraPosZUpdate);
    OnValue(*settings->CameraRotX, settings, &CameraSettings::OnCameraRotXUpdate);
    OnValue(*settings->CameraRotY, settings, &CameraSettings::OnCameraRotYUpdate);
    OnValue(*settings->CameraRotZ, settings, &CameraSettings::OnCameraRotZUpdate);
    // The argument is the number of rows above; a seventh row needs 7 here, or the buttons would
    // cover it.
    const float y = TuningPanels::BelowRows(6);
    // Two buttons 440 wide, centred at -250 and 250, cover -470 to -30 and 30 to 470, which leaves
    // a gap of 60 between them.
    ui.Button(panel, "ResetButton", "Reset", {-250, y}, {440, 130},
              Call(s.controller, &SettingsPanelController::OnCameraSettingsResetButtonClicked));
    ui.Button(panel, "BackButton", "Back", {250, y}, {440, 130},
              Call(s.controller, &SettingsPanelController::OnCameraSettingsPanelClosed));
    return settings;
}

// Called once for each upgrade type. The panels have the same layout, and each gets its own
// ControlSettings whose dataType tells it which upgrade it edits, so a handler bound here changes
// only that panel's component.
void BuildControlPanel(Screen& s, Object& panel, ControlSettings::DataType type) {
    auto* control = panel.AddComponent<ControlSettings>();
    control->dataType = type;
    TuningPanels& ui = s.ui;
    // Slider limits as minimum and maximum, one pair for each kind of value: the three multipliers
    // share one, and the two start rows share another.
    const Vector2 price{0, 200}, multiplier{1, 3}, level{0, 100};
    control->basePrice = ui.Row(panel, "Base Price", 0, price);
    control->priceMultiplier1 = ui.Row(panel, "Multiplier 1", 1, multiplier);
    control->priceMultiplier2 = ui.Row(panel, "Multiplier 2", 2, multiplier);
    control->priceMultiplier3 = ui.Row(panel, "Multiplier 3", 3, multiplier);
    control->secondPriceStart = ui.Row(panel, "Second Start", 4, level);
    control->thirdPriceStart = ui.Row(panel, "Third Start", 5, level);
    OnSlider(*control->basePrice, control, &ControlSettings::OnBasePriceChanged);
    OnSlider(*control->priceMultiplier1, control, &ControlSettings::OnFirstMultiplierChanged);
    OnSlider(*control->priceMultiplier2, control, &ControlSettings::OnSecondMultiplierChanged);
    OnSlider(*control->priceMultiplier3, control, &ControlSettings::OnThirdMultplierChanged);
    OnSlider(*control->secondPriceStart, control, &ControlSettings::OnSecondPriceChanged);
    OnSlider(*control->thirdPriceStart, control, &ControlSettings::OnThirdPriceChanged);
    const float y = TuningPanels::BelowRows(6);
    // Reset is bound to this panel's own component, so it acts for one data type; Back is bound to
    // the shared controller.
    ui.Button(panel, "ResetButton", "Reset", {-250, y}, {440, 130},
              Call(control, &ControlSettings::OnResetButtonClicked));
    // The speed, amount, points and product price panels all use this one close handler, so a
    // change to it affects all four.
    ui.Button(panel, "BackButton", "Back", {250, y}, {440, 130},
              Call(s.controller, &SettingsPanelController::OnControllSettingsPanelClosed));
}

// Edits the price limits of the three product classes. It follows the upgrade panels in layout,
// but there is a single instance and no data type to set.
void BuildPricePanel(Screen& s, Object& panel) {
    auto* prices = panel.AddComponent<ControlSettingsPrice>();
    TuningPanels& ui = s.ui;
    // All six rows share one range, so slider positions can be compared directly between a minimum
    // and its maximum and between classes.
    const Vector2 range{0, 10000};
    prices->cheapMinPrice = ui.Row(panel, "Cheap Min", 0, range);
    prices->cheapMaxPrice = ui.Row(panel, "Cheap Max", 1, range);
    prices->midMinPrice = ui.Row(panel, "Mid Min", 2, range);
    prices->midMaxPrice = ui.Row(panel, "Mid Max", 3, range);
    prices->expensiveMinPrice = ui.Row(panel, "Expensive Min", 4, range);
    prices->expensiveMaxPrice = ui.Row(panel, "Expensive Max", 5, range);
    OnSlider(*prices->cheapMinPrice, prices, &ControlSettingsPrice::OnCheapMinChange);
    OnSlider(*prices->cheapMaxPrice, prices, &ControlSettingsPrice::OnCheapMaxChange);
    OnSlider(*prices->midMinPrice, prices, &ControlSettingsPrice::OnMidMinChange);
    OnSlider(*prices->midMaxPrice, prices, &ControlSettingsPrice::OnMidMaxChange);
    OnSlider(*prices->expensiveMinPrice, prices, &ControlSettingsPrice::OnExpenisveMinChange);
    OnSlider(*prices->expensiveMaxPrice, prices, &ControlSettingsPrice::OnEpensiveMaxChange);
    const float y = TuningPanels::BelowRows(6);
    ui.Button(panel, "ResetButton", "Reset", {-250, y}, {440, 130},
              Call(prices, &ControlSettingsPrice::OnResetButtonClicked));
    ui.Button(panel, "BackButton", "Back", {250, y}, {440, 130},
              Call(s.controller, &SettingsPanelController::OnControllSettingsPanelClosed));
}

// Stacks the entries from top to bottom with one running y. The buttons that open sub-panels call
// the controller, which holds the pointers to those panels; BuildTuningScreen sets them.
void BuildMainPanel(Screen& s, Object& panel) {
    TuningPanels& ui = s.ui;
    SettingsPanelController* c = s.controller;
    using C = SettingsPanelController;
    const Vector2 size{800, 140};
    float y = TuningPanels::kTop + 40;
    // Moves y down one row and returns it, so it must be called exactly once per row. Rows are 175
    // apart and buttons 140 high, leaving 35 between them; relative to the first button, the price
    // button sits at 700, the level row at 875 and Close at 1225.
    auto next = [&y] { return y += 175; };
    ui.Button(panel, "CameraButton", "Camera", {0, y}, size,
              Call(c, &C::OnCameraSettingsButtonClicked));
    // The controller's "Count" names belong to the speed prices: this handler goes with
    // ControlSettingsCountPanel, which BuildTuningScreen fills with the speed type.
    ui.Button(panel, "SpeedButton", "Speed Prices", {0, next()}, size,
              Call(c, &C::OnControlSettingsCountButtonClicked));
    ui.Button(panel, "AmountButton", "Amount Prices", {0, next()}, size,
              Call(c, &C::OnControlSettingsAmountButtonClicked));
    ui.Button(panel, "PointsButton", "Points Prices", {0, next()}, size,
              Call(c, &C::OnControlSettingsPointsButtonClicked));
    ui.Button(panel, "PriceButton", "Product Prices", {0, next()}, size,
              Call(c, &C::OnControlSettingsPriceButtonClicked));

    // The level to reload at when the panel closes.
    next();
    // Label and field share one y, which is why the row advances in a statement of its own. The
    // label covers -400 to -120 and the field -120 to 400, together the 800 width of the buttons.
    ui.Label(panel, "LevelLabel", "Level", {-260, y}, {280, 120}, 52,
             engine::TextAnchor::MiddleLeft);
    Object* field = ui.Element(panel, "LevelNumberField", {140, y}, {520, 120});
    field->AddComponent<engine::Image>()->color = TuningPanels::kFieldColor;
    auto* input = field->AddComponent<engine::InputField>();
    // Nine digits reach at most 999,999,999, which fits a 32-bit int; ten digits could exceed it.
    input->characterLimit = 9;
    // The text is a child of the field, so it moves with it, and the InputField needs this pointer
    // to show what is typed. Its y of 60 is half the field's height of 120.
    input->textComponent = ui.Label(*field, "Text", "", {0, 60}, {480, 110}, 52,
                                    engine::TextAnchor::MiddleLeft, Color::Black());
    field->AddComponent<InputFieldLevelNumber>();

    // The extra colour argument sets this button apart from the others, which use the default.
    ui.Button(panel, "ResetGameButton", "Reset All Progress", {0, next()}, size,
              Call(c, &C::OnResetGameButtonClicked), TuningPanels::kDangerColor);
    ui.Button(panel, "CloseButton", "Close", {0, next()}, size,
              Call(c, &C::OnSettingsButtonClosed));
}

// The game-play canvas carries the interface of the state screens; it needs a
// canvas above it for its button to be drawn and pressed.
void EnsureGamePlayCanvas(GameSceneParts& parts) {
    // The root may be absent, but gamePlayCanvas must not be null; BuildSettingsButton checks that
    // before calling. An existing Canvas is left as it is, so one set up elsewhere keeps its
    // settings.
    if (parts.canvasRoot && !parts.canvasRoot->GetComponent<engine::Canvas>()) {
        parts.canvasRoot->AddComponent<engine::Canvas>();
        engine::RectTransform::Of(*parts.canvasRoot);
    }
    // Only a newly added rectangle is stretched over its parent; one that already exists keeps its
    // layout.
    if (!parts.gamePlayCanvas->GetComponent<engine::RectTransform>())
        engine::RectTransform::Of(*parts.gamePlayCanvas).Stretch();
}

// Without a game-play canvas no button is made, and the pointers in parts and in the level manager
// stay as they were.
void BuildSettingsButton(Screen& s, GameSceneParts& parts) {
    if (!parts.gamePlayCanvas) return;
    EnsureGamePlayCanvas(parts);
    Object& canvas = *parts.gamePlayCanvas;
    // A round gear button in the top right corner, under the points counter.
    Object* o = s.ui.Element(canvas, kSettingsButtonName, {0, 0}, {120, 120});
    // Element places the object first, then the anchors move to the parent's top right corner,
    // from where negative offsets lead inwards. The result is x = -(36 + 60) = -96 and y = -(80 +
    // 96 + 30 + 60) = -266. The last 60 in each is half the button's size, so its right edge stays
    // 36 from the side.
    auto& rect = engine::RectTransform::Of(*o);
    rect.anchorMin = rect.anchorMax = {1, 1};
    rect.SetAnchoredPosition({-(ui::kSafeSide + 60), -(ui::kSafeTop + 96 + 30 + 60)});
    auto* face = o->AddComponent<engine::Image>();
    face->color = {0.24f, 0.26f, 0.32f, 0.95f};
    face->sprite = "circle";
    o->AddComponent<engine::Button>()->onClick.Subscribe(
        Call(s.controller, &SettingsPanelController::OnSettingsButtonClicked));
    // Registered before the icon is created, since the icon refers to its sprite by name. The icon
    // ignores the pointer, so a press on the gear reaches the round face with the Button.
    icons::Register();
    ui::Icon(*o, "Gear", ui::Place::At({0.5f, 0.5f}, {0, 0}, {76, 76}), icons::Gear);
    // Shown in development builds only, as the level manager's build switch does.
    o->SetActive(parts.content->buildType != LevelManager::BuildTypes::RELEASE);
    // Set in release builds too, where the button exists but starts inactive.
    parts.settingsButton = o;
    if (parts.levelManager) parts.levelManager->SettingsButtonGO = o;
}

// Null means either that no object has this name or that the object found lacks a T; callers can't
// tell the two apart.
template <class T> T* FindInScene(engine::Scene& scene, const char* name) {
    Object* o = scene.Find(name);
    return o ? o->GetComponent<T>() : nullptr;
}

// Connects the panel with the cameras in both directions: the panel gets the default state and the
// follow camera, and the manager gets a callback that refreshes the panel's values. A scene
// without the manager simply gets no callback.
void WireCameras(GameSceneParts& parts, CameraSettings& settings) {
    settings.DefaultCameraState = Cameras().Running();
    settings.CameraFollow = FindInScene<CameraFollow>(*parts.scene, kFreeCameraCameraName);
    if (auto* manager = FindInScene<CameraManager>(*parts.scene, kCameraManagerName)) {
        // The callback captures a handle, not a raw pointer, because the manager may outlive the
        // panel; once the panel is gone the test fails and the call does nothing.
        engine::Handle<CameraSettings> panel = &settings;
        manager->CameraSettings = [panel] {
            if (panel) panel->SetCameraValues();
        };
    }
}

} // namespace

// Needs parts.scene to be set, and the order matters: the canvas carries the controller, the
// controller must exist before any button is bound to it, and the panels must exist before they
// are filled.
void BuildTuningScreen(GameSceneParts& parts) {
    engine::Scene& scene = *parts.scene;
    Screen s{TuningPanels(scene)};
    s.canvas = s.ui.Canvas(kTuningCanvasName);
    s.controller = s.canvas->AddComponent<SettingsPanelController>();
    SettingsPanelController& c = *s.controller;
    c.GamePlayCanvas = parts.gamePlayCanvas;

    Object* main = s.ui.Panel(*s.canvas, "SettingsPanel", "Settings");
    Object* camera = s.ui.Panel(*s.canvas, "CameraSettingsPanel", "Camera");
    Object* speed = s.ui.Panel(*s.canvas, "ControlSettingsCountPanel", "Speed Prices");
    Object* amount = s.ui.Panel(*s.canvas, "ControlSettingsAmountPanel", "Amount Prices");
    Object* points = s.ui.Panel(*s.canvas, "ControlSettingsPointsPanel", "Points Prices");
    Object* price = s.ui.Panel(*s.canvas, "ControlSettingsPricePanel", "Product Prices");
    // The controller gets every panel object before any content is built, so its pointers are
    // complete by the time a button can be pressed.
    c.SettingsPanel = main;
    c.CameraSettingsPanel = camera;
    c.ControlSettingsCountPanel = speed;
    c.ControlSettingsAmountPanel = amount;
    c.ControlSettingsPointsPanel = points;
    c.ControlSettingsPricePanel = price;

    BuildMainPanel(s, *main);
    // Stored at once, because WireCameras below dereferences it.
    c.CameraSettings = BuildCameraPanel(s, *camera);
    BuildControlPanel(s, *speed, ControlSettings::DataType::speed);
    BuildControlPanel(s, *amount, ControlSettings::DataType::amount);
    BuildControlPanel(s, *points, ControlSettings::DataType::points);
    BuildPricePanel(s, *price);
    WireCameras(parts, *c.CameraSettings);
    BuildSettingsButton(s, parts);
}

// Opens a panel through the same handlers as the buttons. Returns false when there is no
// controller or the name is unknown; in both cases nothing has been opened yet.
bool OpenTuningPanel(std::string_view name) {
    auto* c = engine::FindObjectOfType<SettingsPanelController>(true);
    if (!c) return false;
    using C = SettingsPanelController;
    // Stays null for "settings", which stops at the main panel.
    void (C::*sub)() = nullptr;
    if (name == "camera")
        sub = &C::OnCameraSettingsButtonClicked;
    else if (name == "speed")
        sub = &C::OnControlSettingsCountButtonClicked;
    else if (name == "amount")
        sub = &C::OnControlSettingsAmountButtonClicked;
    else if (name == "points")
        sub = &C::OnControlSettingsPointsButtonClicked;
    else if (name == "price")
        sub = &C::OnControlSettingsPriceButtonClicked;
    else if (name != "settings")
        return false;
    // The main panel opens first, as it would for a player, and the sub-panel follows: "speed"
    // runs OnSettingsButtonClicked and then OnControlSettingsCountButtonClicked.
    c->OnSettingsButtonClicked();
    if (sub) (c->*sub)();
    return true;
}

} // namespace scenes
