/*
 * Plays the effects of winning a level: the stamp, a camera shake, a sound and the cashier's
 * reaction are started in one callback, and Update then carries the stamp alone through landing,
 * hold and fade. The age counts from the win and drives both scale and alpha through Pose.
 */
#include "cashier/ui/PaymentMoment.h"

#include "cashier/gameplay/Cashier.h"
#include "cashier/gameplay/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "template/cameras/CameraShake.h"

#include <algorithm>

void PaymentMoment::OnCreate() {
    // Kept before any fade, because Pose works out each frame's alpha from these colours.
    if (engine::Image* face = stampFace.Get()) faceColor_ = face->color;
    if (engine::Text* text = stampText.Get()) textColor_ = text->color;
    if (engine::Object* s = stamp.Get()) s->SetActive(false);
}

void PaymentMoment::OnStateChangeLevelCompleteCallback() {
    steps_.clear();
    if (engine::Object* s = stamp.Get()) {
        s->SetActive(true);
        showing_ = true;
        age_ = 0;
        // Posed at once, so the stamp's first frame is already large and opaque, whatever the last
        // fade left behind.
        Pose(landScale, 1);
        steps_.push_back("stamp");
    }
    if (CameraShake* shake = engine::FindObjectOfType<CameraShake>()) {
        shake->Shake(shakeAmplitude, shakeSeconds);
        steps_.push_back("shake");
    }
    if (auto* sm = SoundManager::instance.Get()) sm->PlayPaid();
    steps_.push_back("bell");
    // The reaction goes through the cashier's own animator, as its others do.
    if (Cashier* cashier = engine::FindObjectOfType<Cashier>())
        if (engine::Animator* anim = cashier->Anim()) anim->SetTrigger(reaction);
    steps_.push_back("reaction");
}

void PaymentMoment::Update() {
    if (!showing_) return;
    age_ += engine::Engine::Current().Clock().deltaTime;
    // Down fast and settled (an ease out), held, then faded away.
    const float land = std::min(1.0f, age_ / std::max(1e-3f, landSeconds));
    // With the default times, 0.08 s gives land 0.5 and eased 0.75, so the scale is 1.8 - 0.8 *
    // 0.75 = 1.2.
    const float eased = 1 - (1 - land) * (1 - land);
    const float scale = landScale + (1 - landScale) * eased;
    // The hold includes the landing: by default the fade runs from 1.1 s to 1.4 s after the win.
    const float fade = std::clamp((age_ - holdSeconds) / std::max(1e-3f, fadeSeconds), 0.0f, 1.0f);
    Pose(scale, 1 - fade);
    if (fade >= 1) {
        showing_ = false;
        if (engine::Object* s = stamp.Get()) s->SetActive(false);
    }
}

void PaymentMoment::Pose(float scale, float alpha) {
    if (engine::Object* s = stamp.Get()) s->transform().SetLocalScale({scale, scale, 1});
    if (engine::Image* face = stampFace.Get()) {
        face->color = faceColor_;
        face->color.a *= alpha;
    }
    if (engine::Text* text = stampText.Get()) {
        // The type lands with the stamp: it follows the object's scale.
        text->color = textColor_;
        text->color.a *= alpha;
    }
}
