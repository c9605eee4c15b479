/*
 * Answers questions about the running scene by looking up the live objects afresh on each call, so
 * nothing is cached between calls. The product queries all go through CurrentProducts, which makes
 * an index from one valid for another as long as the row has not changed in between. Purchase,
 * upgrade and counter queries start from a singleton handle instead. When the object they need is
 * absent they return an empty value such as null, zero, false or no point, so they can be called
 * before a level is set up.
 */
#include "cashier/scenes/GameplayQueries.h"

#include "cashier/gameplay/GameController.h"
#include "cashier/gameplay/MoneyManager.h"
#include "cashier/gameplay/PoolManager.h"
#include "cashier/gameplay/ProductHandler.h"
#include "cashier/gameplay/ProductItem.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "template/levels/LevelManager.h"
#include "template/save_load/SaveLoadController.h"

#include <algorithm>
#include <vector>

namespace scenes {

ProductHandler* CurrentProductHandler() {
    return ProductHandler::Shown();
}

// Handles that no longer resolve are skipped, so an index into this list can be lower than the
// same product's index in the handler's own list.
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

// Rebuilds the product list, then checks the index against it, so an index kept from an earlier
// row gives no point rather than a bad access.
std::optional<engine::Vector2> ProductScreenPoint(int index) {
    const auto products = CurrentProducts();
    engine::Camera* camera = engine::Camera::Main();
    if (!camera || index < 0 || index >= static_cast<int>(products.size())) return std::nullopt;
    ProductItem* product = products[index];
    if (!product->gameObject().ActiveInHierarchy()) return std::nullopt;
    engine::Vector3 centre = product->transform().Position();
    // The collider's centre is in the product's local space and has to be transformed to world
    // space; without a collider the object's own position serves.
    if (auto* collider = product->GetComponent<engine::Collider>())
        centre = product->transform().TransformPoint(collider->Center());
    const engine::Vector3 screen = camera->WorldToScreenPoint(centre);
    // A point behind the camera still projects to some x and y, so the depth has to be tested
    // before those are used.
    if (screen.z <= 0) return std::nullopt;
    return engine::Vector2(screen.x, screen.y);
}

int CheapestProduct() {
    const auto products = CurrentProducts();
    int best = -1;
    // The strict comparison keeps the first of equally cheap products: prices 5, 3, 3 give index
    // 1.
    for (int i = 0; i < static_cast<int>(products.size()); ++i)
        if (best < 0 || products[i]->price < products[best]->price) best = i;
    return best;
}

UpgradeItem* UpgradeButton(UpgradeItem::ItemType type) {
    SaveLoadController* save = SaveLoadController::Instance.Get();
    if (!save) return nullptr;
    // The saved items can be of other classes, for which the cast gives null; the first upgrade of
    // the wanted type is returned.
    for (const auto& h : save->items)
        if (auto* item = dynamic_cast<UpgradeItem*>(h.Get()); item && item->itemType == type)
            return item;
    return nullptr;
}

std::optional<engine::Vector2> ButtonScreenPoint(const UpgradeItem& item) {
    engine::Object& o = item.gameObject();
    auto* rect = o.GetComponent<engine::RectTransform>();
    if (!rect || !o.ActiveInHierarchy()) return std::nullopt;
    return rect->ScreenRect().Center();
}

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

namespace {

// The shown counter's box, from the collider of the active environment.
std::optional<std::pair<engine::Vector3, engine::Vector3>> CounterBox() {
    for (engine::BoxCollider* box :
         engine::Engine::Current().FindObjectsOfType<engine::BoxCollider>()) {
        if (box->gameObject().name != "CounterCollider") continue;
        const engine::Transform& t = box->transform();
        // The absolute scale keeps the low corner below the high one when an axis is mirrored:
        // size 2 at scale -3 gives a half extent of 3.
        const engine::Vector3 half = box->Size() * glm::abs(t.LossyScale()) * 0.5f;
        const engine::Vector3 centre = t.TransformPoint(box->Center());
        return std::pair{centre - half, centre + half};
    }
    return std::nullopt;
}

} // namespace

// Sorts each piece into on, off or neither, then measures the pile from those on top. With the top
// at y = 1.0, a piece inside the outline counts as on from 0.95 to 1.3; one at 1.5 is still
// falling and adds only to dropped. So onCounter plus offCounter can be less than dropped. Without
// a counter box only dropped is filled in.
CounterPile PiecesOnCounter() {
    // Higher than any pile the pieces of one level make, lower than where they are dropped.
    constexpr float PileHeight = 0.3f;
    // The bottom of a high pile is pressed a little into the top.
    constexpr float SunkDepth = 0.05f;
    CounterPile pile;
    PoolManager* pool = PoolManager::instance.Get();
    if (!pool) return pile;
    const auto counter = CounterBox();
    const engine::Transform& t = pool->transform();
    std::vector<engine::Vector3> onTop;
    for (int i = 1; i < t.ChildCount(); ++i) { // the first child is the sweeper
        engine::Object& piece = t.GetChild(i)->gameObject();
        ++pile.dropped;
        if (!counter) continue;
        if (!piece.ActiveInHierarchy()) {
            ++pile.offCounter;
            continue;
        }
        const engine::Vector3 p = piece.transform().Position();
        const auto& [lo, hi] = *counter;
        const bool over = p.x >= lo.x && p.x <= hi.x && p.z >= lo.z && p.z <= hi.z;
        if (!over || p.y < hi.y - SunkDepth)
            ++pile.offCounter;
        else if (p.y <= hi.y + PileHeight)
            onTop.push_back(p - engine::Vector3(0, hi.y, 0));
    }
    pile.onCounter = static_cast<int>(onTop.size());
    // Returning here keeps the averages below from dividing by zero and the height from being read
    // out of an empty list.
    if (onTop.empty()) return pile;
    engine::Vector3 centre(0);
    for (const engine::Vector3& p : onTop)
        centre += p;
    centre /= static_cast<float>(onTop.size());
    std::vector<float> heights;
    for (const engine::Vector3& p : onTop) {
        pile.spread += glm::length(engine::Vector2(p.x - centre.x, p.z - centre.z));
        heights.push_back(p.y);
    }
    pile.spread /= static_cast<float>(onTop.size());
    // Multiplying before dividing keeps the integer index exact, and it stays below the size: 20
    // pieces give index 18, a single piece gives 0. Only that element has to be in its sorted
    // place, so a partial sort is enough.
    const auto ninth = heights.begin() + static_cast<long>(heights.size() * 9 / 10);
    std::nth_element(heights.begin(), ninth, heights.end());
    pile.height = *ninth;
    return pile;
}

} // namespace scenes
