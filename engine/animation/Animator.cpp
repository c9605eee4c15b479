#include "engine/animation/Animator.h"

#include "engine/animation/Skeleton.h"
#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"

namespace engine {

void Animator::SetTrigger(std::string_view name) {
    triggerLog_.emplace_back(name);
    auto it = clips.find(name);
    if (it == clips.end() || !IsActiveAndEnabled()) return;
    Play(it->first, it->second);
    for (const std::string& with : it->second.alongside)
        if (auto w = clips.find(with); w != clips.end()) Play(w->first, w->second);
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

bool Animator::IsPlaying(std::string_view layer) const {
    auto it = layers_.find(layer);
    return it != layers_.end() && it->second.playing.IsActive();
}

const std::string& Animator::CurrentClip(std::string_view layer) const {
    static const std::string none;
    auto it = layers_.find(layer);
    return it != layers_.end() && it->second.playing.IsActive() ? it->second.current : none;
}

void Animator::Update() {
    StartLoops();
}

void Animator::StartLoops() {
    for (const auto& [name, clip] : clips)
        // A loop of no length would start again within the same tween update.
        if (clip.loop && !IsPlaying(clip.layer) && clip.Length() + clip.returnDuration > 0)
            Play(name, clip);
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
    // A joint's name alone reaches it anywhere below.
    if (!t && path.find('/') == std::string::npos) t = FindJoint(transform(), path);
    return t;
}

Animator::Rest& Animator::RestOf(Layer& layer, Transform& t) {
    for (auto& r : layer.rest)
        if (r.target.Get() == &t) return r;
    layer.rest.push_back({&t, t.LocalPosition(), t.LocalRotation(), t.LocalScale()});
    return layer.rest.back();
}

void Animator::Play(const std::string& name, const AnimationClip& clip) {
    Layer& layer = layers_[clip.layer];
    // The rest pose is taken afresh whenever nothing is playing, so it follows
    // the object if something else places it between clips.
    if (!layer.playing.IsActive()) layer.rest.clear();
    layer.playing.Kill();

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
            Rest& rest = RestOf(layer, *t);
            switch (step.kind) {
            case ClipStep::Kind::Move:
                rest.moved = true;
                tween = MoveTo(*t, rest.position + step.value, step.duration, step.ease);
                break;
            case ClipStep::Kind::Rotate:
                rest.turned = true;
                tween =
                    RotateTo(*t, rest.rotation * math::Euler(step.value), step.duration, step.ease);
                break;
            case ClipStep::Kind::Scale:
                rest.scaled = true;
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
    for (const Rest& r : layer.rest) {
        Transform* t = r.target.Get();
        if (!t) continue;
        auto add = [&](TweenStep s) {
            first ? seq.Append(std::move(s)) : seq.Join(std::move(s));
            first = false;
        };
        if (r.moved) add(MoveTo(*t, r.position, clip.returnDuration));
        if (r.turned) add(RotateTo(*t, r.rotation, clip.returnDuration));
        if (r.scaled) add(ScaleTo(*t, r.scale, clip.returnDuration));
    }
    seq.SetLink(gameObject());
    // Killed when cut off by another trigger, so this runs only at a clip's own end.
    const bool base = clip.layer.empty();
    seq.OnComplete([self = Handle<Animator>(this), base] {
        Animator* a = self.Get();
        if (!a) return;
        if (base) a->PlayQueued();
        a->StartLoops(); // a loop goes on without a frame's pause
    });
    layer.current = name;
    layer.playing = seq.Play();
}

void Animator::StopAndRest() {
    for (auto& [name, layer] : layers_) {
        if (!layer.playing.IsActive()) continue;
        layer.playing.Kill();
        for (const Rest& r : layer.rest)
            if (Transform* t = r.target.Get()) {
                if (r.moved) t->SetLocalPosition(r.position);
                if (r.turned) t->SetLocalRotation(r.rotation);
                if (r.scaled) t->SetLocalScale(r.scale);
            }
    }
}

void Animator::OnDisable() {
    // An object switched off mid-clip comes back at rest, with nothing waiting.
    queued_.clear();
    StopAndRest();
}

} // namespace engine
