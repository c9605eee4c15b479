/*
 * Turns the camera JSON resource into checked camera settings and ready behaviour objects, and
 * keeps one shared copy of them. Cameras() loads on first use: the JSON goes through FromJson,
 * which builds the named behaviours and checks the rows that refer to them, and MakeAssets then
 * resolves each row's name to its behaviour. A value that breaks a check here throws a
 * runtime_error saying where it stands, so a partly read record is never stored.
 * ReloadCameraAssets empties the shared copy, and the next Cameras() call reads the resource
 * again.
 */
#include "cashier/content/CameraContent.h"

#include "engine/platform/ContentReading.h"
#include "engine/platform/Resources.h"
#include "template/cameras/FollowCamera.h"
#include "template/cameras/FollowCameraPro.h"
#include "template/cameras/FollowCameraProAxis.h"
#include "template/cameras/FollowCameraRotation.h"
#include "template/cameras/FollowRotatorCamera.h"
#include "template/cameras/RotatorCamera.h"
#include "template/cameras/SmoothCameraRotate.h"

#include <fmt/format.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <type_traits>

namespace scenes {
namespace {

const std::string kWhere = CameraContent::kResource;

// The result is a reference into j, so the document has to outlive it.
const nlohmann::json& Required(const nlohmann::json& j, const char* key, const std::string& where) {
    if (!j.is_object() || !j.contains(key)) throw std::runtime_error(where + ": missing " + key);
    return j.at(key);
}

template <class T> T Get(const nlohmann::json& j, const char* key, const std::string& where) {
    return engine::content::Read<T>(j, key, where);
}

engine::Vector3 GetVector(const nlohmann::json& j, const char* key, const std::string& where) {
    const auto v = Get<std::vector<float>>(j, key, where);
    // Both shorter and longer lists are refused, so the indexing below stays in range and no extra
    // number is silently dropped.
    if (v.size() != 3) throw std::runtime_error(where + ": " + key + " must have three numbers");
    return {v[0], v[1], v[2]};
}

// The match is exact, including case. Other text throws instead of falling back to one of the
// types.
CameraManager::CameraTypes ParseCameraType(const std::string& text) {
    if (text == "FREE_CAMERA") return CameraManager::CameraTypes::FREE_CAMERA;
    if (text == "TARGET_CAMERA") return CameraManager::CameraTypes::TARGET_CAMERA;
    throw std::runtime_error(kWhere + ": CameraType must be FREE_CAMERA or TARGET_CAMERA, not " +
                             engine::content::Shown(text));
}

SmoothCamera::UpdateType ParseUpdateType(const std::string& text) {
    if (text == "EveryFrame") return SmoothCamera::UpdateType::EveryFrame;
    if (text == "PhysicsStep") return SmoothCamera::UpdateType::PhysicsStep;
    if (text == "AfterFrame") return SmoothCamera::UpdateType::AfterFrame;
    throw std::runtime_error(kWhere +
                             ": UpdateType must be EveryFrame, PhysicsStep or AfterFrame, not " +
                             engine::content::Shown(text));
}

// Unlike the behaviours' fields, these are read without a default to fall back on. The field of
// view is also held between 1 and 179.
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

// Reads the fields of one behaviour, each optional, and refuses the keys that
// its kind does not have, so that a misspelt field is an error, not a default.
class BehaviourFields {
public:
    // Keeps a reference to the JSON and not a copy, so a reader must not outlive the object it
    // reads.
    BehaviourFields(const nlohmann::json& j, std::string where) : j_(j), where_(std::move(where)) {}

    // The value passed in is the default, and it is returned unchecked when the key is absent; the
    // limits apply to what the file says. For a FollowCamera, a FollowSpeed of 6 fails with "must
    // be from 0.1 to 5, not 6".
    float Number(const char* key, float value, float min = -std::numeric_limits<float>::max(),
                 float max = std::numeric_limits<float>::max()) {
        if (!Has(key)) return value;
        value = Get<float>(j_, key, where_);
        // Written as a negated "in range" so that a NaN, for which both comparisons are false, is
        // refused too. An infinity fails even against the default limits.
        if (!(value >= min && value <= max))
            throw std::runtime_error(where_ + ": " + key + " must be from " + Text(min) + " to " +
                                     Text(max) + ", not " + Text(value));
        return value;
    }
    bool Flag(const char* key, bool value) { return Has(key) ? Get<bool>(j_, key, where_) : value; }
    engine::Vector3 Vector(const char* key, engine::Vector3 value) {
        return Has(key) ? GetVector(j_, key, where_) : value;
    }
    // Axis letters, e.g. ["X", "Z"], as the mask of FollowCameraProAxis.
    int Axes(const char* key, int mask) {
        if (!Has(key)) return mask;
        // A list in the file replaces the default mask and does not add to it. ["X", "Z"] gives X
        // | Z whatever the default was, a repeated letter changes nothing, and an empty list gives
        // 0.
        mask = 0;
        for (const std::string& axis : Get<std::vector<std::string>>(j_, key, where_)) {
            if (axis == "X")
                mask |= FollowCameraProAxis::X;
            else if (axis == "Y")
                mask |= FollowCameraProAxis::Y;
            else if (axis == "Z")
                mask |= FollowCameraProAxis::Z;
            else
                throw std::runtime_error(where_ + ": " + key + " holds X, Y or Z, not " +
                                         engine::content::Shown(axis));
        }
        return mask;
    }
    // Call this after the kind has read its fields, because a key counts as known only once it has
    // been asked for. A RotatorCamera never asks for LookSpeed, so that key is refused there
    // although other kinds have it.
    void RefuseUnread(const std::string& kind) const {
        for (const auto& [key, value] : j_.items())
            if (!read_.count(key))
                throw std::runtime_error(where_ + ": a " + kind + " has no field " +
                                         engine::content::Shown(key));
    }

private:
    bool Has(const char* key) {
        // Records the key whether or not it is present: the set holds what the kind asked for, not
        // what was found. A new reading method has to go through Has, or RefuseUnread will reject
        // its key.
        read_.insert(key);
        return j_.contains(key);
    }
    static std::string Text(float v) { return fmt::format("{:g}", v); }

