#include "engine/backend/web/BrowserStorage.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

#include <emscripten.h>

#include <set>
#include <string>
#include <utility>

namespace engine {

namespace {

// Some browsers leave an IndexedDB open unanswered (a private window, a
// stuck profile); a player waits no longer than this for it.
constexpr int kAnswerSeconds = 3;
// A copy that has not answered in this time is taken as failed, so that the
// next save tries again.
constexpr int kCopySeconds = 10;

struct StorageState {
    std::string directory;
    std::function<void()> ready;
    bool available = false;
    bool failing = false;
    std::set<std::string> kindsLogged; // one line for each kind of failure, not one each
};

StorageState& State() {
    static StorageState state;
    return state;
}

// clang-format off
// The page keeps the copy's state in Module.engineStorage, where tests read it:
// busy while a copy runs, and the counts of copies done and failed.
EM_JS(void, MountAndLoad, (const char* directory, int waitSeconds), {
    const path = UTF8ToString(directory);
    Module.engineStorage = {busy : false, again : false, copies : 0, failures : 0};
    // The first answer counts: storage that has not answered in time is taken
    // as none, and the game starts without it.
    let answered = false;
    const loaded = (error) => {
        if (answered) return;
        answered = true;
        clearTimeout(timer);
        ccall("engine_storage_loaded", null, ["string"], [error ? String(error) : ""]);
    };
    const timer = setTimeout(() => loaded("no answer within " + waitSeconds + " s"), waitSeconds * 1000);
    try {
        FS.mkdirTree(path);
        // IDBFS would stop the whole page on a browser without IndexedDB.
        if (typeof indexedDB === "undefined" || !indexedDB) return loaded("this browser has no IndexedDB");
        FS.mount(IDBFS, {}, path);
        FS.syncfs(true, loaded);
    } catch (e) {
        loaded(e);
    }
});

// Copies the folder's changes to IndexedDB in one read-write transaction of
// our own, answered exactly once: IDBFS's own copy never answers a
// transaction that aborts at its commit (a full quota does) and loses the
// error of a failed request, which would leave the storage busy for good.
// Its listing of both sides and its reading of files are used as they are.
EM_JS(void, CopyToStorage, (const char* directory, int waitSeconds), {
    const s = Module.engineStorage;
    if (s.busy) {
        s.again = true;
        return;
    }
    s.busy = true;
    const mount = FS.lookupPath(UTF8ToString(directory)).node.mount;
    const describe = (error) => {
        const kind = error && error.name ? String(error.name) : "Error";
        return [kind, error && error.message ? kind + ": " + error.message : String(error || kind)];
    };
    const copy = () => {
        let answered = false;
        const finish = (error) => {
            if (answered) return;
            answered = true;
            clearTimeout(timer);
            if (error) ++s.failures;
            else ++s.copies;
            const [kind, text] = error ? describe(error) : ["", ""];
            ccall("engine_storage_copied", null, ["string", "string"], [kind, text]);
            if (s.again) {
                s.again = false;
                copy();
            } else {
                s.busy = false;
            }
        };
        const timer = setTimeout(() => finish({name : "Timeout", message : "no answer within " + waitSeconds + " s"}),
                                 waitSeconds * 1000);
        const write = (local, remote) => {
            const changed = Object.keys(local.entries).filter((p) => {
                const kept = remote.entries[p];
                return !kept || kept.timestamp.getTime() !== local.entries[p].timestamp.getTime();
            });
            const gone = Object.keys(remote.entries).filter((p) => !local.entries[p]);
            if (!changed.length && !gone.length) return finish(null);
            const transaction = remote.db.transaction([IDBFS.DB_STORE_NAME], "readwrite");
            transaction.oncomplete = () => finish(null);
            transaction.onabort = () => finish(transaction.error || {name : "AbortError", message : "the write was abandoned"});
            // A failed request aborts the transaction, whose abort answers.
            transaction.onerror = () => {};
            const store = transaction.objectStore(IDBFS.DB_STORE_NAME);
            try {
                for (const p of changed.sort()) {
                    IDBFS.loadLocalEntry(p, (error, entry) => {
                        if (error) throw error;
                        store.put(entry, p);
                    });
                }
                for (const p of gone.sort().reverse()) store.delete(p);
            } catch (e) {
                try {
                    transaction.abort();
                } catch (ignored) {
                }
                finish(e);
            }
        };
        try {
            IDBFS.getLocalSet(mount, (error, local) => {
                if (error) return finish(error);
                IDBFS.getRemoteSet(mount, (error, remote) => {
                    if (error) return finish(error);
                    try {
                        write(local, remote);
                    } catch (e) {
                        finish(e);
                    }
                });
            });
        } catch (e) {
            finish(e);
        }
    };
    copy();
});
// clang-format on

} // namespace

void BrowserStorage::Mount(const std::string& directory, std::function<void()> ready) {
    State().directory = directory;
    State().ready = std::move(ready);
    MountAndLoad(directory.c_str(), kAnswerSeconds);
}

void BrowserStorage::Persist() {
    if (State().available) CopyToStorage(State().directory.c_str(), kCopySeconds);
}

bool BrowserStorage::Available() {
    return State().available;
}

} // namespace engine

extern "C" {

EMSCRIPTEN_KEEPALIVE void engine_storage_loaded(const char* error) {
    auto& state = engine::State();
    state.available = !*error;
    if (state.available)
        engine::SetFileReplacedHook(
            [](const std::filesystem::path&) { engine::BrowserStorage::Persist(); });
    else
        engine::Log::Warning(std::string("storage: the browser's storage cannot be used (") +
                             error + "); saves last until the page is closed");
    if (auto ready = std::exchange(state.ready, nullptr)) ready();
}

EMSCRIPTEN_KEEPALIVE void engine_storage_copied(const char* kind, const char* error) {
    auto& state = engine::State();
    const bool failed = *kind != 0;
    if (failed && state.kindsLogged.insert(kind).second)
        engine::Log::Error(
            std::string("storage: the save could not be kept in the browser's storage (") + error +
            "); the game goes on with it in memory and tries again at the next save");
    else if (!failed && state.failing)
        engine::Log::Info("storage: the browser's storage takes the save again");
    state.failing = failed;
}

} // extern "C"
