/*
 * Ties the subscription on the sibling input field to this component's lifetime; the callback
 * holds a handle and checks it before each call.
 */
#include "cashier/ui/InputFieldBase.h"

#include "engine/core/Object.h"

void InputFieldBase::OnCreate() {
    _field = GetComponent<engine::InputField>();
    if (!_field) return;
    engine::Handle<InputFieldBase> self = this;
    _subscription = _field->onValueChanged.Subscribe([self](std::string value) {
        if (self) self->OnValueChanged(std::move(value));
    });
}

void InputFieldBase::OnDestroy() {
    if (_field && _subscription >= 0) _field->onValueChanged.Unsubscribe(_subscription);
}
