#pragma once
// Checks the save store with the harness record: S saves, L loads, and while
// the primary button is held it saves, loads back and shows what it read.
#include "engine/core/Component.h"
#include "engine/ui/Text.h"
#include "template/save_load/DataManagerFacade.h"
#include "template/save_load/harness/GameData.h"

#include <memory>
#include <string>

namespace Quorlan::SaveLoadManager {

class TestLogic : public engine::Component {
public:
    std::shared_ptr<GameData> _gameData;
    engine::Handle<engine::Text> TestText;
    std::unique_ptr<DataManagerFacade> dmf;

    void CreateInitialData();
    void SaveData(const AnyRecord& data);
    template <engine::nrbf::Record T> std::shared_ptr<T> LoadData() {
        return dmf->Load<T>("GameData");
    }
    // "1 === Katana25 --- 100 --- Katana25" for the initial record.
    static std::string Describe(const GameData& loaded);

protected:
    void Start() override;
    void Update() override;
};

} // namespace Quorlan::SaveLoadManager
