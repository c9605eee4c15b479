/*
 * Reads the camera content from JSON into a checked CameraContent and turns it into the
 * SimpleFollow behaviours the target rig runs on. The first call of Cameras() drives the whole
 * path: Load parses the resource, FromJson checks it, and MakeAssets builds one row per state. The
 * result stays in a single slot shared by later callers until ReloadCameraAssets empties it. The
 * checks here throw with the place in the content, and a failed load leaves the slot empty, so the
 * next call tries again.
 */
#include "game/scenes/CameraContent.h"

#include "engine/platform/ContentReading.h"
#include "engine/platform/Resources.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace scenes {
namespace {

const std::string kWhere = CameraContent::kResource;

// Returns a reference into j, so the parsed document must outlive its use. A value that is no
// object, such as a list or number, is reported as a missing key too.
const nlohmann::json& Required(const nlohmann::json& j, const char* key, const std::string& where) {
    if (!j.is_object() || !j.contains(key)) throw std::runtime_error(where + ": missing " + key);
    return j.at(key);
}

template <class T> T Get(const nlohmann::json& j, const char* key, const std::string& where) {
    return engine::content::Read<T>(j, key, where);
}

// Takes a list of exactly three numbers in the order x, y, z; a shorter or longer list throws
// instead of being padded or cut.
engine::Vector3 GetVector(const nlohmann::json& j, const char* key, const std::string& where) {
    const auto v = Get<std::vector<float>>(j, key, where);
    if (v.size() != 3) throw std::runtime_error(where + ": " + key + " must have three numbers");
    return {v[0], v[1], v[2]};
}

CameraManager::CameraTypes ParseCameraType(const std::string& text) {
    if (text == "FREE_CAMERA") return CameraManager::CameraTypes::FREE_CAMERA;
    if (text == "TARGET_CAMERA") return CameraManager::CameraTypes::TARGET_CAMERA;
    throw std::runtime_error(kWhere + ": CameraType must be FREE_CAMERA or TARGET_CAMERA, not " +
                             text);
}

SmoothCamera::UpdateType ParseUpdateType(const std::string& text) {
    if (text == "EveryFrame") return SmoothCamera::UpdateType::EveryFrame;
    if (text == "PhysicsStep") return SmoothCamera::UpdateType::PhysicsStep;
    if (text == "AfterFrame") return SmoothCamera::UpdateType::AfterFrame;
    throw std::runtime_error(
        kWhere + ": UpdateType must be EveryFrame, PhysicsStep or AfterFrame, not " + text);
}

FreeCameraContent ParseFreeCamera(const nlohmann::json& j) {
    const std::string where = kWhere + " FreeCamera";
    FreeCameraContent c;
    c.position = GetVector(j, "Position", where);
    c.positionOffset = GetVector(j, "PositionOffset", where);
    c.angles = GetVector(j, "Angles", where);
    c.speed = Get<float>(j, "Speed", where);
    c.zoomOutOffset = Get<float>(j, "ZoomOutOffset", where);
    c.zoomOutValue = Get<float>(j, "ZoomOutValue", where);
    c.cameraMoveFactor = Get<float>(j, "CameraMoveFactor", where);
    c.moveFactor = Get<float>(j, "MoveFactor", where);
    c.fieldOfView = engine::content::ReadInRange<float>(j, "FieldOfView", where, 1.0f, 179.0f);
    return c;
}

SimpleFollowContent ParseBehaviour(const nlohmann::json& j, const std::string& where) {
    const auto kind = Get<std::string>(j, "Kind", where);
    // The running row must be a SimpleFollow (its values seed the first save);
    // the others follow the same way so that tuning holds in every state.
    if (kind != "SimpleFollow")
        throw std::runtime_error(where + ": Kind must be SimpleFollow, not " + kind);
    SimpleFollowContent c;
    c.posOffset = GetVector(j, "PosOffset", where);
    c.lookOffset = GetVector(j, "LookOffset", where);
    c.followSpeed = Get<float>(j, "FollowSpeed", where);
    c.lookSpeed = Get<float>(j, "LookSpeed", where);
    return c;
}

} // namespace

