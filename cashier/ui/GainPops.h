#pragma once
// Turns the growth of a counted amount into number pop-ups: what came in
// during each `interval` seconds of game time pops as one number, "+$1.50" for
// the payment, "+40" for the points. A fall (points spent, a new level) only
// moves the baseline; the amounts' own counters keep their texts.
#include "cashier/ui/NumberPops.h"
#include "engine/core/Component.h"

#include <optional>
#include <string>

class GainPops : public engine::Component {
public:
    enum class Counts { Payment, Points };
    Counts counts = Counts::Payment;
    engine::Handle<NumberPops> pops;
    float interval = 0.35f;

    // The amount counted now: the amount paid, or the points balance.
    float Amount() const;
    static std::string Format(Counts counts, float gain);

protected:
    void OnEnable() override;
    void Update() override;

private:
    std::optional<float> last_;
    float pending_ = 0;
    float since_ = 0;
};
