#include "cashier/ui/GainPops.h"

#include "cashier/economy/ConvertText.h"
#include "cashier/economy/PointsManager.h"
#include "cashier/gameplay/MoneyManager.h"
#include "engine/core/Time.h"
#include "engine/platform/Culture.h"

float GainPops::Amount() const {
    if (counts == Counts::Payment) {
        const MoneyManager* money = MoneyManager::instance.Get();
        return money ? money->MoneySpent() : 0.0f;
    }
    const PointsManager* points = PointsManager::instance.Get();
    return points ? points->GetCurrentPoints() : 0.0f;
}

std::string GainPops::Format(Counts counts, float gain) {
    // Appended piece by piece, as the counters' own texts are.
    std::string text = "+";
    if (counts == Counts::Payment) {
        text += "$";
        text += engine::Culture::Fixed(gain, 2);
    } else {
        text += ::ConvertText(gain);
    }
    return text;
}

void GainPops::OnEnable() {
    last_.reset(); // what was there when shown is no gain
    pending_ = 0;
    since_ = 0;
}

void GainPops::Update() {
    const float now = Amount();
    if (last_ && now > *last_) pending_ += now - *last_;
    last_ = now;
    since_ += engine::Time::DeltaTime();
    if (since_ < interval) return;
    since_ = 0;
    // Less than a cent, or than a point, is not worth a pop.
    const float least = counts == Counts::Payment ? 0.005f : 0.5f;
    if (pending_ >= least)
        if (NumberPops* p = pops.Get()) p->Pop(Format(counts, pending_));
    pending_ = 0;
}
