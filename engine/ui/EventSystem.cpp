/*
 * Follows each finger from press to release with a record in pointers_ that holds the element it
 * went down on, and sends later events to that element even when the finger leaves it. Each frame
 * first drops records of vanished fingers, then handles the touches, then gives the keyboard to
 * the selected input field, so a field pressed this frame already takes this frame's typing.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace engine {

namespace {

PointerEventData EventOf(const Touch& t, Vector2 pressPosition) {
    return {t.fingerId, t.position, pressPosition, t.deltaPosition};
}

} // namespace

EventSystem& EventSystem::Current() {
    return Engine::Current().GetModule<EventSystem>();
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 p) const {
    std::vector<Graphic*> hits;
    auto shown = Canvas::GraphicsInDrawOrder();
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if ((*it)->raycastTarget && (*it)->rectTransform().ContainsScreenPoint(p))
            hits.push_back(*it);
    return hits;
}

// Climbing from the graphic to its parents lets a label on a button press the button. A graphic
// with no selectable above it yields null and still blocks what lies behind.
Selectable* EventSystem::SelectableAt(Vector2 p) const {
    auto hits = RaycastAll(p);
    if (hits.empty()) return nullptr;
    // Only the topmost graphic counts: what it covers is out of the finger's reach.
    for (const Transform* t = &hits.front()->transform(); t; t = t->Parent())
        for (Selectable* s : t->gameObject().GetComponents<Selectable>())
            if (s->IsActiveAndEnabled()) return s;
    return nullptr;
}

void EventSystem::SetSelected(Selectable* selectable) {
    Selectable* old = selected_.Get();
    if (old == selectable) return;
    // Changed before the two calls, so that either of them sees the new selection.
    selected_ = selectable;
    if (old) old->OnDeselect();
    if (selectable) selectable->OnSelect();
}

// The pointer returned is good only until pointers_ next grows or shrinks.
EventSystem::Pointer* EventSystem::Find(int fingerId) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(),
                           [&](const Pointer& p) { return p.fingerId == fingerId; });
    return it == pointers_.end() ? nullptr : &*it;
}

void EventSystem::Press(const Touch& t) {
    Selectable* target = SelectableAt(t.position);
    // Recorded even without a target: otherwise a finger put down on empty space and lifted over a
    // button would look like a new short tap and click it.
    pointers_.push_back({t.fingerId, target, t.position});
    if (target) target->OnPointerDown(EventOf(t, t.position));
    // A press on an element that is not interactable clears the selection too.
    SetSelected(target && target->IsInteractable() ? target : nullptr);
}

void EventSystem::Move(Pointer& p, const Touch& t) {
    Selectable* target = p.pressed.Get();
    if (!target) return;
    // Checked for a resting finger as well, since the element itself may move; only real movement
    // drags.
    target->SetPointerInside(SelectableAt(t.position) == target);
    if (t.phase == TouchPhase::Moved) target->OnDrag(EventOf(t, p.pressPosition));
}

void EventSystem::Release(Pointer& p, const Touch& t) {
    if (Selectable* target = p.pressed.Get()) {
        PointerEventData e = EventOf(t, p.pressPosition);
        target->OnPointerUp(e);
        // A canceled touch gets its pointer-up but no click.
        if (t.phase == TouchPhase::Ended && SelectableAt(t.position) == target)
            target->OnPointerClick(e);
    }
    // The id is copied because p lies in the vector being erased from and may be overwritten
    // midway.
    int id = p.fingerId;
    std::erase_if(pointers_, [id](const Pointer& q) { return q.fingerId == id; });
}

void EventSystem::ProcessTouch(const Touch& t) {
    Pointer* p = Find(t.fingerId);
    bool ending = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    if (!p) {
        // A tap shorter than a frame shows only as its end: press, then release.
        if (t.phase != TouchPhase::Began && t.phase != TouchPhase::Ended) return;
        Press(t);
        // Press adds to pointers_, so the record has to be looked up again.
        p = Find(t.fingerId);
    } else if (t.phase == TouchPhase::Began) {
        p->pressed = nullptr; // a lost release: start over
        // With the pressed element cleared, this only removes the old record and raises no events.
        Release(*p, t);
        Press(t);
        p = Find(t.fingerId);
    } else if (!ending) {
        Move(*p, t);
    }
    if (ending) Release(*p, t);
}

void EventSystem::AfterRoutines(float) {
    Input& input = Engine::Current().GetInput();
    // Fingers that vanished without an end (input cleared) release nothing.
    std::erase_if(pointers_, [&](const Pointer& p) {
        auto touches = input.Touches();
        return std::none_of(touches.begin(), touches.end(),
                            [&](const Touch& t) { return t.fingerId == p.fingerId; });
    });
    for (const Touch& t : input.Touches())
        ProcessTouch(t);
    if (auto* field = dynamic_cast<InputField*>(selected_.Get())) field->ProcessKeyboard(input);
}

} // namespace engine
