// A camera's shake: it moves the camera about its place under its rig, dies
// away over the seconds asked for, gives the place back exactly at its end
// (and when the camera is switched off mid-shake), and is the same every time.
#include "template/cameras/CameraShake.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct Shaken : ::testing::Test {
    static constexpr float Frame = 1.0f / 60;
    engine::Engine e;
    engine::Object* pivot = engine::CreateObject("Pivot");
    engine::Object* camera = engine::CreateObject("Camera", &pivot->transform());
    CameraShake* shake = camera->AddComponent<CameraShake>();
    const engine::Vector3 place{0.1f, -0.2f, 0.3f};

    void SetUp() override {
        camera->transform().SetLocalPosition(place);
        e.Step(Frame);
    }
    // The offsets from its place, frame by frame, over `seconds`.
    std::vector<float> Run(float seconds) {
        std::vector<float> away;
        for (int i = 0; i < int(seconds / Frame + 0.5f); ++i) {
            e.Step(Frame);
            away.push_back(glm::length(camera->transform().LocalPosition() - place));
        }
        return away;
    }
};

TEST_F(Shaken, ItShakesDiesAwayAndGivesTheCamerasPlaceBack) {
    shake->Shake(0.05f, 0.4f);
    pivot->transform().SetLocalPosition({5, 0, 0}); // the rig moves on meanwhile
    const std::vector<float> first = Run(0.6f);
    float early = 0, late = 0;
    for (int i = 0; i < 8; ++i)
        early = std::max(early, first[i]);
    for (int i = 16; i < 22; ++i)
        late = std::max(late, first[i]);
    EXPECT_GT(early, 0.02f) << "a shake";
    EXPECT_LE(early, 0.05f * 1.01f) << "no larger than asked";
    EXPECT_LT(late, early * 0.5f) << "dying away";
    EXPECT_FALSE(shake->Shaking());
    EXPECT_EQ(camera->transform().LocalPosition(), place) << "its place back, exactly";

    shake->Shake(0.05f, 0.4f);
    EXPECT_EQ(Run(0.6f), first) << "the same shake every time";

    shake->Shake(0.05f, 0.4f);
    Run(0.1f);
    camera->SetActive(false);
    EXPECT_EQ(camera->transform().LocalPosition(), place) << "switched off mid-shake";
}

} // namespace
