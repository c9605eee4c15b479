#pragma once
// Numbers that pop up where something grows: each label of the pool, when
// used, starts at its own place, springs in larger than its size and settles,
// rises by `rise` and fades, over `seconds` of game time. The oldest in flight
// is taken when all are in use, so a fast stream never piles up.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

class NumberPops : public engine::Component {
public:
    std::vector<engine::Handle<engine::Text>> labels; // the pool; hidden when not in flight
    engine::Vector2 rise{0, 90};                      // canvas units over a pop's life
    float seconds = 0.8f;

    void Pop(const std::string& text);
    int InFlight() const;

protected:
    void OnCreate() override;
    void Update() override;

private:
    struct Flight {
        float age = -1; // not in flight
        engine::Vector2 from{0};
        float alpha = 1;
    };
    void Pose(engine::Text& label, const Flight& flight);

    std::vector<Flight> flights_;
    size_t next_ = 0;
};
