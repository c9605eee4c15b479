// Writes the product models the game ships as model files, as an artist's
// exporter would: binary glTF 2.0, +y up, the front towards +z, metres, the
// texture a PNG inside the file. tools/make-models.sh runs it into
// assets/Resources/Models; a test checks that the shipped files are what it
// writes, so that they can always be made again.
//
// The mug: a white body with a printed label that reads "A>" from the front
// (an arrow to the handle), and a blue handle on the viewer's right. Both are
// there to show at a glance that nothing is mirrored.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

using Vec3 = std::array<float, 3>;

Vec3 Sub(const Vec3& a, const Vec3& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

float Dot(const Vec3& a, const Vec3& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

struct Mesh {
    std::vector<Vec3> positions, normals;
    std::vector<std::array<float, 2>> uvs;
    std::vector<uint16_t> indices;

    uint16_t Add(const Vec3& p, const Vec3& n, float u = 0, float v = 0) {
        positions.push_back(p);
        normals.push_back(n);
        uvs.push_back({u, v});
        return uint16_t(positions.size() - 1);
    }
    // Wound counter-clockwise seen from outside, as glTF wants: the corners'
    // order follows their normals.
    void Triangle(uint16_t a, uint16_t b, uint16_t c) {
        const Vec3 face = Cross(Sub(positions[b], positions[a]), Sub(positions[c], positions[a]));
        if (Dot(face, normals[a]) < 0) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
};

constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 32;

// A cylinder standing on y = 0: the side's u runs left to right seen from the
// front (+z), v from the top down, so the label reads the right way.
Mesh Body(float radius, float height) {
    Mesh m;
    for (int i = 0; i <= kSegments; ++i) {
        const float t = float(i) / kSegments, a = (t - 0.5f) * 2 * kPi;
        const Vec3 n{std::sin(a), 0, std::cos(a)};
        m.Add({radius * n[0], height, radius * n[2]}, n, t, 0);
        m.Add({radius * n[0], 0, radius * n[2]}, n, t, 1);
    }
    for (int i = 0; i < kSegments; ++i) {
        const uint16_t k = uint16_t(2 * i);
        m.Triangle(k, k + 1, k + 3);
        m.Triangle(k, k + 3, k + 2);
    }
    for (float y : {height, 0.0f}) { // the caps, in the label's white corner
        const Vec3 n{0, y > 0 ? 1.0f : -1.0f, 0};
        const uint16_t centre = m.Add({0, y, 0}, n, 0.02f, 0.02f);
        for (int i = 0; i < kSegments; ++i) {
            const float a0 = 2 * kPi * i / kSegments, a1 = 2 * kPi * (i + 1) / kSegments;
            const uint16_t p =
                m.Add({radius * std::sin(a0), y, radius * std::cos(a0)}, n, 0.02f, 0.02f);
            const uint16_t q =
                m.Add({radius * std::sin(a1), y, radius * std::cos(a1)}, n, 0.02f, 0.02f);
            m.Triangle(centre, p, q);
        }
    }
    return m;
}

// Half a ring on the +x side (the viewer's right), in the xy plane.
Mesh Handle(float x, float y, float ring, float tube) {
    Mesh m;
    const int around = 12, along = 16;
    for (int i = 0; i <= along; ++i) {
        const float phi = -kPi / 2 + kPi * i / along;
        for (int j = 0; j < around; ++j) {
            const float psi = 2 * kPi * j / around;
            const Vec3 n{std::cos(psi) * std::cos(phi), std::cos(psi) * std::sin(phi),
                         std::sin(psi)};
            m.Add({x + ring * std::cos(phi) + tube * n[0], y + ring * std::sin(phi) + tube * n[1],
                   tube * n[2]},
                  n);
        }
    }
    for (int i = 0; i < along; ++i)
        for (int j = 0; j < around; ++j) {
            const uint16_t a = uint16_t(i * around + j),
                           b = uint16_t(i * around + (j + 1) % around);
            m.Triangle(a, b, uint16_t(b + around));
            m.Triangle(a, uint16_t(b + around), uint16_t(a + around));
        }
    return m;
}

// The label, 128 x 64: white above and below a red band on the front half,
// with "A>" in white on it. Rows from the top, as glTF's images are.
std::vector<uint8_t> Label(int w, int h) {
    std::vector<uint8_t> px(size_t(w) * h * 3, 255);
    const auto set = [&](int x, int y, uint8_t r, uint8_t g, uint8_t b) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        uint8_t* p = &px[(size_t(y) * w + x) * 3];
        p[0] = r, p[1] = g, p[2] = b;
    };
    for (int y = h / 4; y < 3 * h / 4; ++y)
        for (int x = w / 4; x < 3 * w / 4; ++x)
            set(x, y, 200, 40, 40);
    // "A": two legs and a bar, 12 pixels wide, 20 tall, left of the middle.
    const int ax = w / 2 - 16, top = h / 2 - 10;
    for (int i = 0; i < 20; ++i)
        for (int t = 0; t < 3; ++t) {
            set(ax + 6 - i * 6 / 20 + t - 1, top + i, 255, 255, 255);
            set(ax + 6 + i * 6 / 20 + t - 1, top + i, 255, 255, 255);
        }
    for (int x = ax + 3; x < ax + 10; ++x)
        for (int t = 0; t < 2; ++t)
            set(x, top + 12 + t, 255, 255, 255);
    // ">": points right, to the handle.
    const int gx = w / 2 + 4;
    for (int i = 0; i < 10; ++i)
        for (int t = 0; t < 3; ++t) {
            set(gx + i + t, top + i, 255, 255, 255);
            set(gx + i + t, top + 19 - i, 255, 255, 255);
        }
    return px;
}

std::string Png(const std::vector<uint8_t>& rgb, int w, int h) {
    std::string out;
    stbi_write_png_to_func(
        [](void* to, void* data, int size) {
            static_cast<std::string*>(to)->append(static_cast<const char*>(data), size);
        },
        &out, w, h, 3, rgb.data(), w * 3);
    return out;
}

// The .glb's buffer, the views and accessors that point into it.
struct Writer {
    std::string bin;
    nlohmann::json views = nlohmann::json::array(), accessors = nlohmann::json::array();

    int View(const void* data, size_t size) {
        while (bin.size() % 4)
            bin += '\0';
        views.push_back({{"buffer", 0}, {"byteOffset", bin.size()}, {"byteLength", size}});
        bin.append(static_cast<const char*>(data), size);
        return int(views.size() - 1);
    }
    template <size_t N>
    int Accessor(const std::vector<std::array<float, N>>& values, const char* type) {
        nlohmann::json a = {{"bufferView", View(values.data(), values.size() * N * 4)},
                            {"componentType", 5126},
                            {"count", values.size()},
                            {"type", type}};
        if (N == 3) { // glTF wants the bounds of positions
            std::array<float, N> lo = values[0], hi = values[0];
            for (const auto& v : values)
                for (size_t k = 0; k < N; ++k)
                    lo[k] = std::min(lo[k], v[k]), hi[k] = std::max(hi[k], v[k]);
            a["min"] = lo;
            a["max"] = hi;
        }
        accessors.push_back(a);
        return int(accessors.size() - 1);
    }
    nlohmann::json Primitive(const Mesh& m, int material) {
        const int position = Accessor(m.positions, "VEC3");
        const int normal = Accessor(m.normals, "VEC3");
        const int uv = Accessor(m.uvs, "VEC2");
        accessors.push_back({{"bufferView", View(m.indices.data(), m.indices.size() * 2)},
                             {"componentType", 5123},
                             {"count", m.indices.size()},
                             {"type", "SCALAR"}});
        return {{"attributes", {{"POSITION", position}, {"NORMAL", normal}, {"TEXCOORD_0", uv}}},
                {"indices", int(accessors.size() - 1)},
                {"material", material}};
    }
};

std::string Glb(const nlohmann::json& json, std::string bin) {
    std::string text = json.dump();
    while (text.size() % 4)
        text += ' ';
    while (bin.size() % 4)
        bin += '\0';
    std::string out;
    const auto u32 = [&out](uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    u32(0x46546C67); // "glTF"
    u32(2);
    u32(uint32_t(12 + 8 + text.size() + 8 + bin.size()));
    u32(uint32_t(text.size()));
    u32(0x4E4F534A); // "JSON"
    out += text;
    u32(uint32_t(bin.size()));
    u32(0x004E4942); // "BIN"
    return out + bin;
}

std::string Mug() {
    Writer w;
    const std::string png = Png(Label(128, 64), 128, 64);
    const int image = w.View(png.data(), png.size());
    const nlohmann::json body = w.Primitive(Body(0.04f, 0.095f), 0);
    const nlohmann::json handle = w.Primitive(Handle(0.04f, 0.05f, 0.025f, 0.007f), 1);
    const nlohmann::json json = {
        {"asset", {{"version", "2.0"}, {"generator", "tools/make-models.sh"}}},
        {"scene", 0},
        {"scenes", {{{"nodes", {0}}}}},
        {"nodes", {{{"name", "Mug"}, {"mesh", 0}}}},
        {"meshes", {{{"name", "Mug"}, {"primitives", {body, handle}}}}},
        {"materials",
         {{{"name", "Glaze"},
           {"pbrMetallicRoughness",
            {{"baseColorTexture", {{"index", 0}}},
             {"metallicFactor", 0},
             {"roughnessFactor", 0.3}}}},
          {{"name", "Handle"},
           {"pbrMetallicRoughness",
            {{"baseColorFactor", {0.15, 0.35, 0.8, 1}}, {"metallicFactor", 0}}}}}},
        {"textures", {{{"source", 0}}}},
        {"images", {{{"name", "Label"}, {"bufferView", image}, {"mimeType", "image/png"}}}},
        {"buffers", {{{"byteLength", (w.bin.size() + 3) / 4 * 4}}}},
        {"bufferViews", w.views},
        {"accessors", w.accessors},
    };
    return Glb(json, w.bin);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_models FOLDER   (writes FOLDER/Mug.glb)\n";
        return 2;
    }
    const std::string path = std::string(argv[1]) + "/Mug.glb";
    std::ofstream out(path, std::ios::binary);
    out << Mug();
    if (!out.flush()) {
        std::cerr << "error: cannot write " << path << "\n";
        return 1;
    }
    std::cout << "wrote " << path << "\n";
    return 0;
}
