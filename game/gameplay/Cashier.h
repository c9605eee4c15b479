#pragma once
// The cashier's animations: a "happy" or "sad" reaction every 3 to 5 s while
// the level is paid (happy if a finger is on the screen), then "drag" and
// "give" in the end sequence.
#include "engine/core/Component.h"

#include <string>
#include <vector>

class Cashier : public engine::Component {
public:
    void StartShowingReactions();
    void StopShowingReactions();
    void DragMoney() { SetTrigger("drag"); }
    void GiveProduct() { SetTrigger("give"); }

    // Every trigger set so far, in order.
    const std::vector<std::string>& TriggersSet() const { return triggers_; }

private:
    // A whole number of seconds from 3, 4 and 5.
    float waitTime() const;
    engine::Routine ShowReaction(float waitTime);
    void SetTrigger(const std::string& name);

    std::vector<std::string> triggers_;
};
