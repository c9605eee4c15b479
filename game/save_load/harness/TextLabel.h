#pragma once
// A text label of the harness scene. It stands in for the interface
// toolkit's text label until that lands; only its text is read.
#include "engine/core/Component.h"

#include <string>

namespace Quorlan::SaveLoadManager {

class TextLabel : public engine::Component {
public:
    std::string text;
};

} // namespace Quorlan::SaveLoadManager
