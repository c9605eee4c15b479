/*
 * Gives each economy test its own engine with the economy components already wired together. A
 * test writes preferences first, calls Build, and then drives the scene through SetPoints, button
 * clicks and engine steps. The balance lives in the global GameData, which exists before Build and
 * outlasts the engine.
 */
#pragma once
// An economy scene: points, the money-count ladder, payment progress, the
// level flow controller with an armed spawner, and the three upgrade buttons.
// The ladder is 1, 2, … 20 and the money values 0.05 × (level + 1).
#include "cashier/economy/Label.h"
#include "cashier/economy/PointsManager.h"
#include "cashier/economy/UpgradeItem.h"
#include "cashier/economy/UpgradeManager.h"
#include "cashier/gameplay/GameController.h"
#include "cashier/gameplay/MoneyManager.h"
#include "cashier/gameplay/Spawner.h"
#include "engine/core/Engine.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/TempDataDir.h"
#include "template/save_load/GlobalVariables.h"

#include <gtest/gtest.h>

struct EconomyFixture : ::testing::Test {
    // Declared first, so the directory is there before the engine and is removed after it.
    TempDataDir dataDir;
    std::unique_ptr<engine::Engine> engine;
    // These pointers do not own their components. They are null until Build and must not be used
    // once the engine is reset.
    PointsManager* points = nullptr;
    UpgradeManager* ladder = nullptr;
    MoneyManager* money = nullptr;
    GameController* controller = nullptr;
    Spawner* spawner = nullptr;
    UpgradeItem* speed = nullptr;
    UpgradeItem* amount = nullptr;
    UpgradeItem* pointsItem = nullptr;

    EconomyFixture() { GlobalVariables::GameData = std::make_shared<GameData>(CameraTuning{}); }
    ~EconomyFixture() override {
        // The engine goes first, so components destroyed with it still find GameData in place.
        engine.reset();
        GlobalVariables::GameData.reset();
    }

    engine::Preferences& Prefs() { return engine::Preferences::Shared(); }

    // Builds the scene; preferences written before this are what the items load.
    void Build(int amountMax = 30, int pointsMax = 10) {
        engine = std::make_unique<engine::Engine>();
        points = engine::CreateObject("Points")->AddComponent<PointsManager>();
        points->pointsText = Text("PointsText");
        ladder = engine::CreateObject("Ladder")->AddComponent<UpgradeManager>();
        for (int k = 1; k <= 20; ++k)
            ladder->noOfMoney.push_back(k);
        money = engine::CreateObject("Money")->AddComponent<MoneyManager>();
        // The upper bound is included: amountMax 30 gives 31 values, 0.05 for level 0 up to 1.55
        // for level 30.
        for (int k = 0; k <= amountMax; ++k)
            money->moneyVal.push_back(0.05f * static_cast<float>(k + 1));
        controller = engine::CreateObject("GameController")->AddComponent<GameController>();
        auto* spawnerObject = engine::CreateObject("Spawner");
        spawnerObject->SetActive(false);
        spawner = spawnerObject->AddComponent<Spawner>();
        controller->Init(nullptr, spawner, nullptr, nullptr);
        // The buttons come after the points, ladder, money and controller, because loading a
        // stored level applies it to those. Speed gets a maxIndex of 0, as its top is set by the
        // ladder index instead.
        speed = Item(UpgradeItem::ItemType::Speed, 0);
        amount = Item(UpgradeItem::ItemType::Amount, amountMax);
        pointsItem = Item(UpgradeItem::ItemType::Points, pointsMax);
        ladder->upgradeItem = speed;
        // One frame completes the start-up, so tests can read labels and levels straight after
        // Build.
        engine->Step(1.0f / 60.0f);
    }

    UpgradeItem* Item(UpgradeItem::ItemType type, int maxIndex) {
        // Scene fields are set before the object is first active, as a scene load does.
        auto* o = engine::CreateObject("Upgrade");
        o->SetActive(false);
        o->AddComponent<engine::Image>();
        o->AddComponent<engine::Button>();
        auto* item = o->AddComponent<UpgradeItem>();
        item->enabledSprite = "upgrade-on";
        item->disabledSprite = "upgrade-off";
        item->lvlText = Text("Level", o);
        item->priceText.textMesh = Text("Price", o);
        item->currentValText = Text("Current", o);
        item->nextValText = Text("Next", o);
        item->itemType = type;
        item->maxIndex = maxIndex;
        o->SetActive(true);
        return item;
    }

    static engine::Text* Text(const char* name, engine::Object* parent = nullptr) {
        return engine::CreateObject(name, parent ? &parent->transform() : nullptr)
            ->AddComponent<engine::Text>();
    }

    // Writes the balance and nothing else: the points label stays as it was, and the buttons need
    // a step before they react.
    void SetPoints(float p) { GlobalVariables::GameData->points = p; }
};
