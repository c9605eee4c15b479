// The gameplay of the game scene, assembled from content data: the three
// counter environments (counter, cashier, table camera, hint hand, paying hand
// and spawner), the money pool, the confetti, the light, the level flow and
// economy components, the interface they write to, the upgrade buttons, and
// one level object per level of the content with its product row.
//
// A simulation (GameSceneParts::simulation) gets the same components, wired
// and ordered the same, without what is only seen or simulated: no models,
// no interface, no colliders or rigid bodies. Its money pieces are bare
// objects, so a drop counts as the game counts it and nothing is simulated.
#include "cashier/content/GameContent.h"
#include "cashier/content/GameplayContent.h"
#include "cashier/economy/PointsManager.h"
#include "cashier/economy/UpgradeItem.h"
#include "cashier/economy/UpgradeManager.h"
#include "cashier/gameplay/AdjustWithCam.h"
#include "cashier/gameplay/CamPositions.h"
#include "cashier/gameplay/Cashier.h"
#include "cashier/gameplay/CashierGaze.h"
#include "cashier/gameplay/DragHand.h"
#include "cashier/gameplay/EndProdcut.h"
#include "cashier/gameplay/EnvirnomentManager.h"
#include "cashier/gameplay/FallOffCounter.h"
#include "cashier/gameplay/GameController.h"
#include "cashier/gameplay/HandAnim.h"
#include "cashier/gameplay/HintAtRow.h"
#include "cashier/gameplay/HintPulse.h"
#include "cashier/gameplay/LevelSpecificProperties.h"
#include "cashier/gameplay/MoneyManager.h"
#include "cashier/gameplay/MoneySounds.h"
#include "cashier/gameplay/PayingHandLook.h"
#include "cashier/gameplay/PoolManager.h"
#include "cashier/gameplay/ProductHandler.h"
#include "cashier/gameplay/ProductItem.h"
#include "cashier/gameplay/ProductPriceHandler.h"
#include "cashier/gameplay/RestingContactShadow.h"
#include "cashier/gameplay/ShopLighting.h"
#include "cashier/gameplay/ShopMusic.h"
#include "cashier/gameplay/SoundManager.h"
#include "cashier/gameplay/Spawner.h"
#include "cashier/gameplay/VibrationManager.h"
#include "cashier/looks/CashierFigure.h"
#include "cashier/looks/CounterProps.h"
#include "cashier/looks/HandModels.h"
#include "cashier/looks/HintLooks.h"
#include "cashier/looks/MoneyLooks.h"
#include "cashier/looks/ProductLooks.h"
#include "cashier/looks/ShopSets.h"
#include "cashier/scenes/ActivateOnLoad.h"
#include "cashier/scenes/CameraAssembly.h"
#include "cashier/scenes/EnvironmentSky.h"
#include "cashier/scenes/GameSceneParts.h"
#include "cashier/scenes/GameplayQueries.h"
#include "cashier/scenes/InterfaceBuilder.h"
#include "cashier/ui/GainPops.h"
#include "cashier/ui/Icons.h"
#include "cashier/ui/MenuHeader.h"
#include "cashier/ui/PointsCounter.h"
#include "cashier/ui/ToggleButtonAudio.h"
#include "cashier/ui/UpgradeCardLook.h"
#include "cashier/ui/VibrationController.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"
#include "engine/ui/TouchDrag.h"
#include "template/cameras/CameraShake.h"
#include "template/levels/LevelManager.h"
#include "template/save_load/SaveLoadController.h"

#include <optional>
#include <stdexcept>

using engine::Color;
using engine::MeshKind;
using engine::Object;
using engine::Transform;
using engine::Vector2;
using engine::Vector3;

namespace scenes {
namespace {

// What one assembly step hands the next.
struct Build {
    GameSceneParts& parts;
    const GameplayContent& content;
    engine::Scene& scene;
    Object* root = nullptr;
    UpgradeManager* ladder = nullptr;