    const nlohmann::json& j_;
    std::string where_;
    // Kind is in the set from the start because ParseBehaviour reads it directly, without going
    // through Has.
    std::set<std::string> read_{"Kind"};
};

// The fields every kind has; the field-of-view rates have the editor's range.
void ReadBase(BehaviourFields& f, BaseCameraState& b) {
    // Each call passes the behaviour's current value as the default, so a field left out of the
    // JSON keeps what the constructor gave it. The same pattern is used for the other fields of
    // the behaviours.
    b.deafultFOV = f.Number("DefaultFOV", b.deafultFOV, 1, 179);
    b.changeFOV = f.Flag("ChangeFOV", b.changeFOV);
    b.targetFOV = f.Number("TargetFOV", b.targetFOV, 1, 179);
    b.fOVChangeSpeed = f.Number("FOVChangeSpeed", b.fOVChangeSpeed, 0.01f, 5);
    b.defaultFOVChangeSpeed = f.Number("DefaultFOVChangeSpeed", b.defaultFOVChangeSpeed, 0.01f, 5);
    b.SetPosOffset(f.Vector("PosOffset", b.PosOffset()));
    b.SetLookOffset(f.Vector("LookOffset", b.LookOffset()));
}

// A follow-and-look kind, with the editor's upper bound of its follow speed.
template <class Kind>
std::shared_ptr<BaseCameraState> FollowAndLook(BehaviourFields& f, float maxFollow) {
    auto b = std::make_shared<Kind>();
    ReadBase(f, *b);
    // if constexpr drops this statement for the other kinds, so they need no _axis member to
    // compile, and an Axis key in their JSON is refused as unread.
    if constexpr (std::is_same_v<Kind, FollowCameraProAxis>) b->_axis = f.Axes("Axis", b->_axis);
    // The upper bound differs by kind and comes from MakeKind, while the look speed has the same
    // bound for the kinds built here.
    b->followSpeed = f.Number("FollowSpeed", b->followSpeed, 0.1f, maxFollow);
    b->lookSpeed = f.Number("LookSpeed", b->lookSpeed, 0.1f, 30);
    return b;
}

template <class Kind> void ReadSpin(BehaviourFields& f, Kind& b) {
    b.rotateSpeed = f.Number("RotateSpeed", b.rotateSpeed, 0, 50);
    b.angleLerpSpeed = f.Number("AngleLerpSpeed", b.angleLerpSpeed, 0, 50);
    b.rotateOffset = f.Vector("RotateOffset", b.rotateOffset);
}

// The branch taken decides which keys are asked for, and so which ones RefuseUnread accepts. An
// unknown kind gives null, which ParseBehaviour turns into an error; a new kind also needs its
// name in that message.
std::shared_ptr<BaseCameraState> MakeKind(const std::string& kind, BehaviourFields& f) {
    if (kind == "FollowCamera") return FollowAndLook<FollowCamera>(f, 5);
    if (kind == "FollowCameraPro") return FollowAndLook<FollowCameraPro>(f, 15);
    if (kind == "FollowCameraProAxis") return FollowAndLook<FollowCameraProAxis>(f, 5);
    if (kind == "FollowCameraRotation") return FollowAndLook<FollowCameraRotation>(f, 20);
    if (kind == "SimpleFollow") return FollowAndLook<SimpleFollow>(f, 5);
    if (kind == "FollowRotatorCamera") {
        auto b = std::make_shared<FollowRotatorCamera>();
        ReadBase(f, *b);
        // This kind follows but reads no LookSpeed, so it cannot go through FollowAndLook; it
        // takes its turning fields from ReadSpin.
        b->followSpeed = f.Number("FollowSpeed", b->followSpeed, 0.1f, 5);
        ReadSpin(f, *b);
        return b;
    }
    if (kind == "RotatorCamera") {
        auto b = std::make_shared<RotatorCamera>();
        ReadBase(f, *b);
        ReadSpin(f, *b);
        return b;
    }
    if (kind == "SmoothCameraRotate") {
        auto b = std::make_shared<SmoothCameraRotate>();
        ReadBase(f, *b);
        // These four pass no limits, so any finite number is accepted, including zero and negative
        // ones.
        b->distance = f.Number("Distance", b->distance);
        b->height = f.Number("Height", b->height);
        b->heightDamping = f.Number("HeightDamping", b->heightDamping);
        b->rotationDamping = f.Number("RotationDamping", b->rotationDamping);
        return b;
    }
    return nullptr;
}

std::shared_ptr<BaseCameraState> ParseBehaviour(const nlohmann::json& j, const std::string& where) {
    if (!j.is_object()) throw std::runtime_error(where + " must be an object");
    const auto kind = Get<std::string>(j, "Kind", where);
    BehaviourFields fields(j, where);
    std::shared_ptr<BaseCameraState> behaviour = MakeKind(kind, fields);
    // This comes before RefuseUnread because an unknown kind has asked for no fields. Checked the
    // other way round, the error would blame the first field instead of the wrong kind.
    if (!behaviour)
        throw std::runtime_error(where +
                                 ": Kind must be one of FollowCamera, FollowCameraPro, "
                                 "FollowCameraProAxis, FollowCameraRotation, "
                                 "FollowRotatorCamera, RotatorCamera, SimpleFollow or "
                                 "SmoothCameraRotate, not " +
                                 engine::content::Shown(kind));
    fields.RefuseUnread(kind);
    return behaviour;
}

} // namespace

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
        c.behaviours[name] =
            ParseBehaviour(value, where + " behaviour " + engine::content::Shown(name));
    // Each row names a behaviour, and several rows may name the same one.
    c.states = Get<std::vector<std::string>>(target, "States", where);
    // A list exactly kRunningRow long is still too short, as that row is an index counted from 0.
    // This check makes the indexing of the Running row below valid.
    if (static_cast<int>(c.states.size()) <= kRunningRow)
        throw std::runtime_error(where +
                                 ": States needs a row for every camera state up to Running");
    // Makes sure each name can be found, so the at() calls below and in MakeAssets do not fail on
    // a name.
    for (const std::string& name : c.states)
        if (!c.behaviours.count(name))
            throw std::runtime_error(where + ": States names an unknown behaviour " +
                                     engine::content::Shown(name));
    // The running behaviour's values seed the first save record.
    const std::string& running = c.states[kRunningRow];
    // The cast also accepts a class derived from SimpleFollow. Passing it here means that
    // Running() finds a behaviour in assets made from this content.
    if (!std::dynamic_pointer_cast<SimpleFollow>(c.behaviours.at(running)))
        throw std::runtime_error(where + ": the Running row's behaviour " +
                                 engine::content::Shown(running) + " must be a SimpleFollow");
    return c;
}

