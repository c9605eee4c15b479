// The camera content's behaviours: every kind is read with its own fields, and
// a behaviour that does not fit its kind is refused with the field named.
#include "cashier/content/CameraContent.h"
#include "engine/platform/Resources.h"
#include "template/cameras/FollowCamera.h"
#include "template/cameras/FollowCameraPro.h"
#include "template/cameras/FollowCameraProAxis.h"
#include "template/cameras/FollowCameraRotation.h"
#include "template/cameras/FollowRotatorCamera.h"
#include "template/cameras/RotatorCamera.h"
#include "template/cameras/SmoothCameraRotate.h"

#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Returned by value, so each caller edits its own copy and no change reaches another test or case.
json ShippedContent() {
    return engine::Resources::Load(scenes::CameraContent::kResource);
}

// The pointer form of dynamic_cast gives null when the behaviour was built as another kind, so
// callers test the result before reading a field. The object stays owned by the content, which
// must outlive the pointer.
template <class Kind> const Kind* As(const scenes::CameraContent& c, const std::string& name) {
    return dynamic_cast<const Kind*>(c.behaviours.at(name).get());
}

} // namespace

// Adds one behaviour per kind to the shipped record, reads the whole record once, then looks at
// the concrete object behind each name. Fields given in the JSON must arrive; some fields left out
// are checked too, against the value the kind has by itself.
TEST(CameraKinds, EveryKindIsReadWithItsOwnFields) {
    json content = ShippedContent();
    // A reference into content, so the entries added through it are part of what FromJson reads.
    json& b = content["TargetCamera"]["Behaviours"];
    // DefaultFOV is left out here on purpose of the check below, which expects deafultFOV to be 60
    // without it; the Rotation entry gives 50 and must get 50.
    b["Follow"] = {{"Kind", "FollowCamera"}, {"FollowSpeed", 2}, {"LookSpeed", 20},
                   {"ChangeFOV", true},      {"TargetFOV", 70},  {"FOVChangeSpeed", 3}};
    b["Pro"] = {{"Kind", "FollowCameraPro"}, {"FollowSpeed", 12}, {"LookOffset", {0, 15, 0}}};
    // The list of axis names is read into one set of flags: X and Z together must equal X | Z,
    // with Y absent.
    b["Axis"] = {{"Kind", "FollowCameraProAxis"}, {"Axis", {"X", "Z"}}, {"LookSpeed", 7}};
    b["Rotation"] = {{"Kind", "FollowCameraRotation"}, {"FollowSpeed", 18}, {"DefaultFOV", 50}};
    b["Orbit"] = {
        {"Kind", "FollowRotatorCamera"}, {"RotateSpeed", 40}, {"RotateOffset", {-10, 0, 0}}};
    // An explicit 0 has to arrive as 0 and not be taken for a missing field.
    b["Spin"] = {{"Kind", "RotatorCamera"}, {"AngleLerpSpeed", 0}, {"DefaultFOVChangeSpeed", 4}};
    b["Behind"] = {{"Kind", "SmoothCameraRotate"}, {"Distance", 6}, {"HeightDamping", 1.5}};
    b["Plain"] = {{"Kind", "SimpleFollow"}, {"PosOffset", {0, 1, -2}}};
    const scenes::CameraContent c = scenes::CameraContent::FromJson(content);

    // Each check is a named function returning one bool, so a failure prints the entry's name and
    // the remaining kinds are still checked.
    const struct {
        const char* name;
        std::function<bool()> holds;
    } cases[] = {
        {"Follow",
         [&] {
             auto* k = As<FollowCamera>(c, "Follow");
             return k && k->followSpeed == 2 && k->lookSpeed == 20 && k->changeFOV &&
                    k->targetFOV == 70 && k->fOVChangeSpeed == 3 && k->deafultFOV == 60;
         }},
        {"Pro",
         [&] {
             auto* k = As<FollowCameraPro>(c, "Pro");
             return k && k->followSpeed == 12 && k->LookOffset() == engine::Vector3(0, 15, 0);
         }},
        {"Axis",
         [&] {
             auto* k = As<FollowCameraProAxis>(c, "Axis");
             // FollowSpeed was not given for this entry, so 4 is the kind's own value.
             return k && k->_axis == (FollowCameraProAxis::X | FollowCameraProAxis::Z) &&
                    k->lookSpeed == 7 && k->followSpeed == 4;
         }},
        {"Rotation",
         [&] {
             auto* k = As<FollowCameraRotation>(c, "Rotation");
             return k && k->followSpeed == 18 && k->deafultFOV == 50;
         }},
        {"Orbit",
         [&] {
             auto* k = As<FollowRotatorCamera>(c, "Orbit");
             return k && k->rotateSpeed == 40 && k->rotateOffset == engine::Vector3(-10, 0, 0) &&
                    k->angleLerpSpeed == 10;
         }},
        {"Spin",
         [&] {
             auto* k = As<RotatorCamera>(c, "Spin");
             return k && k->angleLerpSpeed == 0 && k->defaultFOVChangeSpeed == 4;
         }},
        {"Behind",
         [&] {
             auto* k = As<SmoothCameraRotate>(c, "Behind");
             // 1.5 is exact in binary, so comparing with == holds after the JSON double becomes a
             // float.
             return k && k->distance == 6 && k->heightDamping == 1.5f && k->height == 5;
         }},
        {"Plain",
         [&] {
             auto* k = As<SimpleFollow>(c, "Plain");
             return k && k->PosOffset() == engine::Vector3(0, 1, -2) && k->followSpeed == 4;
         }},
    };
    for (const auto& k : cases)
        EXPECT_TRUE(k.holds()) << k.name;
}

