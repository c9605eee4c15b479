/*
 * Runs a level's product choice as a one-way sequence. EnableProducts starts a routine that
 * reveals the models and then sets canSelect, the gate Update checks before it looks for what lies
 * under a touch. A hit on a product closes the gate, reports the price to the game controller and
 * clears the rest of the row. OnGiveProduct later acts on the product remembered in
 * currentProduct.
 */
#include "cashier/gameplay/ProductHandler.h"

#include "cashier/gameplay/EndProdcut.h"
#include "cashier/gameplay/GameController.h"
#include "cashier/gameplay/ProductItem.h"
#include "cashier/gameplay/SoundManager.h"
#include "engine/core/Engine.h"
#include "template/levels/LevelManager.h"
#include "template/utility/PointerPick.h"

ProductHandler* ProductHandler::Shown() {
    LevelManager* levels = LevelManager::Instance.Get();
    engine::Object* level = levels ? levels->Level.Get() : nullptr;
    return level && level->ActiveInHierarchy() ? level->GetComponent<ProductHandler>() : nullptr;
}

void ProductHandler::EnableProducts() {
    StartRoutine(ShowProducts());
}

engine::Routine ProductHandler::ShowProducts() {
    for (size_t i = 0; i < products.size(); ++i) {
        if (ProductItem* p = products[i].Get())
            if (EndProdcut* e = p->endProduct.Get()) e->gameObject().SetActive(true);
        co_await engine::WaitForSeconds{0.25f};
    }
    // The wait follows each entry, the last and null ones included, so a row of three accepts taps
    // about 0.75 s after it starts.
    canSelect = true;
}

void ProductHandler::Update() {
    const engine::Input& input = engine::Engine::Current().GetInput();
    if (!canSelect || input.TouchCount() < 1) return;
    // Only the first touch, and only in the frame it begins.
    const engine::Touch& touch = input.GetTouch(0);
    if (touch.phase != engine::TouchPhase::Began) return;
    if (engine::Object* hit =
            PointerPick::ObjectUnder(touch.position, static_cast<uint32_t>(layer)))
        OnProductClicked(hit->transform());
}

void ProductHandler::OnProductClicked(engine::Transform& hit) {
    // Something else on the product layer is not a choice: the row stays open.
    ProductItem* chosen = hit.gameObject().GetComponent<ProductItem>();
    if (!chosen) return;
    // Closed before the choice is acted on, so a later tap cannot choose a second product.
    canSelect = false;
    currentProduct = chosen;
    if (auto* sm = SoundManager::instance.Get()) sm->PlayProductChosen();
    if (auto* gc = GameController::instance.Get()) gc->OnProductSelected(chosen->price);
    // The chosen model leaves its product object before the row is hidden.
    chosen->MakeProductTarget();
    for (auto& h : products) {
        ProductItem* p = h.Get();
        if (!p) continue;
        if (p != chosen)
            if (EndProdcut* e = p->endProduct.Get()) e->gameObject().SetActive(false);
        // The chosen product's click target goes too; its model stays active because it is a
        // separate object.
        p->gameObject().SetActive(false);
    }
    if (auto* t = targetSprite.Get()) t->SetActive(true);
}

void ProductHandler::OnGiveProduct() {
    if (auto* p = currentProduct.Get()) p->GiveProduct();
    if (auto* t = targetSprite.Get()) t->SetActive(false);
}
