#include "engine/animation/Animator.h"

#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"

namespace engine {

void Animator::SetTrigger(std::string_view name) {
    triggerLog_.emplace_back(name);
    auto it = clips.find(name);
    if (it == clips.end() || !IsActiveAndEnabled()) return;
    Play(it->first, it->second);
}

void Animator::QueueTrigger(std::string_view name) {
    if (IsPlaying()) {
        queued_.emplace_back(name);
        return;
    }
    SetTrigger(name);
}

void Animator::PlayQueued() {
    // A queued trigger without a clip is recorded and the next one is tried.
    while (!queued_.empty() && !IsPlaying()) {
        const std::string next = std::move(queued_.front());
        queued_.pop_front();
        SetTrigger(next);
    }
}

bool Animator::IsPlaying() const {
    return playing_.IsActive();
}

const std::string& Animator::CurrentClip() const {
    static const std::string none;
    return IsPlaying() ? current_ : none;
}

Transform* Animator::Resolve(const std::string& path) const {
    if (path.empty()) return &transform();
    Transform* t = &transform();
    size_t start = 0;
    while (t && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        t = t->Find(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return t;
}

const Animator::Rest& Animator::RestOf(Transform& t) {
    for (auto& r : rest_)
        if (r.target.Get() == &t) return r;
    rest_.push_back({&t, t.LocalPosition(), t.LocalRotation(), t.LocalScale()});
    return rest_.back();
}

void Animator::Play(const std::string& name, const AnimationClip& clip) {
    // The rest pose is taken afresh whenever nothing is playing, so it follows
    // the object if something else places it between clips.
    if (!playing_.IsActive()) rest_.clear();
    playing_.Kill();

    Sequence seq;
    for (const ClipStep& step : clip.steps) {
        TweenStep tween = Interval(step.duration);
        if (step.kind != ClipStep::Kind::Wait) {
            Transform* t = Resolve(step.target);
            if (!t) {
                Log::Warning("animation '" + name + "' of '" + gameObject().name +
                             "' names no child '" + step.target + "'");
                continue;
            }
            const Rest& rest = RestOf(*t);
            switch (step.kind) {
            case ClipStep::Kind::Move:
                tween = MoveTo(*t, rest.position + step.value, step.duration, step.ease);
                break;
            case ClipStep::Kind::Rotate:
                tween =
                    RotateTo(*t, rest.rotation * math::Euler(step.value), step.duration, step.ease);
                break;
            case ClipStep::Kind::Scale:
                tween = ScaleTo(*t, rest.scale * step.value, step.duration, step.ease);
                break;
            case ClipStep::Kind::Wait:
                break;
            }
        }
        if (step.withPrevious)
            seq.Join(std::move(tween));
        else
            seq.Append(std::move(tween));
    }
    // Back to rest, every target at once. Targets of an interrupted clip are included.
    bool first = true;
    for (const Rest& r : rest_) {
        Transform* t = r.target.Get();
        if (!t) continue;
        auto add = [&](TweenStep s) {
            first ? seq.Append(std::move(s)) : seq.Join(std::move(s));
            first = false;
        };
        add(MoveTo(*t, r.position, clip.returnDuration));
        add(RotateTo(*t, r.rotation, clip.returnDuration));
        add(ScaleTo(*t, r.scale, clip.returnDuration));
    }
    seq.SetLink(gameObject());
    // Killed when cut off by another trigger, so this runs only at a clip's own end.
    seq.OnComplete([self = Handle<Animator>(this)] {
        if (Animator* a = self.Get()) a->PlayQueued();
    });
    current_ = name;
    playing_ = seq.Play();
}

void Animator::StopAndRest() {
    if (!playing_.IsActive()) return;
    playing_.Kill();
    for (const Rest& r : rest_)
        if (Transform* t = r.target.Get()) {
            t->SetLocalPosition(r.position);
            t->SetLocalRotation(r.rotation);
            t->SetLocalScale(r.scale);
        }
}

void Animator::OnDisable() {
    // An object switched off mid-clip comes back at rest, with nothing waiting.
    queued_.clear();
    StopAndRest();
}

} // namespace engine
