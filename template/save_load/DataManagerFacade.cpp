/*
 * Passes the owned DataManager to the function stored in the record or kind, which makes the typed
 * call.
 */
#include "template/save_load/DataManagerFacade.h"

namespace Quorlan::SaveLoadManager {

void DataManagerFacade::Save(const AnyRecord& data, const std::string& fileName) {
    data.SaveWith(DataManager, fileName);
}

std::shared_ptr<void> DataManagerFacade::Load(const RecordKind& kind, const std::string& fileName) {
    return kind.load(DataManager, fileName);
}

} // namespace Quorlan::SaveLoadManager