    Object* Make(const std::string& name, Object* parent = nullptr) {
        return scene.CreateObject(name, parent ? &parent->transform() : &root->transform());
    }
    // Models, interface and physics are built for a player only.
    bool ForPlayer() const { return !parts.simulation; }
};

// ---- looks ---------------------------------------------------------------------------

Object* Shape(Build& b, const std::string& name, Object* parent, MeshKind mesh, Color color,
              Vector3 position, Vector3 scale, Vector3 euler = Vector3(0)) {
    Object* o = b.Make(name, parent);
    o->transform().SetLocalPosition(position);
    o->transform().SetLocalScale(scale);
    o->transform().SetLocalEulerAngles(euler);
    o->AddComponent<engine::MeshRenderer>(mesh, engine::Material(color));
    return o;
}

// The round meshes are two units tall: a cylinder of height h has y scale h / 2.
Vector3 CylinderScale(float diameter, float height) {
    return {diameter, height * 0.5f, diameter};
}

// ---- interface -----------------------------------------------------------------------

engine::RectTransform& Place(Object* o, Vector2 anchor, Vector2 pivot, Vector2 position,
                             Vector2 size) {
    auto& rect = engine::RectTransform::Of(*o);
    rect.anchorMin = rect.anchorMax = anchor;
    rect.pivot = pivot;
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
    return rect;
}

engine::Text* Label(Build& b, const std::string& name, Object* parent, Vector2 anchor,
                    Vector2 position, Vector2 size, int fontSize, const std::string& text = {},
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
    Object* o = b.Make(name, parent);
    Place(o, anchor, {0.5f, 0.5f}, position, size);
    auto* t = o->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->raycastTarget = false; // labels never catch a finger meant for the counter
    return t;
}

engine::Image* Panel(Build& b, const std::string& name, Object* parent, Vector2 anchor,
                     Vector2 pivot, Vector2 position, Vector2 size, Color color,
                     bool catchesPointer = false) {
    Object* o = b.Make(name, parent);
    Place(o, anchor, pivot, position, size);
    auto* image = o->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = catchesPointer;
    return image;
}

// The state canvases are laid out over the whole screen of the root canvas.
void PrepareCanvases(GameSceneParts& parts) {
    if (!parts.canvasRoot->GetComponent<engine::Canvas>())
        parts.canvasRoot->AddComponent<engine::Canvas>();
    for (Object* canvas : {parts.mainMenuCanvas, parts.gamePlayCanvas, parts.stageCompleteCanvas,
                           parts.stageFailCanvas})
        if (canvas && !canvas->GetComponent<engine::RectTransform>())
            engine::RectTransform::Of(*canvas).Stretch();
}

// ---- the counter environments ----------------------------------------------------------

constexpr int ProductLayer = 8;
// The height of the counter top above the floor of each environment.
constexpr float CounterTop = 1.0f;
// The z of the counter top's back edge, towards the cashier.
constexpr float CounterBackZ = 0.75f;
// Small, medium and big coins read as bronze, silver and gold against the wood.
constexpr Color Coin[] = {
    {0.92f, 0.54f, 0.32f, 1}, {0.8f, 0.83f, 0.88f, 1}, {0.95f, 0.72f, 0.18f, 1}};
constexpr Color CoinGlow[] = {
    {0.06f, 0.03f, 0.01f, 1}, {0.08f, 0.08f, 0.09f, 1}, {0.1f, 0.07f, 0.0f, 1}};
constexpr Color NoteGreen{0.3f, 0.78f, 0.4f, 1};

// The paying hand is drawn larger than life, so that it reads at phone size.
constexpr float HandScale = 1.75f;

// The paying hand's model holding the given money kinds (the coins, or the
// notes); it tips with the bursts. Like the sleeve it casts its shadow where
// the light puts it, on the tier that draws shadows; held high over the
// counter it has no contact shadow, which would lie as a smudge on the
// counter far under it.
Object* BuildHandModel(Build& b, const std::string& name, Object* parent,
                       std::initializer_list<int> kinds) {
    Object* hand = b.Make(name, parent);
    hand->transform().SetLocalScale(Vector3(HandScale));
    hand->AddComponent<engine::MeshRenderer>(PayingHandMesh(*kinds.begin()),
                                             engine::Material(Color::White()));
    auto* look = hand->AddComponent<PayingHandLook>();
    look->meshByKind.resize(4);
    for (int kind : kinds)
        for (int pose = 0; pose < HandPoses; ++pose)
            look->meshByKind[kind].push_back(PayingHandMesh(kind, HandPose(pose)));
    look->flickDegrees = 24;
    return hand;
}

// The fan of printed notes the note hand holds, posed with the hand; it casts
// its shadow as the hand does.
void BuildNoteFan(Build& b, Object* noteHand, Spawner* spawner) {
    Object* fan = b.Make("NoteFan", noteHand);
    fan->AddComponent<engine::MeshRenderer>(NoteFanMesh(), engine::Material(Color::White()));
    DressNote(*fan, b.content.moneyValues);
    fan->GetComponent<engine::MeshRenderer>()->sharedMesh = NoteFanMesh();
    auto* look = fan->AddComponent<PayingHandLook>();
    look->spawner = spawner;
    look->meshByKind.resize(4);
    for (int pose = 0; pose < HandPoses; ++pose)
        look->meshByKind[3].push_back(NoteFanMesh(HandPose(pose)));
}

// The sleeve the paying hand comes out of.
void BuildHandSleeve(Build& b, Object* payingHand, Spawner* spawner) {
    Object* sleeve = b.Make("Sleeve", payingHand);
    sleeve->transform().SetLocalScale(Vector3(HandScale));
    sleeve->AddComponent<engine::MeshRenderer>(PayingSleeveMesh(),
                                               engine::Material(Color::White()));
    sleeve->AddComponent<PayingHandLook>()->spawner = spawner;
}

struct EnvParts {
    Object* root = nullptr;
    UpgradeManager* ladder = nullptr;
    Spawner* spawner = nullptr;
};

// The spawner drops from just below the paying hand, which follows the finger.
Spawner* BuildSpawner(Build& b, Object* environment) {
    const GameplayContent& c = b.content;
    Object* spawnerObject = b.Make("Spawner", environment);
    spawnerObject->SetActive(false); // nothing drops before a product is chosen
    spawnerObject->transform().SetLocalPosition(c.coinHandPosition);
    auto* spawner = spawnerObject->AddComponent<Spawner>();
    spawner->spawnRadius = c.spawnRadius;
    spawner->noteSpawnRadius = c.noteSpawnRadius;
    spawner->coinHandPos = c.coinHandPosition;
    spawner->dollarHandPos = c.noteHandPosition;
    return spawner;
}

EnvParts BuildEnvironment(Build& b, const EnvironmentContent& look, Cashier*& cashierOut) {
    const GameplayContent& c = b.content;
    EnvParts env;
    env.root = b.Make(look.name);
    env.root->SetActive(false); // the environment manager shows the level's own
    if (!b.ForPlayer()) {
        env.spawner = BuildSpawner(b, env.root);
        return env;
    }

    BuildShopSet(b.scene, *env.root, look);
    BuildTill(b.scene, *env.root, look);
    // The card reader keeps to the left edge of the view, whatever the screen's shape.
    if (Object* camera = b.parts.visibleCamera ? &b.parts.visibleCamera->gameObject() : nullptr)
        BuildCardReader(b.scene, *env.root, CounterTop)->AddComponent<AdjustWithCam>()->cam =
            &camera->transform();
    auto* lighting = env.root->AddComponent<ShopLighting>();
    lighting->light = b.parts.mainLight;
    lighting->angles = look.lightAngles;
    lighting->color = look.lightColor;
    lighting->intensity = look.lightIntensity;
    lighting->shadowStrength = look.shadowStrength;
    lighting->ambientSky = look.ambientSky;
    lighting->ambientGround = look.ambientGround;
    // The shadow map covers the counter top, the products and the cashier, nothing more.
    lighting->shadowCenter = {0, 1.35f, 0.35f};
    lighting->shadowRadius = 1.5f;
    Object* counterCollider = b.Make("CounterCollider", env.root);
    counterCollider->transform().SetLocalPosition({0, CounterTop * 0.5f, 0});
    counterCollider->AddComponent<engine::BoxCollider>(Vector3(CounterWidth, CounterTop, 1.5f));
    // Low rails keep the money on the counter top.
    const float railX = CounterWidth * 0.5f + 0.02f;
    for (const auto& [name, x] : {std::pair{"RailL", -railX}, std::pair{"RailR", railX}}) {
        Object* rail = b.Make(name, env.root);
        rail->transform().SetLocalPosition({x, 1.1f, 0});
        rail->AddComponent<engine::BoxCollider>(Vector3(0.05f, 0.2f, 1.5f));
    }

    Cashier* cashier = BuildCashierFigure(b.scene, *env.root, OutfitFor(look));
    cashierOut = cashier;

    // The table camera holder: it glides between the views and the target
    // rig, which carries the camera, follows it.
    Object* holder = b.Make("CamPositions", env.root);
    holder->tag = kTableCameraTag;
    holder->transform().SetLocalPosition(c.productView.position);
    holder->transform().SetLocalEulerAngles(c.productView.rotation);
    auto* cam = holder->AddComponent<CamPositions>();
    cam->productFocus = {c.productView.position, c.productView.rotation};
    cam->tableFocus = {c.tableView.position, c.tableView.rotation};
    cam->moveSpeed = c.cameraSlideSpeed;
    auto* sky = env.root->AddComponent<EnvironmentSky>();
    sky->sky = look.sky;
    sky->camera = b.parts.visibleCamera;

    // The hint: a glove tapping the row's products from in front, a ripple at
    // its fingertip; it slides along the row until a product is chosen.
    Object* hint = b.Make("HintHand", env.root);
    hint->transform().SetLocalPosition(c.hintHandPosition);
    Object* glove = b.Make("Glove", hint);
    glove->transform().SetLocalScale(Vector3(1.0f));
    // Unlit: an icon's flat white in its dark outline, in every shop's light.
    glove
        ->AddComponent<engine::MeshRenderer>(HintGloveMesh(),
                                             engine::Material(Color::White(), false))
        ->castShadows = false;
    Object* ring = b.Make("TapRing", hint);
    ring->transform().SetLocalEulerAngles({90, 0, 0}); // flat on the counter
    auto* ripple = ring->AddComponent<engine::MeshRenderer>(
        HintRingMesh(), engine::Material(Color(1, 0.95f, 0.7f), false));
    ripple->castShadows = false;
    auto* hintAnim = hint->AddComponent<HandAnim>();
    hintAnim->startX = c.hintStartX;
    hintAnim->endX = c.hintEndX;
    hint->AddComponent<HintAtRow>()->ring = &ring->transform();
    auto* pulse = hint->AddComponent<HintPulse>();
    pulse->glove = &glove->transform();
    pulse->ring = ripple;
    pulse->leanReach = std::max(std::abs(c.hintStartX), std::abs(c.hintEndX));

    Spawner* spawner = BuildSpawner(b, env.root);
    Object* payingHand = b.Make("PayingHand", env.root);
    payingHand->transform().SetLocalPosition(c.payingHandPosition);
    spawner->coinHand = BuildHandModel(b, "CoinHand", payingHand, {0, 1, 2});
    spawner->dollarHand = BuildHandModel(b, "DollarHand", payingHand, {3});
    // Neither hand shows until the spawner drops money.
    for (engine::Object* hand : {spawner->coinHand.Get(), spawner->dollarHand.Get()})
        hand->GetComponent<PayingHandLook>()->spawner = spawner;
    BuildNoteFan(b, spawner->dollarHand.Get(), spawner);
    BuildHandSleeve(b, payingHand, spawner);
    spawner->cashier = cashier;
    // His eyes follow the hint over the products, then the money as it lands.
    auto* gaze = cashier->GetComponent<CashierGaze>();
    gaze->hint = hint;
    gaze->spawner = spawner;
    gaze->counterY = env.root->transform().TransformPoint({0, CounterTop, 0}).y;
    gaze->sweepPoint = env.root->transform().TransformPoint({0, CounterTop, 0.45f});
    payingHand->AddComponent<engine::TouchDrag>();
    auto* drag = payingHand->AddComponent<DragHand>();
    drag->minX = c.handMinX;
    drag->maxX = c.handMaxX;
    drag->minY = c.handMinY;
    drag->maxY = c.handMaxY;
    drag->z = c.payingHandPosition.z;
    drag->spawner = spawner;
    drag->spawnerOffset = c.spawnerOffset;
    drag->noteSpawnerOffset = c.noteSpawnerOffset;
    drag->cam = cam;
    env.spawner = spawner;
    return env;
}

// The lens of the table camera the target rig carries (the rig starts at the
// product view, where every holder starts).
void PrepareTableCamera(Build& b) {
    const GameplayContent& c = b.content;
    if (Object* rig = b.parts.targetRig) {
        if (auto* camera = rig->GetComponentInChildren<engine::Camera>(true)) {
            camera->fieldOfView = c.fieldOfView;
            camera->nearClipPlane = 0.05f;
            camera->farClipPlane = 60;
            // The win lands with a short shake (PaymentMoment).
            if (!camera->GetComponent<CameraShake>())
                camera->gameObject().AddComponent<CameraShake>();
        }
    }
}

void BuildEnvironments(Build& b) {
    PrepareTableCamera(b);
    auto* manager = b.Make("EnvirnomentManager")->AddComponent<EnvirnomentManager>();
    for (const EnvironmentContent& look : b.content.environments) {
        Cashier* cashier = nullptr;
        EnvParts env = BuildEnvironment(b, look, cashier);
        EnvirnomentManager::Env entry;
        entry.env = env.root;
        entry.envType = look.type;
        entry.enableFog = look.fog;
        entry.fogColor = look.fogColor;
        entry.fogStart = look.fogStart;
        entry.fogEnd = look.fogEnd;
        manager->envirnoments.push_back(entry);
    }
}

// ---- money ---------------------------------------------------------------------------

// How a piece moves under the spawner's pushes. Both weigh a kilogram, the
// weight those pushes are made for: a coin is thrown down at 0.6 m/s spinning
// at the engine's 7 rad/s and settles where it lands; a note is tossed up and
// forward at 1.8 m/s and tumbles, and the air slows it hard like paper (drag 6:
// no more than 0.3 m forward, about 0.25 m before it lands, so that the notes
// come down on the middle of the counter rather than over its back edge, which
// the forward push points to) and calms its tumble (angular drag 2) so that it
// comes down flat.
struct PieceBody {
    float mass, drag, angularDrag;
};
constexpr PieceBody CoinBody{1, 0, 0.5f};
constexpr PieceBody NoteBody{1, 6, 2};

Object* MoneyTemplate(Build& b, Object* parent, const std::string& name, MeshKind mesh, Color color,
                      Vector3 scale, Vector3 colliderSize, PieceBody physics,
                      std::optional<Color> glow = std::nullopt) {
    if (!b.ForPlayer()) return b.Make(name, parent);
    Object* piece = Shape(b, name, parent, mesh, color, Vector3(0), scale);
    auto* renderer = piece->GetComponent<engine::MeshRenderer>();
    renderer->instancingKey = "money";
    // Where the light casts no shadow map, a soft shadow under it once it rests.
    piece->AddComponent<RestingContactShadow>();
    // A faint glow keeps metal bright where the counter light falls off.
    if (glow) renderer->material.emissive = *glow;
    piece->AddComponent<engine::BoxCollider>(colliderSize);
    auto* body = piece->AddComponent<engine::Rigidbody>();
    body->SetMass(physics.mass);
    body->SetDrag(physics.drag);
    body->SetAngularDrag(physics.angularDrag);
    // Over the counter's front it falls out of the picture instead of hanging there.
    piece->AddComponent<FallOffCounter>()->counterTop = CounterTop;
    return piece;
}

void BuildPool(Build& b) {
    const GameplayContent& c = b.content;
    Object* templates = b.Make("MoneyTemplates");
    templates->SetActive(false);
    Object* stock = b.Make("MoneyStock");
    Object* poolObject = b.Make("MoneyPool");
    // The sweeper: the pool's first child, a broom-like bar in front of the money.
    if (b.ForPlayer()) {
        Object* sweeper = Shape(b, "Sweeper", poolObject, MeshKind::Box, Color(0.55f, 0.35f, 0.2f),
                                {0, 1.06f, -0.75f}, {CounterWidth - 0.2f, 0.1f, 0.08f});
        Shape(b, "Bristles", sweeper, MeshKind::Box, Color(0.9f, 0.8f, 0.45f), {0, -0.4f, 0.6f},
              {0.98f, 0.4f, 1.2f});
    } else {
        b.Make("Sweeper", poolObject);
    }

    auto* pool = poolObject->AddComponent<PoolManager>();
    // Coins are flat cylinders; their colliders thin boxes of the same footprint,
    // which lie still where they land: a round collider rolls off on its rim,
    // and sank into the counter under a pile.
    const float diameters[] = {0.075f, 0.09f, 0.1f};
    Object* coins[3];
    const char* names[] = {"SmallCoin", "MediumCoin", "BigCoin"};
    for (int k = 0; k < 3; ++k) {
        const float thick = 0.014f + 0.003f * static_cast<float>(k);
        coins[k] =
            MoneyTemplate(b, templates, names[k], MeshKind::Cylinder, Coin[k],
                          CylinderScale(diameters[k], thick), {1, 2, 1}, CoinBody, CoinGlow[k]);
        if (b.ForPlayer()) DressCoin(*coins[k], k);
        coins[k]->tag = MoneyTag(static_cast<MoneyType>(k));
    }
    pool->smallCoinPrefab = coins[0];
    pool->mediumCoinPrefab = coins[1];
    pool->bigCoinPrefab = coins[2];
    pool->dollarPrefab =
        MoneyTemplate(b, templates, "Dollar", MeshKind::Box, NoteGreen, {0.2f, 0.006f, 0.095f},
                      {1, 1, 1}, NoteBody, Color(0.02f, 0.08f, 0.03f));
    if (b.ForPlayer()) DressNote(*pool->dollarPrefab.Get(), c.moneyValues);
    pool->dollarPrefab->tag = MoneyTag(MoneyType::dollar);
    pool->noOfSmallCoins = c.smallCoins;
    pool->noOfMediumCoins = c.mediumCoins;
    pool->noOfBigCoins = c.bigCoins;
    pool->noOfDollars = c.notes;
    pool->dropBeyondZ = CounterBackZ;
    pool->coinParent = &stock->transform();
    pool->dollarParent = &stock->transform();
    pool->Generate(); // the stock is made with the scene, before play
}

// ---- the flow controller, the light and the confetti ------------------------------------

void BuildLight(Build& b) {
    // The scene's one main light (its shadows follow the device tier) gets the shop's warm tone.
    engine::Light* light = b.parts.mainLight;
    if (!light) {
        light = b.Make("Directional Light")->AddComponent<engine::Light>();
        light->transform().SetLocalEulerAngles({50, -30, 0});
        light->shadows = engine::LightShadows::Soft;
        b.parts.mainLight = light;
    }
    light->intensity = 1.05f;
    light->color = Color(1.0f, 0.96f, 0.88f);
}

// The colours of the confetti.
const std::vector<Color> kConfettiColors{{0.95f, 0.3f, 0.35f, 1},
                                         {0.3f, 0.7f, 0.95f, 1},
                                         {0.98f, 0.85f, 0.25f, 1},
                                         {0.45f, 0.85f, 0.4f, 1},
                                         {0.8f, 0.45f, 0.9f, 1}};

void BuildConfetti(Build& b, GameController& controller) {
    Object* confetti = b.Make("Confetti");
    confetti->transform().SetLocalPosition(b.content.handOverSpot + Vector3(0, 0.1f, 0));
    confetti->SetActive(false);
    auto* burst = confetti->AddComponent<engine::ParticleBurst>();
    burst->count = 140;
    burst->colors = kConfettiColors;
    // Slow and light, so the paper lingers over the counter while the win sinks in;
    // thin and small, and falling back before it comes near the camera or the title.
    burst->minSpeed = 0.45f;
    burst->maxSpeed = 0.9f;
    burst->gravity = 0.5f;
    burst->coneAngle = 45.0f;
    burst->lifetime = 7.0f;
    burst->size = 0.026f;
    burst->thickness = 0.04f;
    burst->seed = 11;
    // And with it a shower that fills the screen for a second and a half: from
    // between the table camera and the product, thrown up and out, leaning away
    // from the camera so that none flies into the lens, and coming down fast
    // through the whole picture.
    Object* shower = b.Make("ConfettiShower", confetti);
    shower->transform().SetLocalPosition({0, 0.75f, -0.35f});
    shower->transform().SetLocalEulerAngles({25, 0, 0});
    auto* rain = shower->AddComponent<engine::ParticleBurst>();
    rain->count = 520;
    rain->colors = kConfettiColors;
    rain->minSpeed = 1.2f;
    rain->maxSpeed = 3.0f;
    rain->gravity = 2.8f;
    rain->coneAngle = 80.0f;
    rain->lifetime = 1.8f;
    rain->size = 0.024f;
    rain->thickness = 0.04f;
    rain->seed = 23;
    controller.confetti = confetti;
}

void BuildLevelFlow(Build& b) {
    if (b.ForPlayer()) BuildLight(b);
    auto* controller = b.Make("GameController")->AddComponent<GameController>();
    if (b.ForPlayer()) {
        BuildConfetti(b, *controller);
        // On a dark pill sitting on the price panel at the foot of the screen: white
        // on dark reads over every shop's counter, and the money never lands over it.
        engine::Image* rate = Panel(b, "SpawnInfoBack", b.parts.gamePlayCanvas, {0.5f, 0},
                                    {0.5f, 0}, {0, scenes::ui::kSafeBottom + 60 + 190 + 12},
                                    {300, 68}, Color(0.08f, 0.07f, 0.1f, 0.75f));
        rate->sprite = "pill";
        controller->spawnInfo = Label(b, "SpawnInfo", &rate->gameObject(), {0.5f, 0.5f}, {0, 0},
                                      {300, 68}, scenes::ui::kLabelSize, "0.0/sec");
        controller->spawnInfo->fontStyle = engine::FontStyle::Bold;
    }
    b.Make("ProductPriceHandler")->AddComponent<ProductPriceHandler>();
}

// ---- economy and its interface ----------------------------------------------------------

// Number pop-ups for what an amount gains: a pool of outlined labels at `at`
// (anchored at `anchor` of `parent`), rising by `rise`, fed by a GainPops.
void BuildGainPops(Build& b, Object* parent, GainPops::Counts counts, Vector2 anchor, Vector2 at,
                   Vector2 rise, Color color) {
    Object* holder =
        b.Make(counts == GainPops::Counts::Payment ? "PaymentPops" : "PointsPops", parent);
    Place(holder, anchor, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* pops = holder->AddComponent<NumberPops>();
    pops->rise = rise;
    for (int i = 0; i < 4; ++i) {
        engine::Text* label =
            Label(b, "Pop", parent, anchor, at, {320, 80}, scenes::ui::kHeadlineSize, "+0");
        label->fontStyle = engine::FontStyle::Bold;
        label->color = color;
        scenes::ui::Outlined(label, 0.09f);
        pops->labels.push_back(label);
    }
    auto* gains = holder->AddComponent<GainPops>();
    gains->counts = counts;
    gains->pops = pops;
    // Points tick in about twice a second: gathered over longer, they pop one by one.
    if (counts == GainPops::Counts::Points) gains->interval = 0.7f;
}

void BuildPayment(Build& b) {
    auto* money = b.Make("MoneyManager")->AddComponent<MoneyManager>();
    money->moneyVal = b.content.moneyValues;
    if (!b.ForPlayer()) return;
    // At the foot of the screen, over the front of the counter: the top of the screen
    // stays clear for the cashier's face while the player pays.
    engine::Image* panel =
        Panel(b, "PriceDescription", b.parts.gamePlayCanvas, {0.5f, 0}, {0.5f, 0},
              {0, scenes::ui::kSafeBottom + 60}, {720, 190}, scenes::ui::kBackdrop);
    panel->sprite = "rounded";
    money->priceDescription = &panel->gameObject();
    money->cashSpentInfo = Label(b, "CashSpentInfo", &panel->gameObject(), {0.5f, 1}, {0, -60},
                                 {700, 96}, scenes::ui::kFigureSize, "$0.00/$0");
    money->cashSpentInfo->fontStyle = engine::FontStyle::Bold;
    money->cashSpentInfo->shadowColor = scenes::ui::kTextShadow;
    Panel(b, "FillBarBack", &panel->gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 30}, {620, 44},
          Color(0.1f, 0.1f, 0.1f, 0.9f))
        ->sprite = "pill";
    engine::Image* bar = Panel(b, "FillBar", &panel->gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 30},
                               {620, 44}, Color(0.35f, 0.85f, 0.35f, 1));
    bar->sprite = "pill";
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
    bar->SetFillAmount(0);
    money->fillBar = bar;
    // What each burst pays pops up over the counter, above the rate and the panel.
    BuildGainPops(b, b.parts.gamePlayCanvas, GainPops::Counts::Payment, {0.5f, 0},
                  {0, scenes::ui::kSafeBottom + 60 + 190 + 12 + 68 + 60}, {0, 110},
                  Color(0.62f, 1.0f, 0.5f));
}

void BuildPoints(Build& b) {
    auto* points = b.Make("PointsManager")->AddComponent<PointsManager>();
    if (!b.ForPlayer()) return;
    Object* canvas = b.parts.canvasRoot;
    using namespace scenes::ui;
    // A pill in the top right corner, inside the screen's safe edges: the coin, then the
    // number, right-aligned with room to grow to the left.
    engine::Image* back = Panel(b, "PointsBack", canvas, {1, 1}, {1, 1}, {-kSafeSide, -kSafeTop},
                                {290, 96}, kBackdrop);
    back->sprite = "pill";
    Object& pill = back->gameObject();
    engine::Image* coin =
        Panel(b, "PointsCoin", &pill, {0, 0.5f}, {0.5f, 0.5f}, {52, 0}, {76, 76}, Color::White());
    coin->sprite = icons::Coin;
    // The manager writes the balance to its own label; the counter shows it counting up.
    points->pointsText = Label(b, "PointsText", &pill, {0.5f, 0.5f}, {0, 0}, {0, 0}, kHeadlineSize,
                               "0", engine::TextAnchor::MiddleRight);
    points->pointsText->gameObject().SetActive(false);
    // Wide enough for the longest balance of one suffix ("899.9k").
    engine::Text* shown = Label(b, "PointsShown", &pill, {0.5f, 0.5f}, {42, 0}, {182, 90},
                                kHeadlineSize - 8, "0", engine::TextAnchor::MiddleRight);
    shown->fontStyle = engine::FontStyle::Bold;
    shown->shadowColor = kTextShadow;
    auto* counter = pill.AddComponent<PointsCounter>();
    counter->label = shown;
    counter->icon = &coin->gameObject();
    // A pop of the balance, ready on the display for whoever wants to play it.
    auto* pop = points->pointsText->gameObject().AddComponent<engine::Animator>();
    pop->clips["pop"] = engine::AnimationClip::Bounce(8.0f, 0.3f);
    points->anim = pop;
    // The points that come in pop up under the pill and rise to it.
    BuildGainPops(b, canvas, GainPops::Counts::Points, {1, 1},
                  {-kSafeSide - 145, -kSafeTop - 96 - 130}, {0, 90}, Color(1.0f, 0.88f, 0.35f));
}

void BuildLadder(Build& b) {
    auto* ladder = b.Make("UpgradeManager")->AddComponent<UpgradeManager>();
    b.ladder = ladder;
    ladder->noOfMoney = b.content.moneyCounts;
}

// A round badge that switches the sound: its picture and colour show the state,
// read again from the settings record whenever it is shown.
void SoundBadge(Build& b, Object* canvas, Vector2 pivot, Vector2 at) {
    engine::Image* sound =
        Panel(b, "SoundButton", canvas, {0, 1}, pivot, at, {120, 120}, Color::White(), true);
    sound->sprite = icons::SoundOn;
    auto* soundButton = sound->gameObject().AddComponent<engine::Button>();
    auto* toggle = sound->gameObject().AddComponent<ToggleButtonAudio>();
    toggle->image = sound;
    toggle->OnColor = toggle->OffColor = Color::White();
    toggle->OnSprite = icons::SoundOn;
    toggle->OffSprite = icons::SoundOff;
    engine::Handle<ToggleButtonAudio> soundTarget = toggle;
    soundButton->onClick.Subscribe([soundTarget] {
        if (ToggleButtonAudio* t = soundTarget.Get()) t->Toggle();
    });
}

void BuildVibration(Build& b) {
    b.Make("VibrationController")->AddComponent<VibrationController>();
    Object* speaker = b.Make("SoundManager");
    speaker->AddComponent<SoundManager>();
    speaker->AddComponent<MoneySounds>();
    speaker->AddComponent<ShopMusic>();
    auto* manager = b.Make("VibrationManager")->AddComponent<VibrationManager>();
    using namespace scenes::ui;
    icons::Register();
    // Round badges painted by code: the picture and the colour both show the state.
    const Vector2 corner{kSafeSide, -kSafeTop};
    engine::Image* icon = Panel(b, "VibrationButton", b.parts.mainMenuCanvas, {0, 1}, {0, 1},
                                corner, {120, 120}, Color::White(), true);
    auto* button = icon->gameObject().AddComponent<engine::Button>();
    engine::Handle<VibrationManager> target = manager;
    button->onClick.Subscribe([target] {
        if (VibrationManager* m = target.Get()) m->OnVibrateButtonClick();
    });
    manager->buttonImage = icon;
    manager->enableSprite = icons::VibrationOn;
    manager->disableSprite = icons::VibrationOff;

    // The sound switch beside it edits the settings record's `Sounds` flag; while
    // playing, another sits beside the vibration switch of the play screen.
    SoundBadge(b, b.parts.mainMenuCanvas, {0, 1}, corner + Vector2(150, 0));
    SoundBadge(b, b.parts.gamePlayCanvas, {0.5f, 0.5f},
               {kSafeSide + 60 + 150, -(kSafeTop + 48) - 48 - 30 - 60});
}

// A deep orange, so that white type reads on it; the button's shadow gives it depth.
constexpr Color kCardColor{0.97f, 0.58f, 0.12f};

UpgradeItem* BuildUpgradeButton(Build& b, UpgradeItem::ItemType type, const char* title,
                                float anchorX, int maxIndex) {
    Object* o =
        b.Make(std::string(title) + "Upgrade", b.ForPlayer() ? b.parts.mainMenuCanvas : nullptr);
    o->SetActive(false); // fields first, then created, as a scene load does
    if (!b.ForPlayer()) {
        auto* item = o->AddComponent<UpgradeItem>();
        item->itemType = type;
        item->maxIndex = maxIndex;
        return item;
    }
    // Narrow enough that three keep a margin from the edges and each other on a 9:21 screen.
    Place(o, {anchorX, 0}, {0.5f, 0}, {0, 70}, {264, 330});
    auto* face = o->AddComponent<engine::Image>();
    face->color = kCardColor;
    face->sprite = "rounded";
    o->AddComponent<engine::Button>();
    auto* item = o->AddComponent<UpgradeItem>();
    item->itemType = type;
    item->maxIndex = maxIndex;
    // Affordable or not, the card keeps its shape; the button's tint tells them apart.
    item->enabledSprite = "rounded";
    item->disabledSprite = "rounded";
    // White on the bright card reads through a dark outline.
    using scenes::ui::Outlined;
    Outlined(
        Label(b, "Title", o, {0.5f, 1}, {0, -46}, {280, 60}, scenes::ui::kLabelSize + 2, title))
        ->shadowColor = scenes::ui::kTextShadow;
    item->lvlText = Outlined(
        Label(b, "LvlText", o, {0.5f, 1}, {0, -100}, {280, 50}, scenes::ui::kSmallSize, "LVL 1"));
    // The two values lean on the arrow, so that wide ones ("55.00") keep clear of it.
    item->currentValText = Label(b, "CurrentValText", o, {0.5f, 0.5f}, {-82, -5}, {124, 60},
                                 scenes::ui::kLabelSize, {}, engine::TextAnchor::MiddleRight);
    Outlined(item->currentValText.Get())->shadowColor = scenes::ui::kTextShadow;
    // The arrow and the next value, hidden together at the top level.
    Object* step = b.Make("Step", o);
    Place(step, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {264, 330});
    Outlined(Label(b, "Arrow", step, {0.5f, 0.5f}, {0, -5}, {40, 60}, scenes::ui::kLabelSize, ">"));
    item->nextValText = Label(b, "NextValText", step, {0.5f, 0.5f}, {82, -5}, {124, 60},
                              scenes::ui::kLabelSize, {}, engine::TextAnchor::MiddleLeft);
    Outlined(item->nextValText.Get())->shadowColor = scenes::ui::kTextShadow;
    // The price in points: a coin, then the number (both hidden at the top level).
    item->priceText.textMesh = Label(b, "PriceText", o, {0.5f, 0}, {40, 58}, {180, 70},
                                     scenes::ui::kHeadlineSize, {}, engine::TextAnchor::MiddleLeft);
    Outlined(item->priceText.textMesh.Get())->shadowColor = scenes::ui::kTextShadow;
    Panel(b, "PriceCoin", &item->priceText.textMesh->gameObject(), {0, 0.5f}, {0.5f, 0.5f},
          {-34, 0}, {54, 54}, Color::White())
        ->sprite = icons::Coin;
    item->priceText.enabledColor = Color::White();
    item->priceText.disabledColor = Color(0.85f, 0.85f, 0.85f);
    // At the top, a gold badge takes the price's place.
    engine::Image* badge =
        Panel(b, "Max", o, {0.5f, 0}, {0.5f, 0.5f}, {0, 58}, {220, 64}, Color(1.0f, 0.8f, 0.22f));
    badge->sprite = "pill";
    Label(b, "Caption", &badge->gameObject(), {0.5f, 0.5f}, {0, 0}, {220, 64},
          scenes::ui::kSmallSize, "TOP LEVEL")
        ->color = Color(0.42f, 0.22f, 0.05f);
    badge->gameObject().SetActive(false);
    item->max = &badge->gameObject();
    auto* look = o->AddComponent<UpgradeCardLook>();
    look->item = item;
    look->face = face;
    look->step = step;
    look->faceColor = kCardColor;
    look->topColor = Color(0.15f, 0.6f, 0.4f);
    return item; // shown by the load gate at the end of the gameplay (see BuildUpgrades)
}

// Over the counter, between the products and the upgrade cards: the game's
// title, the level about to be played and, on the first level, what to do.
// The places given are a 9:16 screen's; the header places them afresh from
// where the camera shows the row (MenuHeader).
MenuHeader* BuildMenuHeader(Build& b) {
    Object* menu = b.parts.mainMenuCanvas;
    engine::Text* title = Label(b, "GameTitle", menu, {0.5f, 0}, {0, 650}, {900, 120},
                                scenes::ui::kTitleSize, "CASHIER");
    title->fontStyle = engine::FontStyle::Bold;
    title->color = Color(1.0f, 0.88f, 0.35f);
    title->shadowColor = Color(0, 0, 0, 0.6f);
    scenes::ui::Outlined(title, 0.07f);
    engine::Image* level = Panel(b, "LevelBadge", menu, {0.5f, 0}, {0.5f, 0.5f}, {0, 556},
                                 {300, 76}, scenes::ui::kBackdrop);
    level->sprite = "pill";
    engine::Text* number = Label(b, "LevelText", &level->gameObject(), {0.5f, 0.5f}, {0, 0},
                                 {300, 76}, scenes::ui::kLabelSize, "LEVEL 1");
    number->fontStyle = engine::FontStyle::Bold;
    engine::Image* prompt = Panel(b, "TapPrompt", menu, {0.5f, 0}, {0.5f, 0.5f}, {0, 466},
                                  {620, 72}, Color(1, 1, 1, 0.92f));
    prompt->sprite = "pill";
    engine::Text* ask = Label(b, "Caption", &prompt->gameObject(), {0.5f, 0.5f}, {0, 0}, {620, 72},
                              scenes::ui::kSmallSize, "TAP A PRODUCT TO BUY IT");
    ask->color = Color(0.45f, 0.22f, 0.05f);
    ask->fontStyle = engine::FontStyle::Bold;
    auto* header = b.Make("MenuHeader", menu)->AddComponent<MenuHeader>();
    header->levelText = number;
    header->prompt = &prompt->gameObject();
    header->title = &title->gameObject();
    header->badge = &level->gameObject();
    return header;
}

void BuildUpgrades(Build& b, MenuHeader* header) {
    using T = UpgradeItem::ItemType;
    UpgradeItem* speed = BuildUpgradeButton(b, T::Speed, "SPEED", 0.18f, 0);
    UpgradeItem* amount = BuildUpgradeButton(b, T::Amount, "VALUE", 0.5f, b.content.amountMaxIndex);
    UpgradeItem* points =
        BuildUpgradeButton(b, T::Points, "POINTS", 0.82f, b.content.pointsMaxIndex);
    b.ladder->upgradeItem = speed;
    b.parts.saveLoad->items = {speed, amount, points};
    if (header) header->floor = &engine::RectTransform::Of(amount->gameObject());
    // The buttons sit under the main-menu canvas, which comes before the level
    // manager in the tree; they are switched on from here so that they are
    // created and started after it and after the economy they apply to.
    auto* gate = b.Make("UpgradeButtonsOnLoad")->AddComponent<ActivateOnLoad>();
    for (UpgradeItem* item : {speed, amount, points})
        gate->objects.push_back(&item->gameObject());
}

// ---- levels --------------------------------------------------------------------------

// What a player sees of a row product: the tap target's collider, price card
// and tag, and the model beside it that goes to the slot once paid.
struct ProductLook {
    engine::TextMesh* priceTag = nullptr;
    EndProdcut* model = nullptr;
};

ProductLook DressProduct(Build& b, Object& levelObject, Object& target, const ProductContent& p,
                         float x, Transform& slot, Transform& spot) {
    Object* model = b.Make(p.name + " Model", &levelObject);
    // Models are centred: the row stands them on the counter top.
    const Vector3 at{x, 1.0f + BuildProductModel(b.scene, *model, p), 0.3f};
    target.transform().SetLocalPosition(at);
    target.AddComponent<engine::BoxCollider>(Vector3(0.42f, 0.5f, 0.42f));
    // A small white card with dark print reads against any wall.
    Object* card = Shape(b, "PriceCard", &target, MeshKind::Box, Color(0.99f, 0.97f, 0.9f),
                         {0, 0.3f, -0.04f}, {0.26f, 0.12f, 0.012f});
    card->GetComponent<engine::MeshRenderer>()->material.lit = false;
    Shape(b, "CardEdge", card, MeshKind::Box, Color(0.85f, 0.2f, 0.2f), {0, -0.5f, 0},
          {1.0f, 0.12f, 1.1f})
        ->GetComponent<engine::MeshRenderer>()
        ->material.lit = false;
    Object* tag = b.Make("PriceTag", &target);
    tag->transform().SetLocalPosition({0, 0.305f, -0.05f});
    ProductLook look;
    look.priceTag = tag->AddComponent<engine::TextMesh>();
    look.priceTag->characterSize = 0.018f;
    look.priceTag->fontSize = 48;
    look.priceTag->color = Color(0.12f, 0.1f, 0.08f);

    // The model's root keeps unit scale so that the slot's and the hand-over spot's
    // scales are factors of the product's own size.
    model->transform().SetLocalPosition(at);
    model->SetActive(false); // the row shows them one by one
    look.model = model->AddComponent<EndProdcut>();
    look.model->uiTarget = &slot;
    look.model->tableTarget = &spot;
    return look;
}

void BuildLevel(Build& b, const LevelContent& level, const std::vector<ProductContent>& products,
                EnvirnomentType env) {
    const GameplayContent& c = b.content;
    Object* levelObject = b.scene.CreateObject(level.name, &b.parts.levelsRoot->transform());
    levelObject->SetActive(false);
    auto* handler = levelObject->AddComponent<ProductHandler>();
    handler->layer = 1 << ProductLayer;

    Object* slot = b.Make("ProductSlot", levelObject);
    slot->transform().SetLocalPosition(c.productSlot);
    slot->transform().SetLocalScale(Vector3(c.productSlotScale));
    Object* spot = b.Make("HandOverSpot", levelObject);
    spot->transform().SetLocalPosition(c.handOverSpot);
    spot->transform().SetLocalScale(Vector3(c.handOverScale));
    if (b.ForPlayer()) {
        // The mat is wider than the product (0.3 units) so that it shows round it as a
        // plate, and narrow enough to stay inside a 9:21 screen.
        Object* marker = Shape(b, "TargetMarker", levelObject, MeshKind::Cylinder, Color::White(),
                               c.productSlot - Vector3(0, 0.12f * c.productSlotScale, 0),
                               CylinderScale(0.35f * c.productSlotScale, 0.012f));
        marker->GetComponent<engine::MeshRenderer>()->sharedMesh = ProductSlotMesh();
        marker->SetActive(false);
        handler->targetSprite = marker;
    }

    const int n = static_cast<int>(products.size());
    for (int i = 0; i < n; ++i) {
        const ProductContent& p = products[i];
        // Spaced to keep the outer products inside a narrow (9:21) screen.
        const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(n - 1)) * 0.41f;
        // The tap target carries the collider and the price tag; the model is separate.
        Object* target = b.Make(p.name, levelObject);
        target->layer = ProductLayer;
        target->transform().SetLocalPosition({x, 1.0f, 0.3f});
        const ProductLook look = b.ForPlayer() ? DressProduct(b, *levelObject, *target, p, x,
                                                              slot->transform(), spot->transform())
                                               : ProductLook{};
        auto* item = target->AddComponent<ProductItem>();
        item->price = p.price;
        item->priceText = look.priceTag;
        item->endProduct = look.model;
        handler->products.push_back(item);
    }

