/*
 * Answers questions about the running game for callers outside it: which products and buttons
 * exist, where they are on screen, and how the money and the level stand. Each query starts afresh
 * from the managers' static instances and keeps nothing between calls. A missing object gives
 * null, an empty value, zero or false instead of an error.
 */
#include "game/scenes/GameplayQueries.h"

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/MoneyManager.h"
#include "game/gameplay/ProductHandler.h"
#include "game/gameplay/ProductItem.h"
#include "game/levels/LevelManager.h"
#include "game/save_load/SaveLoadController.h"

namespace scenes {

// A level counts only while it is active in the hierarchy, so a level that is set but switched off
// gives null.
ProductHandler* CurrentProductHandler() {
    LevelManager* manager = LevelManager::Instance.Get();
    engine::Object* level = manager ? manager->Level.Get() : nullptr;
    return level && level->ActiveInHierarchy() ? level->GetComponent<ProductHandler>() : nullptr;
}

// Dead handles are dropped, so positions here can differ from those in the handler's list: with A,
// dead, C, product C has index 1. CheapestProduct and ProductScreenPoint both count in this list,
// so an index from one fits the other while the products stay the same.
std::vector<ProductItem*> CurrentProducts() {
    std::vector<ProductItem*> items;
    if (ProductHandler* handler = CurrentProductHandler())
        for (const auto& h : handler->products)
            if (ProductItem* p = h.Get()) items.push_back(p);
    return items;
}

bool ProductRowSelectable() {
    ProductHandler* handler = CurrentProductHandler();
    return handler && handler->CanSelect();
}

std::optional<engine::Vector2> ProductScreenPoint(int index) {
    const auto products = CurrentProducts();
    engine::Camera* camera = engine::Camera::Main();
    if (!camera || index < 0 || index >= static_cast<int>(products.size())) return std::nullopt;
    ProductItem* product = products[index];
    if (!product->gameObject().ActiveInHierarchy()) return std::nullopt;
    // The object's position is the fallback; with a collider, its local centre is used instead,
    // carried into world space.
    engine::Vector3 centre = product->transform().Position();
    if (auto* collider = product->GetComponent<engine::Collider>())
        centre = product->transform().TransformPoint(collider->Center());
    const engine::Vector3 screen = camera->WorldToScreenPoint(centre);
    // The depth is tested because a point that is not in front of the camera can still yield x and
    // y values.
    if (screen.z <= 0) return std::nullopt;
    return engine::Vector2(screen.x, screen.y);
}

int CheapestProduct() {
    const auto products = CurrentProducts();
    int best = -1;
    // The strict comparison keeps the first of equal prices: 5, 3, 3 gives index 1. With no
    // products the result stays -1, which ProductScreenPoint answers with no point.
    for (int i = 0; i < static_cast<int>(products.size()); ++i)
        if (best < 0 || products[i]->price < products[best]->price) best = i;
    return best;
}

// Returns the first live item of the type in the save controller's order, or null if there is
// none.
UpgradeItem* UpgradeButton(UpgradeItem::ItemType type) {
    SaveLoadController* save = SaveLoadController::Instance.Get();
    if (!save) return nullptr;
    for (const auto& h : save->items)
        if (UpgradeItem* item = h.Get(); item && item->itemType == type) return item;
    return nullptr;
}

std::optional<engine::Vector2> ButtonScreenPoint(const UpgradeItem& item) {
    engine::Object& o = item.gameObject();
    auto* rect = o.GetComponent<engine::RectTransform>();
    if (!rect || !o.ActiveInHierarchy()) return std::nullopt;
    return rect->ScreenRect().Center();
}

// Zero can mean that nothing was spent or that there is no MoneyManager; callers cannot tell the
// two apart.
float MoneyPaid() {
    MoneyManager* money = MoneyManager::instance.Get();
    return money ? money->MoneySpent() : 0.0f;
}

float Price() {
    MoneyManager* money = MoneyManager::instance.Get();
    return money ? money->TargetMoney() : 0.0f;
}

bool LevelWon() {
    GameController* controller = GameController::instance.Get();
    return controller && controller->IsCompleted();
}

} // namespace scenes
