/*
 * Builds a scene where game states reach a CameraManager, whose announcements make two
 * SmoothCamera rigs swap the behaviour they run. Each table row owns a separate MarkerBehaviour,
 * so a test can tell by pointer which row is running and by the recorded deltas when it ran. Tests
 * adjust the parts after SetUp and then run a frame to start them.
 */
#pragma once
// The state machine scene with a camera manager, two target rigs and a free
// camera rig, built so that every camera part starts before the state
// manager's first MAIN_MENU.
#include "template/cameras/BaseCameraState.h"
#include "template/cameras/CameraFollow.h"
#include "template/cameras/CameraManager.h"
#include "template/cameras/CameraParentController.h"
#include "template/cameras/SmoothCamera.h"
#include "template/game_states/StateMachineFixture.h"

#include <memory>
#include <vector>

// Records the steps it was given.
struct MarkerBehaviour : BaseCameraState {
    std::vector<float> steps;
    void UpdateCamera(engine::Transform*, engine::Transform&, engine::Transform*,
                      float deltaTime) override {
        steps.push_back(deltaTime);
    }
};

struct CameraFixture : StateMachineFixture {
    CameraManager* manager = nullptr;
    SmoothCamera* rigA = nullptr;
    SmoothCamera* rigB = nullptr;
    CameraParentController* parent = nullptr;
    CameraFollow* follow = nullptr;
    engine::Object* target = nullptr;

    void SetUp() override {
        target = engine::CreateObject("Player");
        target->tag = "Player";
        rigA = Rig("RigA", 5);
        rigB = Rig("RigB", 5);
        auto* freeRoot = engine::CreateObject("FreeCamera");
        parent = freeRoot->AddComponent<CameraParentController>();
        follow =
            engine::CreateObject("Camera", &freeRoot->transform())->AddComponent<CameraFollow>();
        follow->Target = &freeRoot->transform();
        manager = engine::CreateObject("CameraManager")->AddComponent<CameraManager>();
        manager->FreeCamera = freeRoot;
        manager->TargetCamera = &rigA->gameObject();
        StateMachineFixture::SetUp();
    }

    // Row i serves the CameraState of value i, so five rows cover values 0 to 4 and later states
    // find no row. Passing 0 leaves the table empty.
    SmoothCamera* Rig(const char* name, int rows) {
        auto* rig = engine::CreateObject(name)->AddComponent<SmoothCamera>();
        rig->targetTag = "Player";
        for (int i = 0; i < rows; ++i)
            rig->cameraStates.push_back(
                {std::make_shared<MarkerBehaviour>(), static_cast<CameraState>(i)});
        return rig;
    }
    // Borrowed pointer, owned by the rig's table. The index is not checked, so it must be below
    // the row count given to Rig.
    static BaseCameraState* Row(SmoothCamera* rig, int i) {
        return rig->cameraStates[i].cameraState.get();
    }
};
