#pragma once
// The data directory in the browser's persistent storage: a folder of the
// virtual file system backed by IndexedDB (emscripten's IDBFS). Files are
// written to memory as usual; after each atomic replacement the folder's
// changes are copied to IndexedDB, so the save survives a reload.
//
// Storage that is denied, missing (a browser without IndexedDB) or silent for
// 3 s at the start is logged and the game goes on with the folder kept in
// memory for the session, as a desktop does when a save fails. A copy that
// fails later (a full quota, a write aborted at its commit, no answer in
// 10 s) is logged once for each kind of failure; the folder keeps the save
// in memory and the next copy tries again.
#include <functional>
#include <string>

namespace engine {

class BrowserStorage {
public:
    // Mounts the folder at `directory`, reads back what IndexedDB holds of it and
    // then calls `ready`, also when the storage cannot be used (logged).
    static void Mount(const std::string& directory, std::function<void()> ready);
    // Copies the folder's changes to IndexedDB. Calls made while a copy runs
    // are folded into one more copy after it.
    static void Persist();
    // True once Mount has read the folder back from IndexedDB without error.
    static bool Available();
};

} // namespace engine
