#pragma once
// The cashier's animations: a "happy" or "sad" reaction every 3 to 5 s while
// the level is paid (happy if a finger is on the screen), then "drag" and
// "give" in the end sequence. The clips belong to the animator on the
// cashier's own object (scene data). The drag starts in the frame of the win,
// cutting any reaction of the body; the joy of being paid plays in the face,
// on a layer of its own, over the drag.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"

#include <string>

class Cashier : public engine::Component {
public:
    void StartShowingReactions();
    void StopShowingReactions();
    void DragMoney();
    void GiveProduct() { SetTrigger("give"); }

    engine::Animator* Anim() const { return anim.Get(); }

protected:
    void OnEnable() override;

private:
    // A whole number of seconds from 3, 4 and 5.
    float waitTime() const;
    engine::Routine ShowReaction(float waitTime);
    void SetTrigger(const std::string& name);

    engine::Handle<engine::Animator> anim;
};
