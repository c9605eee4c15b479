// The memory thresholds text as the tiering step reads it: the number format
// it accepts, and what is logged when the text is good or bad.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/render/QualitySettings.h"
#include "template/quality/QualitySettingsAndroid.h"
#include "template/quality/QualitySettingsGeneral.h"
#include "template/save_load/GlobalVariables.h"

#include <gtest/gtest.h>

TEST(ThresholdText, InvariantNumbersWithASignOrSpacesAreRead) {
    const struct {
        const char* text;
        std::optional<std::vector<float>> read;
    } cases[] = {
        {"+7.3/+5.3/+3.6", std::vector<float>{7.3f, 5.3f, 3.6f}},
        {" 8 / 4/2 ", std::vector<float>{8, 4, 2}},
        {"-1/+0/0", std::vector<float>{-1, 0, 0}},
        {"+/4/2", std::nullopt},
        {"++8/4/2", std::nullopt},
        {"+-8/4/2", std::nullopt},
        {"8 4/2/1", std::nullopt},
        {"8//2", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QualitySettingsAndroid::ParseThresholds(c.text), c.read) << c.text;
}

namespace {

// The manager and the Android component on an 8000 MB device, with `thresholds`
// in place of the record's text before the tiering step runs.
struct TieringRun {
    engine::Engine engine;
    engine::LogCapture log;
    QualitySettingsGeneral* manager = nullptr;

    explicit TieringRun(const char* thresholds) {
        engine::DeviceInfo::SetSystemMemoryOverride(8000);
        GlobalVariables::RemoteConfig.reset();
        auto* o = engine::CreateObject("Quality");
        o->SetActive(false);
        manager = o->AddComponent<QualitySettingsGeneral>();
        manager->QualityManagerAvailable = true;
        o->AddComponent<QualitySettingsAndroid>();
        o->SetActive(true);
        manager->SetAndroidRamValues(thresholds);
        engine.StepFrames(2, 1.0f / 60);
    }
    ~TieringRun() { engine::DeviceInfo::SetSystemMemoryOverride(std::nullopt); }

    int RamLines() const {
        int n = 0;
        for (const std::string& line : log.Texts())
            n += line.rfind("Device Ram = ", 0) == 0;
        return n;
    }
};

} // namespace

TEST(ThresholdText, TheRamIsLoggedOnlyAfterTheTextWasRead) {
    {
        TieringRun signedText("+7.3/+5.3/+3.6");
        EXPECT_EQ(signedText.RamLines(), 1);
        EXPECT_EQ(signedText.manager->CurrentDeviceCapability,
                  QualitySettingsGeneral::DeviceCapabilities::HIGH);
    }
    TieringRun bad("7.3/five/3.6");
    EXPECT_EQ(bad.RamLines(), 0) << "a text that does not parse ends the step before the log";
}
