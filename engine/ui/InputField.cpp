/*
 * Holds the text as UTF-8 and edits it only at its end: typing appends a character, backspace
 * removes the last one. Edit stores the new text, shows it and raises the event, in that order, so
 * listeners find the field up to date.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Input.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// In UTF-8 the bytes after a character's first have the form 10xxxxxx, so counting the others
// counts characters.
bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

size_t CharacterCount(const std::string& s) {
    size_t n = 0;
    for (char c : s)
        n += IsContinuationByte(c) ? 0 : 1;
    return n;
}

} // namespace

void InputField::ShowText() {
    if (textComponent) textComponent->text = text_;
}

void InputField::SetTextWithoutNotify(std::string value) {
    text_ = std::move(value);
    ShowText();
}

void InputField::Edit(const std::string& next) {
    if (next.size() == text_.size() && next.compare(text_) == 0) return;
    text_ = next;
    ShowText();
    onValueChanged.Invoke(text_);
}

void InputField::SetText(std::string value) {
    Edit(value);
}

void InputField::ActivateInputField() {
    if (IsInteractable()) focused_ = true;
}

void InputField::DeactivateInputField() {
    // Return followed by a deselect raises end-edit only once.
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    ActivateInputField();
}

void InputField::Append(std::string_view character) {
    // The limit holds for typing; SetText does not pass through here.
    if (characterLimit > 0 && CharacterCount(text_) >= static_cast<size_t>(characterLimit)) return;
    Edit(text_ + std::string(character));
}

void InputField::EraseLast() {
    if (text_.empty()) return;
    // Steps back to the character's first byte: for 61 C3 A9 the cut goes from 2 to 1, leaving 61.
    size_t cut = text_.size() - 1;
    while (cut > 0 && IsContinuationByte(text_[cut]))
        --cut;
    Edit(text_.substr(0, cut));
}

void InputField::ProcessKeyboard(const Input& input) {
    if (!focused_ || !IsInteractable()) return;
    if (input.GetKeyDown(Key::Backspace)) EraseLast();
    // One edit per character, as a player types them one by one.
    const std::string& typed = input.TextTyped();
    for (size_t i = 0; i < typed.size();) {
        size_t end = i + 1;
        while (end < typed.size() && IsContinuationByte(typed[end]))
            ++end;
        // Control characters are skipped. The cast matters where char is signed: bytes from 0x80
        // up would be negative and be dropped.
        if (static_cast<unsigned char>(typed[i]) >= 0x20 && typed[i] != 0x7F)
            Append(std::string_view(typed).substr(i, end - i));
        i = end;
    }
    // Handled last, so the end-edit event includes what was typed in the same frame.
    if (input.GetKeyDown(Key::Return)) DeactivateInputField();
}

} // namespace engine