CameraContent CameraContent::Load() {
    return engine::content::ParseRecord(kResource,
                                        [](const nlohmann::json& j) { return FromJson(j); });
}

// Gives null when there are too few rows, as in a default-made CameraAssets, or when the row is
// not a SimpleFollow. Otherwise the result shares ownership with the row, so changes made through
// it show there too.
std::shared_ptr<SimpleFollow> CameraAssets::Running() const {
    return rows.size() > CameraContent::kRunningRow
               ? std::dynamic_pointer_cast<SimpleFollow>(rows[CameraContent::kRunningRow])
               : nullptr;
}

namespace {

// A static inside a function is made on the first call, so the slot exists whenever it is first
// asked for. It stays empty until Cameras fills it.
std::optional<CameraAssets>& AssetSlot() {
    static std::optional<CameraAssets> assets;
    return assets;
}

CameraAssets MakeAssets(CameraContent content) {
    CameraAssets assets;
    // Copies shared pointers, not behaviours. Rows with the same name point to one object, which
    // is also the one in content.behaviours, so a change through one row is seen through the
    // others.
    for (const std::string& name : content.states)
        assets.rows.push_back(content.behaviours.at(name));
    // The move comes last because the loop above still reads the names and behaviours from
    // content.
    assets.content = std::move(content);
    return assets;
}

} // namespace

// If loading throws, the slot stays empty and the next call tries again. The reference returned is
// good until ReloadCameraAssets empties the slot.
CameraAssets& Cameras() {
    auto& slot = AssetSlot();
    if (!slot) slot = MakeAssets(CameraContent::Load());
    return *slot;
}

void ReloadCameraAssets() {
    // Only drops the stored assets; nothing is read until Cameras is called again. References from
    // earlier Cameras calls end here, but a behaviour still held by a shared pointer elsewhere
    // lives on with its old values.
    AssetSlot().reset();
}

} // namespace scenes