// Behaviours are read before States, because the state names are checked against the behaviours
// already parsed.
CameraContent CameraContent::FromJson(const nlohmann::json& j) {
    CameraContent c;
    c.cameraType = ParseCameraType(Get<std::string>(j, "CameraType", kWhere));
    c.feedFreeCameraFromTouches = Get<bool>(j, "FeedFreeCameraFromTouches", kWhere);
    c.freeCamera = ParseFreeCamera(Required(j, "FreeCamera", kWhere));
    const nlohmann::json& target = Required(j, "TargetCamera", kWhere);
    const std::string where = kWhere + " TargetCamera";
    c.updateType = ParseUpdateType(Get<std::string>(target, "UpdateType", where));
    const nlohmann::json& behaviours = Required(target, "Behaviours", where);
    if (!behaviours.is_object()) throw std::runtime_error(where + ": Behaviours must be an object");
    for (const auto& [name, value] : behaviours.items())
        c.behaviours[name] = ParseBehaviour(value, where + " behaviour " + name);
    c.states = Get<std::vector<std::string>>(target, "States", where);
    // The highest row index is size - 1, so a size equal to kRunningRow is still one short. With a
    // running row of 2, two names fail and three pass.
    if (static_cast<int>(c.states.size()) <= kRunningRow)
        throw std::runtime_error(where +
                                 ": States needs a row for every camera state up to Running");
    // This check is what lets MakeAssets look up each state name with at() without meeting an
    // unknown one. A behaviour that no state names is still parsed and checked, but no object is
    // made for it.
    for (const std::string& name : c.states)
        if (!c.behaviours.count(name))
            throw std::runtime_error(where + ": States names an unknown behaviour " + name);
    return c;
}

CameraContent CameraContent::Load() {
    return engine::content::ParseRecord(kResource,
                                        [](const nlohmann::json& j) { return FromJson(j); });
}

// Gives null when the rows stop before the running one, as in a default CameraAssets. The caller
// gets a share in the ownership, so the behaviour outlives a reload for as long as it is held.
std::shared_ptr<SimpleFollow> CameraAssets::Running() const {
    return rows.size() > CameraContent::kRunningRow ? rows[CameraContent::kRunningRow] : nullptr;
}

namespace {

// The slot is a local static, so it is created on first use rather than at program start.
std::optional<CameraAssets>& AssetSlot() {
    static std::optional<CameraAssets> assets;
    return assets;
}

// States that name the same behaviour share one object: with the states A, B, A, rows 0 and 2 hold
// the same pointer, so tuning one changes the other.
CameraAssets MakeAssets(CameraContent content) {
    CameraAssets assets;
    std::map<std::string, std::shared_ptr<SimpleFollow>> made;
    for (const std::string& name : content.states) {
        // The lookup inserts a null pointer for a name not met before, and that null is the sign
        // to build the object. Since this is a reference into the map, the assignment below also
        // records it for later rows.
        auto& behaviour = made[name];
        if (!behaviour) {
            const SimpleFollowContent& values = content.behaviours.at(name);
            behaviour = std::make_shared<SimpleFollow>();
            behaviour->SetPosOffset(values.posOffset);
            behaviour->SetLookOffset(values.lookOffset);
            behaviour->followSpeed = values.followSpeed;
            behaviour->lookSpeed = values.lookSpeed;
        }
        assets.rows.push_back(behaviour);
    }
    // Moved only after the loop, which still reads the states and behaviours from it.
    assets.content = std::move(content);
    return assets;
}

} // namespace

// The reference is to the shared object itself, so changes made through it are seen by later
// callers. It is valid only until ReloadCameraAssets runs.
CameraAssets& Cameras() {
    auto& slot = AssetSlot();
    if (!slot) slot = MakeAssets(CameraContent::Load());
    return *slot;
}

// Destroys the stored assets, so references taken from Cameras() must not be used afterwards.
// Behaviours still held through a shared pointer live on, but are no longer the ones that the next
// Cameras() call builds from the content.
void ReloadCameraAssets() {
    AssetSlot().reset();
}

} // namespace scenes
