#include "cashier/gameplay/MoneySounds.h"

#include "cashier/gameplay/SoundManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

bool MoneySounds::ReadImpact(const engine::Impact& impact, Landing& out) const {
    // The piece that struck: a coin or note, the first one if both are; what it struck
    // is money (a pile) or anything else (the wooden counter).
    const engine::Object* a = impact.a.Get();
    const engine::Object* b = impact.b.Get();
    for (const engine::Object* o : {a, b}) {
        if (!o) continue;
        if (auto type = MoneyTypeOfTag(o->tag)) {
            const engine::Object* other = o == a ? b : a;
            const bool onMoney = other && MoneyTypeOfTag(other->tag).has_value();
            out = {*type, Loudness(*type, impact.speed), impact.speed, o, onMoney};
            return out.loudness > 0;
        }
    }
    return false;
}

float MoneySounds::Loudness(MoneyType type, float speed) const {
    const float quiet = IsCoin(type) ? coinQuietSpeed : noteQuietSpeed;
    const float loud = IsCoin(type) ? coinLoudSpeed : noteLoudSpeed;
    if (!(speed > quiet)) return 0;
    const float t = std::min(1.0f, (speed - quiet) / std::max(1e-3f, loud - quiet));
    return softest + (1 - softest) * std::sqrt(t);
}

bool MoneySounds::HearAgain(const Landing& l, double now) {
    PieceHeard& h = pieces_[l.piece];
    if (h.times > 0) {
        const float quiet = IsCoin(l.type) ? coinQuietSpeed : noteQuietSpeed;
        if (h.times >= mostAPiece || now - h.last < againSeconds || l.speed < againHarder * quiet)
            return false;
    }
    ++h.times;
    h.last = now;
    return true;
}

// How much the landings of the last moments soften the next: 1 on a quiet
// counter, falling as one over the square root of the landings heard.
float MoneySounds::Busy(double now, MoneyType type) {
    std::erase_if(recent_, [&](double t) { return now - t > busyWindow; });
    const float count = IsCoin(type) ? busyCount : std::max(0.5f, noteBusyCount);
    return 1.0f / std::sqrt(1.0f + float(recent_.size()) / count);
}

void MoneySounds::Update() {
    SoundManager* sound = SoundManager::instance.Get();
    if (!sound) return;
    engine::Engine& engine = engine::Engine::Current();
    const double now = engine.Clock().time;
    std::vector<Landing> landings;
    for (const engine::Impact& impact : engine.GetModule<engine::PhysicsWorld>().Impacts()) {
        Landing l{};
        if (!ReadImpact(impact, l)) continue;
        if (HearAgain(l, now)) landings.push_back(l);
    }
    std::sort(landings.begin(), landings.end(),
              [](const Landing& x, const Landing& y) { return x.loudness > y.loudness; });
    if (landings.size() > size_t(std::max(0, mostAFrame))) landings.resize(size_t(mostAFrame));
    const float frame = std::max(0.0f, engine.Clock().deltaTime);
    for (const Landing& l : landings) {
        if (!IsCoin(l.type)) {
            // A note's slap needs room around it: in a shower of notes most go unheard.
            if (now - lastNote_ < noteGapSeconds) continue;
            lastNote_ = now;
        }
        const float busy = Busy(now, l.type);
        // Within the frame and a little past it, so that landings found in one step
        // do not start on one sample; each a few cents higher or lower than the last.
        const float delay = random_.Range(0.0f, frame + spreadSeconds);
        const float rate = random_.Range(0.93f, 1.08f);
        const int variant = random_.Range(0, 4);
        sound->PlayLanding(l.type, variant, l.loudness * busy, rate, delay, l.onMoney);
        recent_.push_back(now);
        ++heard_;
    }
}
