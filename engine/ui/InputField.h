#pragma once
// A one-line text field. A press on it gives it the focus; while focused it
// takes the text typed and backspace from the engine's input, raising the
// value-changed event on every edit; Return (or losing the focus) ends the
// edit and raises the end-edit event.
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

#include <string>

namespace engine {

class InputField : public Selectable {
public:
    ENGINE_CLONEABLE(InputField)

    Handle<Text> textComponent; // shows the text, when set
    int characterLimit = 0;     // in characters; 0 for no limit
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    // Raises value-changed when the text differs.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);

    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // Called by the event system each frame while this field is selected.
    void ProcessKeyboard(const Input& input);

    // A press focuses the field again after Return ended an edit.
    void OnPointerDown(const PointerEventData& e) override;
    void OnSelect() override { ActivateInputField(); }
    void OnDeselect() override { DeactivateInputField(); }
    void OnCloned(const CloneMap& map) override { textComponent = map.Remap(textComponent); }

private:
    std::string text_;
    bool focused_ = false;

    void Edit(const std::string& next);
    void Append(std::string_view character);
    void EraseLast();
    void ShowText();
};

} // namespace engine
