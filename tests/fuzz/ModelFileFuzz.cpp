// Fuzzes the model reader: any bytes, as a .gltf or (when they start like
// one) a .glb, must give a model or a ModelFileError, never a crash, a hang,
// another exception or undefined behaviour. A model read from memory may name
// no file, so nothing outside the input is read.
#include "engine/render/ModelFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const bool binary = bytes.rfind("glTF", 0) == 0;
    try {
        const engine::Model model = engine::ModelFile::Parse(bytes, binary, "fuzz.gltf");
        // What the game does next: every part's triangles index its vertices.
        for (const auto& node : model.nodes)
            for (const auto& part : node.parts)
                for (uint32_t i : part.mesh->indices)
                    if (i >= part.mesh->positions.size()) std::abort();
    } catch (const engine::ModelFileError&) {
    }
    return 0;
}