// Each case breaks one rule: an unknown kind, a field of another kind, a misspelt field, a number
// out of range, an unknown axis or a wrong type. Ranges belong to the kind: SimpleFollow refuses a
// FollowSpeed of 6, while FollowCameraPro takes 12 in the test above.
TEST(CameraKinds, BehavioursThatDoNotFitTheirKindAreRefused) {
    const struct {
        json behaviour;
        // A fragment to be found in the error text, not the whole message.
        const char* message;
    } cases[] = {
        {{{"Kind", "DollyCamera"}}, "Kind must be one of"},
        {{{"Kind", "RotatorCamera"}, {"FollowSpeed", 2}}, "has no field 'FollowSpeed'"},
        {{{"Kind", "SimpleFollow"}, {"FolowSpeed", 2}}, "has no field 'FolowSpeed'"},
        {{{"Kind", "SimpleFollow"}, {"FollowSpeed", 6}}, "FollowSpeed must be from 0.1 to 5"},
        {{{"Kind", "FollowCamera"}, {"FOVChangeSpeed", 0}}, "FOVChangeSpeed must be from"},
        {{{"Kind", "FollowCameraProAxis"}, {"Axis", {"X", "W"}}}, "X, Y or Z, not 'W'"},
        {{{"Kind", "FollowCamera"}, {"ChangeFOV", "yes"}}, "ChangeFOV: expected true or false"},
    };
    for (const auto& c : cases) {
        // A fresh copy per case keeps an earlier bad entry from causing the next refusal.
        json content = ShippedContent();
        content["TargetCamera"]["Behaviours"]["Extra"] = c.behaviour;
        try {
            scenes::CameraContent::FromJson(content);
            // Reached only when FromJson returns without throwing; the dump shows which behaviour
            // got through.
            ADD_FAILURE() << c.behaviour.dump() << " accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            // The message must also name the behaviour, so that a fault can be found among many
            // entries.
            EXPECT_NE(std::string(e.what()).find("Extra"), std::string::npos) << e.what();
        }
    }
}

TEST(CameraKinds, TheRunningRowMustBeASimpleFollow) {
    json content = ShippedContent();
    content["TargetCamera"]["Behaviours"]["Orbit"] = {{"Kind", "FollowRotatorCamera"}};
    // Row 1 of States is the running row; Orbit itself is a valid behaviour, so only its use here
    // can be refused.
    content["TargetCamera"]["States"][1] = "Orbit";
    EXPECT_THROW(
        {
            try {
                scenes::CameraContent::FromJson(content);
            } catch (const std::runtime_error& e) {
                EXPECT_NE(std::string(e.what()).find("must be a SimpleFollow"), std::string::npos);
                // Rethrown so that the outer EXPECT_THROW still sees the exception; the inner
                // catch is there only to look at its text.
                throw;
            }
        },
        std::runtime_error);
    content["TargetCamera"]["States"][0] = "Orbit"; // any other row may be of any kind
    // The same record is reused, so row 1 has to leave Orbit or the refusal above would come
    // again.
    content["TargetCamera"]["States"][1] = "TableView";
    EXPECT_NO_THROW(scenes::CameraContent::FromJson(content));
}
