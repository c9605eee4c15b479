#pragma once
// The printed face of a banknote: when the note is handed out, it shows the
// face of the value a piece is worth now (the money ladder's current value).
// Every note of a level shows the same face, so they still draw together.
#include "engine/core/Component.h"
#include "engine/render/Texture.h"

#include <vector>

class NoteFace : public engine::Component {
public:
    ENGINE_CLONEABLE(NoteFace)

    std::vector<float> values;             // the values faces are printed for
    std::vector<engine::TextureRef> faces; // one per value, same order

    // The face printed for the value nearest `value`; none when there are no faces.
    engine::TextureRef FaceFor(float value) const;

protected:
    void OnEnable() override;
};
