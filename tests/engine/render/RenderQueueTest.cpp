/*
 * Builds small scenes of mesh renderers, lights and particle bursts, runs RenderQueue::Collect on
 * them and inspects the batches that come out. Renderers that agree in mesh, material and
 * instancing key share a batch, and the batches stand in the order in which their first member was
 * met, so the tests can address them by index. The fixture supplies an engine with an empty scene
 * loaded, and its Piece helper creates the objects to be drawn.
 */
#include "engine/render/RenderQueue.h"
#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleBurst.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

const Material kGold{Color(1, 0.8f, 0.2f)};
const Material kGreen{Color(0.2f, 0.8f, 0.2f)};

struct RenderQueueTest : ::testing::Test {
    Engine e;
    RenderQueueTest() {
        e.RegisterScene({"S", 0, [](Scene&) {}});
        e.LoadSceneNow(0);
    }
    // The default key is empty, so pieces that differ in neither mesh nor material fall into one
    // batch.
    Object* Piece(const Material& m, MeshKind mesh = MeshKind::Cylinder, std::string key = {}) {
        Object* o = CreateObject("piece");
        o->AddComponent<MeshRenderer>(mesh, m, std::move(key));
        return o;
    }
};

} // namespace

TEST_F(RenderQueueTest, TwoThousandIdenticalPiecesMakeOneBatch) {
    Object* prefab = Piece(kGold);
    // The template is switched off before it is copied, so each copy has to be activated by hand
    // below.
    prefab->SetActive(false);
    for (int i = 0; i < 2000; ++i) {
        Object* copy = e.Instantiate(*prefab);
        copy->transform().SetLocalPosition({float(i), 0, 0});
        copy->SetActive(true);
    }
    RenderQueue queue;
    queue.Collect(e);
    ASSERT_EQ(queue.Batches().size(), 1u);
    const RenderBatch& batch = queue.Batches()[0];
    EXPECT_EQ(batch.mesh, MeshKind::Cylinder);
    EXPECT_EQ(batch.material, kGold);
    EXPECT_EQ(batch.instances.size(), 2000u);
    // Column 3 of a GLM matrix holds the translation. The last copy was placed at x = 1999, so
    // finding it at index 1999 also shows that instances keep creation order.
    EXPECT_FLOAT_EQ(batch.instances[1999][3].x, 1999.0f); // the inactive template is not drawn
}

TEST_F(RenderQueueTest, MeshMaterialAndInstancingKeySplitBatchesInOrderOfFirstUse) {
    Piece(kGold);
    Piece(kGreen);
    Piece(kGold, MeshKind::Box);
    Piece(kGold, MeshKind::Cylinder, "pool");
    Piece(kGold);
    // The two variants below differ from gold in a single field each, so a material comparison
    // that skipped emissive or texture would merge them with the first batch.
    Material glowing = kGold;
    glowing.emissive = Color(1, 1, 1);
    Piece(glowing);
    Material textured = kGold;
    textured.texture = "checker";
    Piece(textured);

    RenderQueue queue;
    queue.Collect(e);
    // Seven pieces give six batches because the fifth piece joins the first one's batch, although
    // three others were created between them.
    ASSERT_EQ(queue.Batches().size(), 6u);
    EXPECT_EQ(queue.Batches()[0].instances.size(), 2u);
    EXPECT_EQ(queue.Batches()[1].material, kGreen);
    EXPECT_EQ(queue.Batches()[2].mesh, MeshKind::Box);
    EXPECT_EQ(queue.Batches()[3].instancingKey, "pool");
    EXPECT_EQ(queue.InstanceCount(), 7u);
}

TEST_F(RenderQueueTest, SkipsHiddenRenderersAndKeepsSurvivorsAndHierarchyPlacement) {
    Object* parent = Piece(kGold);
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalScale(Vector3(2));
    Object* child = CreateObject("child", &parent->transform());
    child->AddComponent<MeshRenderer>(MeshKind::Sphere, kGold);
    child->transform().SetLocalPosition({1, 0, 0});

    // From here on come renderers that must be left out, each for a different reason: disabled
    // component, masked layer, inactive parent.
    Piece(kGold)->GetComponent<MeshRenderer>()->SetEnabled(false);
    Object* offLayer = Piece(kGold);
    offLayer->layer = 5;
    Object* inactiveParent = CreateObject("off");
    inactiveParent->SetActive(false);
    // The child itself stays active; it is hidden through its parent alone.
    CreateObject("under-off", &inactiveParent->transform())->AddComponent<MeshRenderer>();

    Object* survivor = Piece(kGreen);
    // This object leaves the scene's ordinary life cycle, yet it must still be collected, and here
    // it forms the last batch.
    e.DontDestroyOnLoad(*survivor);

    RenderQueue queue;
    // The mask has one bit per layer; clearing bit 5 drops the piece on layer 5.
    queue.Collect(e, RenderQueue::AllLayers & ~(1u << 5));
    ASSERT_EQ(queue.Batches().size(), 3u);
    EXPECT_EQ(queue.Batches()[0].instances.size(), 1u); // parent only
    const Matrix4& childWorld = queue.Batches()[1].instances[0];
    EXPECT_FLOAT_EQ(childWorld[3].x, 12.0f); // 10 + 2 * 1
    // The first column carries the x scale, so the child inherits the parent's factor of 2 as well
    // as its position.
    EXPECT_FLOAT_EQ(childWorld[0].x, 2.0f);
    EXPECT_EQ(queue.Batches()[2].material, kGreen);
}

TEST_F(RenderQueueTest, CollectsLightsAndPlayingBursts) {
    Object* sun = CreateObject("sun");
    Light* light = sun->AddComponent<Light>();
    light->shadows = LightShadows::Soft;
    Object* confetti = CreateObject("confetti");
    auto* burst = confetti->AddComponent<ParticleBurst>();
    // Stopped explicitly, so the first Collect meets no playing burst whatever state a new
    // component starts in.
    burst->Stop();
    RenderQueue queue;
    queue.Collect(e);
    EXPECT_EQ(queue.MainLight(), light);
    EXPECT_TRUE(queue.ParticleBursts().empty());
    burst->Play();
    // The queue is a snapshot, so the restarted burst shows up after another Collect.
    queue.Collect(e);
    ASSERT_EQ(queue.ParticleBursts().size(), 1u);
}
