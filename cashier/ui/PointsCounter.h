#pragma once
// The points counter as the player sees it: when points arrive the number
// counts up to the new balance over a moment and the coin beside it gives a
// little bounce; when points are spent it drops at once. It only shows the
// points manager's balance (the manager keeps its own label up to date).
#include "engine/core/Component.h"
#include "engine/ui/Text.h"

class PointsCounter : public engine::Component {
public:
    engine::Handle<engine::Text> label;  // the number shown
    engine::Handle<engine::Object> icon; // bounces as points arrive; optional
    float countSeconds = 0.6f;           // about how long a gain takes to count up

    float Shown() const { return shown_; }

protected:
    void Start() override;
    void Update() override;

private:
    static float Balance();
    void Show(float value);

    float shown_ = 0;
    float bounce_ = 0; // seconds into the coin's bounce
};
