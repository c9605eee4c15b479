#pragma once
// An input field's behaviour: it hears every edit of the input field on its
// own object.
#include "engine/core/Component.h"
#include "engine/ui/InputField.h"

#include <string>

class InputFieldBase : public engine::Component {
public:
    // Called on every edit with the whole text.
    virtual void OnValueChanged(std::string value) = 0;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    engine::Handle<engine::InputField> _field;
    int _subscription = -1;
};
