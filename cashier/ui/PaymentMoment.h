#pragma once
// The moment the price is reached, before the end sequence takes over: a
// "PAID" stamp comes down on the screen with the till's bell and a short shake
// of the camera, and the cashier reacts. The stamp lands in a fraction of a second, stays while the
// money starts to move, and fades; it lives on a canvas of its own, so that the state canvases
// being hidden at the win does not hide it.
#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "template/game_states/GameStateDependency.h"

#include <string>
#include <vector>

class PaymentMoment : public Quorlan::GameStatesFactory::GameStateDependency {
public:
    engine::Handle<engine::Object> stamp;
    engine::Handle<engine::Image> stampFace;
    engine::Handle<engine::Text> stampText;
    // The cashier's trigger: a clip of the face alone, so that it plays over
    // the drag that the win starts in the same frame instead of holding it up.
    std::string reaction = "cheer";
    float landSeconds = 0.16f; // from large to its size
    float landScale = 1.8f;
    float holdSeconds = 1.1f; // shown, from the win
    float fadeSeconds = 0.3f;
    float shakeAmplitude = 0.025f; // world units, of the camera with a CameraShake
    float shakeSeconds = 0.35f;

    // What happened at the win, in order: "stamp", "shake", "bell", "reaction".
    const std::vector<std::string>& Steps() const { return steps_; }
    bool Showing() const { return showing_; }

    void OnStateChangeLevelCompleteCallback() override;

protected:
    void OnCreate() override;
    void Update() override;

private:
    void Pose(float scale, float alpha);

    std::vector<std::string> steps_;
    bool showing_ = false;
    float age_ = 0;
    engine::Color faceColor_, textColor_;
};
