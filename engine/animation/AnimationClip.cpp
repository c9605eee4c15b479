/*
 * Builds animation clips, either from a few parameters or from JSON. A clip is a flat list of
 * steps in which each one follows what came before or, when flagged, starts together with the
 * previous step; Length works out the time from that. The ready-made clips leave the last way back
 * to returnDuration, which Length does not count. FromJson checks names against the tables here
 * and gives back a whole clip or none.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <utility>

namespace engine {

float AnimationClip::Length() const {
    float start = 0, end = 0;
    for (const ClipStep& step : steps) {
        // A step that is not joined waits for the longest of the steps so far, not just for the
        // one before it. Steps of 0.2 and a joined 0.5, then 0.1, end at 0.6.
        if (!step.withPrevious) start = end;
        end = std::max(end, start + step.duration);
    }
    return end;
}

AnimationClip AnimationClip::Bounce(float height, float duration) {
    AnimationClip c;
    float half = duration * 0.5f;
    c.steps.push_back({ClipStep::Kind::Move, "", {0, height, 0}, half, Ease::OutQuad, false});
    // Stretches taller and thinner during the rise; joined to the move, so the two halves together
    // last `duration`.
    c.steps.push_back(
        {ClipStep::Kind::Scale, "", {0.95f, 1.08f, 0.95f}, half, Ease::OutQuad, true});
    c.steps.push_back({ClipStep::Kind::Move, "", {0, 0, 0}, half, Ease::InQuad, false});
    c.steps.push_back({ClipStep::Kind::Scale, "", {1, 1, 1}, half, Ease::InQuad, true});
    c.returnDuration = 0.05f;
    return c;
}

AnimationClip AnimationClip::Shake(float degrees, int times, float duration) {
    AnimationClip c;
    // Two swings, one to each side, for each time; zero or less counts as one. Shake(10, 2, 0.4)
    // makes four swings of 0.1 s: 10, -10, 10, -10.
    int swings = std::max(1, times) * 2;
    float each = duration / static_cast<float>(swings);
    for (int i = 0; i < swings; ++i) {
        float side = i % 2 ? -degrees : degrees;
        c.steps.push_back({ClipStep::Kind::Rotate, "", {0, side, 0}, each, Ease::InOutSine, false});
    }
    // The last swing ends at -degrees, so the way back gets the time of one more swing, on top of
    // `duration`.
    c.returnDuration = each;
    return c;
}

AnimationClip AnimationClip::Lean(const Vector3& degrees, float hold, float duration) {
    AnimationClip c;
    c.steps.push_back({ClipStep::Kind::Rotate, "", degrees, duration * 0.5f, Ease::OutQuad, false});
    c.steps.push_back({ClipStep::Kind::Wait, "", {0, 0, 0}, hold, Ease::Linear, false});
    // `duration` covers leaning out and coming back, without the hold: 0.4 with a hold of 0.3 is
    // 0.2 out, 0.3 held and 0.2 back.
    c.returnDuration = duration * 0.5f;
    return c;
}

namespace {

// The size must match the number of entries: a spare one would hold a null name, which Lookup must
// not compare.
const std::array<std::pair<const char*, Ease>, 28> EaseNames{{
    {"Linear", Ease::Linear},
    {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},
    {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart},
    {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},
    {"InExpo", Ease::InExpo},
    {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},
    {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},
    {"InOutCirc", Ease::InOutCirc},
    {"InBack", Ease::InBack},
    {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},
    {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},
    {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce},
    {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
}};

const std::array<std::pair<const char*, ClipStep::Kind>, 4> KindNames{{
    {"move", ClipStep::Kind::Move},
    {"rotate", ClipStep::Kind::Rotate},
    {"scale", ClipStep::Kind::Scale},
    {"wait", ClipStep::Kind::Wait},
}};

// Exact, case-sensitive match; `out` is left as it was when the name is not found.
template <class T, size_t N>
bool Lookup(const std::array<std::pair<const char*, T>, N>& table, const std::string& name,
            T& out) {
    for (auto& [n, v] : table)
        if (name == n) {
            out = v;
            return true;
        }
    return false;
}

} // namespace

// Missing optional keys take defaults, while a missing `steps` or `kind`, or a value of the wrong
// type, throws inside and comes back as nullopt with the message in `error`. On success `error` is
// not touched.
std::optional<AnimationClip> AnimationClip::FromJson(const nlohmann::json& j, std::string& error) {
    try {
        AnimationClip clip;
        clip.returnDuration = j.value("return", clip.returnDuration);
        clip.layer = j.value("layer", std::string());
        clip.loop = j.value("loop", false);
        clip.alongside = j.value("alongside", std::vector<std::string>());
        for (const auto& s : j.at("steps")) {
            ClipStep step;
            std::string kind = s.at("kind").get<std::string>();
            if (!Lookup(KindNames, kind, step.kind)) {
                error = "unknown step kind '" + kind + "'";
                return std::nullopt;
            }
            step.target = s.value("target", std::string());
            if (s.contains("value")) {
                auto v = s.at("value").get<std::vector<float>>();
                if (v.size() != 3) {
                    error = "a step value needs three numbers";
                    return std::nullopt;
                }
                step.value = {v[0], v[1], v[2]};
            } else if (step.kind == ClipStep::Kind::Scale) {
                // Without a value a scale step goes to normal size; the other kinds keep the
                // step's own default.
                step.value = Vector3(1);
            }
            step.duration = s.value("duration", 0.0f);
            std::string ease = s.value("ease", std::string("OutQuad"));
            if (!Lookup(EaseNames, ease, step.ease)) {
                error = "unknown ease '" + ease + "'";
                return std::nullopt;
            }
            step.withPrevious = s.value("with", false);
            clip.steps.push_back(std::move(step));
        }
        return clip;
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

} // namespace engine
