#pragma once
// The sound of money landing: each piece that touches the counter or another
// piece is heard once per touch, as loud as it struck, a little higher or lower
// and a little sooner or later than the last, so that a shower of coins is a
// rattle and not a machine. Many landings together are pooled: only the
// loudest few of a frame are played, and the busier the counter, the softer
// each one, so that hundreds of coins never add up to a buzz or a wall of noise.
//
// It listens to the physics contacts: a piece landing on a pile knocks the
// pieces under it about, and only the landing itself is worth hearing. It keeps
// to a few sounds a piece; its random draws are its own, so that
// sound on or off never changes the game.
#include "cashier/gameplay/MoneyType.h"
#include "engine/core/Component.h"
#include "engine/math/Random.h"

#include <unordered_map>

namespace engine {
struct Impact;
}

class MoneySounds : public engine::Component {
public:
    // Meeting speeds (m/s): below `quietSpeed` a touch is not heard (a piece
    // settling, sliding, or woken from rest); from `loudSpeed` it is at full loudness.
    float coinQuietSpeed = 0.3f;
    float coinLoudSpeed = 2.5f;
    // Notes drift down slowly; they are heard from a gentler touch.
    float noteQuietSpeed = 0.12f;
    float noteLoudSpeed = 1.2f;
    float softest = 0.15f; // the loudness of a touch just above quiet
    int mostAFrame = 3;    // landings played in one frame, the loudest first
    // After its landing a piece is heard once more at most (a bounce, a knock
    // from a later piece), and only if it is that much later and struck harder.
    int mostAPiece = 2;
    float againSeconds = 0.12f;
    float againHarder = 2.0f;    // times the quiet speed
    float spreadSeconds = 0.02f; // landings start up to this much later than their frame
    // The pool: the landings of the last `busyWindow` seconds soften each new one.
    float busyWindow = 0.25f;
    float busyCount = 4;
    // Notes are soft noise: many together are a hiss, so fewer of them are heard, and
    // softer: one a `noteGapSeconds` at most, each softened as if `noteBusyCount` made busy.
    float noteGapSeconds = 0.09f;
    float noteBusyCount = 2;

    int Heard() const { return heard_; }

protected:
    void Update() override;

private:
    struct Landing {
        MoneyType type;
        float loudness;
        float speed;
        const engine::Object* piece;
        bool onMoney; // it struck another piece, not the counter
    };
    bool ReadImpact(const engine::Impact& impact, Landing& out) const;
    float Loudness(MoneyType type, float speed) const;
    float Busy(double now, MoneyType type);

    engine::Random random_{0x5eed};
    struct PieceHeard {
        int times = 0;
        double last = 0; // game time
    };
    bool HearAgain(const Landing& l, double now);
    std::unordered_map<const engine::Object*, PieceHeard> pieces_;
    std::vector<double> recent_; // times of landings heard
    double lastNote_ = -1e9;
    int heard_ = 0;
};
