#pragma once
// Points income: a tick of `pointsAddition` points every `waitTime` seconds
// while a product is being paid for. The balance lives in the save record.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

#include <string>

class PointsManager : public engine::Component {
public:
    static engine::Handle<PointsManager> instance;

    engine::Handle<engine::Text> pointsText;
    // An animation set up on the points display, and a handle for a tween of it;
    // nothing in the game plays either.
    engine::Handle<engine::Animator> anim;
    engine::Tween animTween;
    float pointsAddition = 0;
    bool canGivePoint = false;
    float waitTime = 0;
    float timer = 0;

    // The balance: the save record's `points`, the only copy there is.
    float currentPoints() const;
    void setCurrentPoints(float value);

    void Init();
    void StartGivingPoints() { canGivePoint = true; }
    void StopGivingPoints() { canGivePoint = false; }
    // Level 0 … maxIndex maps linearly onto 0.5 … 0.25 s between ticks.
    void SetPointAddition(int index, int maxIndex);
    void AddPoint();
    void GivePoints(float val);
    void DeductPoints(float amount);
    float GetCurrentPoints() const { return currentPoints(); }
    int GetVal(int index) const { return index + 1; }
    static float Remap(float value, float from1, float to1, float from2, float to2);
    static std::string ConvertText(float val);

protected:
    void OnCreate() override { instance = this; }
    void Start() override { Init(); }
    void Update() override;

private:
    void ShowBalance();
};
