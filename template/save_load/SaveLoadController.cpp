#include "template/save_load/SaveLoadController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/WriteFailures.h"
#include "engine/serialization/RecordCheck.h"
#include "template/save_load/GlobalVariables.h"

#include <cmath>
#include <limits>

void SaveLoadController::OnCreate() {
    if (Instance && Instance.Get() != this) {
        gameObject().SetActive(false); // never enabled, so it never loads
        engine::Engine::Current().Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void SaveLoadController::OnEnable() {
    _gameData = LoadGameData();
    GlobalVariables::GameData = _gameData;
}

void SaveLoadController::OnApplicationPause(bool paused) {
    if (paused) SaveGameData();
}

void SaveLoadController::OnApplicationQuit() {
    SaveGameData();
}

namespace {

constexpr size_t kDamagedCopiesKept = 3;

// Moves a damaged save out of the way of the fresh record; says where it went.
std::string SetDamagedFileAside(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return "";
    if (!std::filesystem::is_regular_file(path, error))
        return "; not set aside, as it is not a regular file";
    try {
        return "; the damaged file was set aside as " +
               engine::SetFileAside(path, "damaged", kDamagedCopiesKept).string();
    } catch (const std::exception& e) {
        return std::string("; the damaged file cannot be set aside: ") + e.what();
    }
}

} // namespace

void SaveLoadController::KeepValuesInRange(GameData& record) {
    const int32_t level = record.LevelNumber;
    if (level < 0 || level > GameData::MaxLevelNumber) {
        // Below 1 is read as a fresh record's start; beyond the top, as the top.
        record.LevelNumber = level < 0 ? 0 : GameData::MaxLevelNumber;
        engine::Log::Warning("Game Data level number " + std::to_string(level) +
                             " is out of range; using " + std::to_string(record.LevelNumber));
    }
    const float points = record.points;
    if (!(points >= 0.0f) || std::isinf(points)) {
        // Play only ever adds points: a negative or undefined balance is damage.
        record.points = points > 0.0f ? std::numeric_limits<float>::max() : 0.0f;
        engine::Log::Warning("Game Data points " + std::to_string(points) +
                             " are out of range; using " + std::to_string(record.points));
    }
}

// Before the rig carried the camera, the look offset turned the camera away from
// the table view it was mounted on, so its factory value was (0, 0, 0) whatever
// the view; now the rig's look offset is the whole turn, and the table view is
// the scene's own look offset. A record whose factory value is still that zero,
// while the scene's is not, was written then: both of its values are read as
// turns on top of the table view, so that a reset gives the table view back.
void SaveLoadController::ReadLookOffsetInTheRigsFrame(GameData& record) const {
    SettingsData* s = record.Settings.get();
    if (!s || !s->TargetCameraLookOffsetDefault || !SceneCameraTuning) return;
    const glm::vec3 tableView = TuningFromScene().targetCameraLookOffset;
    if (s->TargetCameraLookOffsetDefault->GetVector3() != glm::vec3(0.0f) ||
        tableView == glm::vec3(0.0f))
        return;
    *s->TargetCameraLookOffsetDefault = Vector3DataType(tableView);
    if (s->TargetCameraLookOffset)
        *s->TargetCameraLookOffset =
            Vector3DataType(s->TargetCameraLookOffset->GetVector3() + tableView);
}

std::shared_ptr<GameData> SaveLoadController::LoadGameData() {
    const auto path = Quorlan::SaveLoadManager::DataManager::PathFor(kFileName);
    engine::RemoveStaleTemporaries(path); // left by a run killed while saving
    if (GlobalVariables::GameData && GlobalVariables::GameData == unsavedRecord_.lock()) {
        // The last save failed, so the file is older than the record in memory:
        // go on with that one (and try to write it again) rather than lose progress.
        _gameData = GlobalVariables::GameData;
        WriteRecord(_gameData);
        return _gameData;
    }
    newerFile_.clear(); // what is at the path now decides
    try {
        auto loaded = Facade.Load<GameData>(kFileName);
        if (!loaded) { // a null root: no record to go on
            _gameData = CreateInitialGameData(false);
            WriteRecord(_gameData);
        } else if (auto missing = engine::nrbf::FirstNullMember(*loaded, "GameData")) {
            // The rest of the game reads every sub-record: this file is damaged.
            throw std::runtime_error(path.string() + ": " + *missing + " is null");
        } else {
            KeepValuesInRange(*loaded);
            ReadLookOffsetInTheRigsFrame(*loaded);
            _gameData = std::move(loaded);
        }
    } catch (const engine::nrbf::NewerFormatError& e) {
        // Not damage: the progress of a newer version of the game, which this
        // one must neither set aside nor write over.
        newerFile_ = path;
        engine::Log::Error(std::string("Game Data Loading Error = ") + e.what() +
                           "; a newer version of the game wrote it, so it is kept untouched and "
                           "this run is played from a fresh record that is not saved (update the "
                           "game to go on from the saved progress)");
        StartFreshRecord();
    } catch (const Quorlan::SaveLoadManager::MissingSaveFile& e) {
        // Every first start lands here: the same line, but no error to report.
        engine::Log::Info(std::string("Game Data Loading Error = ") + e.what());
        StartFreshRecord();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Game Data Loading Error = ") + e.what() +
                           SetDamagedFileAside(path));
        StartFreshRecord();
    }
    return _gameData;
}

bool SaveLoadController::NewerFileKept() {
    return !newerFile_.empty() &&
           newerFile_ == Quorlan::SaveLoadManager::DataManager::PathFor(kFileName);
}

void SaveLoadController::StartFreshRecord() {
    if (_gameData) return; // a record already loaded this run goes on
    _gameData = CreateInitialGameData(false);
    WriteRecord(_gameData);
}

void SaveLoadController::SaveGameData() {
    _gameData = GlobalVariables::GameData;
    if (!_gameData) return;
    KeepValuesInRange(*_gameData);
    WriteRecord(_gameData);
}

bool SaveLoadController::WriteRecord(const std::shared_ptr<GameData>& record) {
    if (NewerFileKept()) {
        unsavedRecord_ = record; // carried over scene loads, as a record whose save failed
        return false;
    }
    try {
        Facade.Save(*record, kFileName);
        unsavedRecord_.reset();
        return true;
    } catch (const std::exception& e) {
        // The record stays in memory and the next save tries again; the last
        // good file is untouched, since a save replaces it only when whole.
        engine::WriteFailures::Report("Game Data Saving Error = ", e.what());
        unsavedRecord_ = record;
        return false;
    }
}

std::shared_ptr<GameData> SaveLoadController::CreateInitialGameData(bool isReset) {
    const auto& current = GlobalVariables::GameData;
    const bool fromDefaults = isReset && current && current->Settings;
    return std::make_shared<GameData>(fromDefaults ? TuningFromDefaults(*current->Settings)
                                                   : TuningFromScene());
}

void SaveLoadController::ResetGame() {
    for (const auto& item : items)
        if (GameResetItem* i = item.Get()) i->ResetGame();
    if (ResetLevel) ResetLevel();
    SaveGameData();
    engine::SceneManager::LoadScene("GameScene");
}

void SaveLoadController::ResetAllProgress() {
    _gameData = CreateInitialGameData(true);
    GlobalVariables::GameData = _gameData;
    SaveGameData();
    engine::Preferences::Shared().DeleteAll();
}

CameraTuning SaveLoadController::TuningFromScene() const {
    return SceneCameraTuning ? SceneCameraTuning() : CameraTuning{};
}

CameraTuning SaveLoadController::TuningFromDefaults(const SettingsData& s) {
    const auto vector = [](const std::shared_ptr<Vector3DataType>& v) {
        return v ? v->GetVector3() : glm::vec3(0.0f);
    };
    return {s.FreeCameraCameraMoveFactorDefault,
            s.FreeCameraMoveFactorDefault,
            vector(s.FreeCameraPositionOffsetDefault),
            vector(s.FreeCameraAnglesDefault),
            s.FreeCameraSpeedDefault,
            vector(s.TargetCameraPosOffsetDefault),
            vector(s.TargetCameraLookOffsetDefault),
            s.TargetCameraFollowSpeedDefault,
            s.TargetCameraLookSpeedDefault};
}
