// The money's meshes name only their own vertices: an index past them draws a
// stray triangle wherever the GPU's read of it lands (long thin tails in a
// browser), and both of the coin's struck stars keep their faces.
#include "cashier/looks/MoneyLooks.h"
#include "engine/render/ProceduralMesh.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

TEST(MoneyMeshes, IndexOnlyTheirOwnVertices) {
    std::vector<std::pair<std::string, std::shared_ptr<const engine::MeshData>>> meshes{
        {"note", scenes::NoteMesh()}};
    for (int kind = -1; kind <= 2; ++kind)
        meshes.emplace_back("coin " + std::to_string(kind), scenes::CoinMesh(kind));
    for (const auto& [name, mesh] : meshes) {
        ASSERT_TRUE(mesh) << name;
        EXPECT_EQ(mesh->indices.size() % 3, 0u) << name;
        const uint32_t highest = *std::max_element(mesh->indices.begin(), mesh->indices.end());
        EXPECT_LT(highest, mesh->VertexCount()) << name;
    }
}

TEST(MoneyMeshes, CoinShowsAStarOnEachFace) {
    const auto coin = scenes::CoinMesh();
    // Vertices of the stars lie on the faces, just above the field (|y| = 0.8).
    int onTop = 0, onBottom = 0;
    for (size_t i = 0; i + 2 < coin->indices.size(); i += 3) {
        float y[3];
        for (int k = 0; k < 3; ++k)
            y[k] = coin->positions[coin->indices[i + k]].y;
        onTop += y[0] == 0.8f && y[1] == 0.8f && y[2] == 0.8f;
        onBottom += y[0] == -0.8f && y[1] == -0.8f && y[2] == -0.8f;
    }
    // A ten-cornered outline makes eight triangles.
    EXPECT_EQ(onTop, 8);
    EXPECT_EQ(onBottom, 8);
}
