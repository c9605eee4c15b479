#include "cashier/looks/MoneyLooks.h"

#include "cashier/gameplay/NoteFace.h"
#include "cashier/looks/LooksCache.h"
#include "engine/core/Object.h"
#include "engine/render/ImagePainter.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>

using engine::Color;
using engine::MeshData;
using engine::Vector2;
using engine::Vector3;

namespace scenes {

namespace {

// A five-pointed star of outer radius r.
std::vector<Vector2> Star(float r) {
    std::vector<Vector2> points;
    for (int i = 0; i < 10; ++i) {
        const float a = 3.14159265f * (0.5f + i / 5.0f);
        const float k = i % 2 ? 0.45f * r : r;
        points.push_back({k * std::cos(a), k * std::sin(a)});
    }
    return points;
}

// The note's colour by value: small notes green, then blue, red and gold.
Color NoteColor(float value) {
    if (value < 10) return {0.36f, 0.68f, 0.4f};
    if (value < 20) return {0.32f, 0.55f, 0.85f};
    if (value < 30) return {0.82f, 0.36f, 0.42f};
    return {0.9f, 0.68f, 0.25f};
}

std::string ValueText(float value) {
    if (value < 1) return fmt::format("{}c", static_cast<int>(std::lround(value * 100)));
    if (std::abs(value - std::round(value)) < 0.01f) return fmt::format("${}", std::lround(value));
    return fmt::format("${:.2f}", value);
}

} // namespace

std::shared_ptr<const MeshData> CoinMesh(int kind) {
    kind = std::clamp(kind, -1, 2);
    return CachedLook<MeshData>("coin " + std::to_string(kind), [kind] {
        // Profile from the top face's centre out over the rim and down the edge.
        // The field lies only a little below the rim: a coin resting a hair deep
        // in the counter still shows its face. Few facets: a pile holds thousands.
        const std::vector<Vector2> field{{0, 0.78f}, {0.36f, 0.78f}, {0.36f, -0.78f}, {0, -0.78f}};
        const std::vector<Vector2> rim{{0.36f, 0.78f}, {0.41f, 1.0f},  {0.5f, 0.85f},
                                       {0.5f, -0.85f}, {0.41f, -1.0f}, {0.36f, -0.78f}};
        // Metal paints (gloss above 0.9) shade as metal. The rim tells the coins
        // apart beside their colour: copper's is plain and darker than its face,
        // silver's bright over a darker field, gold's doubled by an inner ring.
        const float rimShade = kind == 0 ? 0.8f : kind == 1 ? 1.0f : 0.88f;
        const float fieldShade = kind == 1 ? 0.8f : 0.95f;
        engine::MeshBuilder b;
        b.Add(engine::shapes::Lathe(field, 14, 35),
              {Color(fieldShade, fieldShade, fieldShade), 0.95f});
        b.Add(engine::shapes::Lathe(rim, 14, 35), {Color(rimShade, rimShade, rimShade), 0.96f});
        if (kind == 2)
            b.Add(engine::shapes::Lathe({{0.26f, 0.8f}, {0.29f, 0.86f}, {0.32f, 0.8f}}, 14, 35),
                  {Color(0.85f, 0.85f, 0.85f), 0.96f});
        // The struck star on both faces, a shade lighter so that it catches the
        // light in relief; only its face, just above the field.
        // The extrusion's first vertices are that cap's (the cap facing -z, which
        // turns to face up); only the triangles among them are kept, as any other
        // would reach past the vertices kept.
        MeshData star = engine::shapes::Extrusion(Star(0.2f), 0.0f);
        const auto capVertices = static_cast<uint32_t>(Star(0.2f).size());
        std::vector<uint32_t> cap;
        for (size_t i = 0; i + 2 < star.indices.size(); i += 3)
            if (std::max({star.indices[i], star.indices[i + 1], star.indices[i + 2]}) < capVertices)
                cap.insert(cap.end(), star.indices.begin() + long(i),
                           star.indices.begin() + long(i) + 3);
        star.indices = std::move(cap);
        star.positions.resize(capVertices);
        star.normals.resize(capVertices);
        star.uvs.resize(capVertices);
        for (float side : {1.0f, -1.0f})
            b.Add(star, {Color(1, 1, 1), 0.96f},
                  engine::Placement({0, side * 0.8f, 0}, {side * 90, 0, 0}));
        return std::make_shared<const MeshData>(b.Take());
    });
}

std::shared_ptr<const MeshData> NoteMesh() {
    return CachedLook<MeshData>("note", [] {
        MeshData box = engine::ProceduralMesh::Box();
        // The printed face on top and bottom, upright to a viewer in front
        // (the image's first row away from them); the edges are plain paper.
        // A tossed note tumbles about its width, so the bottom is printed to
        // read upright after half a turn about x, which brings it on top with
        // its far edge towards the viewer.
        for (size_t i = 0; i < box.positions.size(); ++i) {
            const Vector3& p = box.positions[i];
            const Vector3& n = box.normals[i];
            if (std::abs(n.y) > 0.5f)
                box.uvs[i] = {p.x + 0.5f, n.y > 0 ? 0.5f - p.z : 0.5f + p.z};
            else
                box.uvs[i] = {0.01f, 0.01f};
        }
        // The edges are a darker paper, so that a note seen edge-on is a thin
        // dark line of its colour, never a bright one.
        box.colors.resize(box.positions.size());
        for (size_t i = 0; i < box.positions.size(); ++i)
            box.colors[i] = std::abs(box.normals[i].y) > 0.5f ? Color(1, 1, 1, 0.05f)
                                                              : Color(0.5f, 0.5f, 0.5f, 0.05f);
        return std::make_shared<const MeshData>(std::move(box));
    });
}

engine::TextureRef NoteFaceImage(float value) {
    return CachedLook<engine::Texture>(fmt::format("note face {}", value),
                                       [value] { return PaintNoteFace(value); });
}

std::shared_ptr<const engine::Texture> PaintNoteFace(float value) {
    const Color base = NoteColor(value);
    const Color light{0.5f + base.r * 0.5f, 0.5f + base.g * 0.5f, 0.5f + base.b * 0.5f};
    const Color dark{base.r * 0.45f, base.g * 0.45f, base.b * 0.45f};
    const std::string text = ValueText(value);
    engine::ImagePainter paint(256, 120, light);
    paint.StrokeRoundedRect(5, 5, 251, 115, 10, 7, base);
    paint.StrokeRoundedRect(16, 16, 240, 104, 6, 2, dark);
    paint.FillEllipse(128, 60, 62, 36, Color(1, 1, 1, 0.75f));
    paint.FillEllipse(40, 60, 14, 14, base);
    paint.FillEllipse(216, 60, 14, 14, base);
    paint.Text(text, 128, 60, text.size() > 4 ? 26 : 36, dark);
    paint.Text(text, 42, 30, 11, dark);
    paint.Text(text, 214, 92, 11, dark);
    return std::make_shared<const engine::Texture>(paint.Take("note " + text));
}

void DressCoin(engine::Object& piece, int kind) {
    auto* r = piece.GetComponent<engine::MeshRenderer>();
    if (!r) return;
    r->sharedMesh = CoinMesh(kind);
    // A pile's shadows come from a plain eight-sided disc, no thicker than the
    // coin's field: a stand-in standing above the face it covers would shadow it.
    r->shadowMesh = CachedLook<MeshData>("coin shadow", [] {
        return std::make_shared<const MeshData>(
            engine::shapes::Lathe({{0, 0.78f}, {0.5f, 0.78f}, {0.5f, -0.78f}, {0, -0.78f}}, 8));
    });
}

void DressNote(engine::Object& piece, const std::vector<float>& values) {
    auto* r = piece.GetComponent<engine::MeshRenderer>();
    if (!r) return;
    r->sharedMesh = NoteMesh();
    r->material.color = Color::White(); // the face carries the colour
    r->material.emissive.reset();
    auto* face = piece.AddComponent<NoteFace>();
    face->values = values;
    for (float v : values)
        face->faces.push_back(NoteFaceImage(v));
    r->material.image = face->faces.empty() ? nullptr : face->faces.front();
}

} // namespace scenes