    auto* properties = levelObject->AddComponent<LevelSpecificProperties>();
    properties->productHandler = handler;
    properties->envType = env;
    b.parts.levelManager->levels.push_back(levelObject);
}

EnvirnomentType LevelEnvironment(const GameplayContent& c, const LevelContent& level) {
    for (const EnvironmentContent& e : c.environments)
        if ((e.type == EnvirnomentType::Env1 && level.environment == "Env1") ||
            (e.type == EnvirnomentType::Env2 && level.environment == "Env2") ||
            (e.type == EnvirnomentType::Env3 && level.environment == "Env3"))
            return e.type;
    throw std::runtime_error(level.name + ": no environment " + level.environment +
                             " in Content/Gameplay");
}

void BuildLevels(Build& b) {
    const auto& levels = b.parts.content->levels;
    if (b.content.levelProducts.size() != levels.size())
        throw std::runtime_error("Content/Game: every level needs its Products");
    for (size_t i = 0; i < levels.size(); ++i)
        BuildLevel(b, levels[i], b.content.levelProducts[i],
                   LevelEnvironment(b.content, levels[i]));
}

} // namespace

// Content faults stop the start here, as they do where the level list is read:
// the levels kept have been read whole, models included, so a fault left is
// one that no level escapes.
void BuildGameplay(GameSceneParts& parts) {
    const GameplayContent& content = parts.gameplay ? *parts.gameplay : Gameplay();
    if (!parts.simulation) PrepareCanvases(parts);
    Build b{parts, content, *parts.scene};
    b.root = parts.scene->CreateObject("Gameplay");
    // Scene order: the flow controller and the environments first (the level
    // object wires them when it is shown), then payment, points and the ladder,
    // and only then the upgrade buttons, which apply their levels to all four.
    BuildLevelFlow(b);
    BuildEnvironments(b);
    BuildPool(b);
    BuildPayment(b);
    BuildPoints(b);
    BuildLadder(b);
    if (b.ForPlayer()) BuildVibration(b); // haptics and sound, and their switches
    MenuHeader* header = b.ForPlayer() ? BuildMenuHeader(b) : nullptr;
    BuildUpgrades(b, header);
    BuildLevels(b);
}

} // namespace scenes
