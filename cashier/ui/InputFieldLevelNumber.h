#pragma once
// The level-number field of the settings panel: every edit asks the panel to
// reload on close, and a valid number becomes the level to reload at.
#include "cashier/ui/InputFieldBase.h"

#include <cstdint>
#include <optional>
#include <string_view>

class InputFieldLevelNumber : public InputFieldBase {
public:
    void OnValueChanged(std::string value) override;

    // A decimal 32-bit integer, optionally signed, with surrounding spaces allowed.
    static std::optional<int32_t> ParseLevelNumber(std::string_view text);
};
