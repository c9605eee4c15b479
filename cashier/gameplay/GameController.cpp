/*
 * Passes each stage of a purchase on to the parts received in Init and to the shared managers.
 * Each part is checked before use, so a missing one skips its own step while the others still run.
 * OnProductSelected opens the paying stage and OnGameCompleted closes it; the confetti is a
 * separate call, made when a product lands on the table.
 */
#include "cashier/gameplay/GameController.h"

#include "cashier/economy/Label.h"
#include "cashier/economy/PointsManager.h"
#include "cashier/gameplay/CamPositions.h"
#include "cashier/gameplay/HandAnim.h"
#include "cashier/gameplay/MoneyManager.h"
#include "cashier/gameplay/ProductHandler.h"
#include "cashier/gameplay/SoundManager.h"
#include "cashier/gameplay/Spawner.h"
#include "engine/platform/Culture.h"
#include "template/game_states/InputManager.h"
#include "template/levels/LevelManager.h"

engine::Handle<GameController> GameController::instance;

void GameController::Init(ProductHandler* refHandler, Spawner* refSpawner,
                          CamPositions* refCamPosHandler, HandAnim* currentHandAnim) {
    // The parts are stored before ShowProducts runs, because it reads the product row and the
    // camera from these fields.
    productHandler = refHandler;
    spawner = refSpawner;
    camPosHandler = refCamPosHandler;
    handAnim = currentHandAnim;
    ShowProducts();
}

void GameController::ShowProducts() {
    if (auto* p = productHandler.Get()) p->EnableProducts();
    if (auto* c = camPosHandler.Get()) c->FocusOnProduct();
}

void GameController::OnProductSelected(int price) {
    // The price goes in first, so the paid sum is back at zero before the spawner's object is
    // activated.
    if (auto* mm = MoneyManager::instance.Get()) mm->Init(price);
    if (auto* c = camPosHandler.Get()) c->FocusOnTable();
    if (auto* pm = PointsManager::instance.Get()) pm->StartGivingPoints();
    if (auto* s = spawner.Get()) s->gameObject().SetActive(true);
    if (auto* h = handAnim.Get()) h->HideAnim();
    if (auto* im = InputManager::instance.Get()) im->StartGame();
}

// MoneyManager uses this for its starting index; later index changes go through HandleSpawner,
// which calls SetType instead of Init.
void GameController::InitSpawner(MoneyType currentType) {
    if (auto* s = spawner.Get()) s->Init(currentType);
}

void GameController::HandleSpawner(MoneyType currentType) {
    if (auto* s = spawner.Get()) s->SetType(currentType);
}

void GameController::SetSpawnValue(int val) {
    if (auto* s = spawner.Get()) s->SetNoOfMoneyToSpawn(val);
}

void GameController::SetSpawnInfo(float val) {
    Label::Set(spawnInfo, engine::Culture::Fixed(val, 1) + "/sec");
}

void GameController::OnGameCompleted() {
    if (isCompleted) return;
    // Set before the calls below, so a completion reported again, even from inside one of them,
    // has no second effect.
    isCompleted = true;
    if (auto* pm = PointsManager::instance.Get()) pm->StopGivingPoints();
    if (auto* s = spawner.Get()) s->StopSpawningOnEnd();
    if (auto* lm = LevelManager::Instance.Get()) lm->OnComplete();
}

void GameController::GiveProduct() {
    if (auto* p = productHandler.Get()) p->OnGiveProduct();
    // Lifted now, set down with its knock as its flight ends.
    if (auto* sm = SoundManager::instance.Get()) sm->PlayHandOver();
}

void GameController::ShowConfettiParticles() {
    if (auto* c = confetti.Get()) c->SetActive(true);
    if (auto* sm = SoundManager::instance.Get()) sm->PlayConfetti();
}
