// A pool whose templates are missing: a scene fault, reported once.
#include "cashier/gameplay/PoolManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

// Ten requests across two kinds without a template give a single log line, so the report is made
// once for the pool and not once per kind. Each of those requests still returns null, and the
// small coin is served as usual.
TEST(PoolTemplates, AMissingTemplateIsLoggedOnceHoweverOftenItIsAskedFor) {
    engine::Engine engine;
    auto* poolObject = engine::CreateObject("Pool");
    engine::CreateObject("Sweeper", &poolObject->transform());
    auto* pool = poolObject->AddComponent<PoolManager>();
    auto* coin = engine::CreateObject("SmallCoin");
    coin->SetActive(false);
    pool->smallCoinPrefab = coin; // the other three kinds have no template
    engine.Step(1.0f / 60);

    // Started after the first frame, so the count covers the requests below.
    engine::LogCapture log;
    for (int i = 0; i < 5; ++i)
        for (MoneyType kind : {MoneyType::mediumCoin, MoneyType::dollar})
            EXPECT_EQ(pool->GetItem(kind), nullptr);
    EXPECT_NE(pool->GetItem(MoneyType::smallCoin), nullptr) << "kinds with a template still served";
    int missing = 0;
    // The comparison adds 1 for a matching line and 0 for any other.
    for (const std::string& line : log.Texts())
        missing += line.find("template is missing") != std::string::npos;
    EXPECT_EQ(missing, 1);
}
