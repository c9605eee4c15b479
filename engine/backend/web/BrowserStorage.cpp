#include "engine/backend/web/BrowserStorage.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

#include <emscripten.h>

#include <utility>

namespace engine {

namespace {

// Some browsers leave an IndexedDB open unanswered (a private window, a
// stuck profile); a player waits no longer than this for it.
constexpr int kAnswerSeconds = 3;

struct StorageState {
    std::function<void()> ready;
    bool available = false;
    bool failing = false; // one log line for a run of failed copies, not one each
};

StorageState& State() {
    static StorageState state;
    return state;
}

// clang-format off
// The page keeps the copy's state in Module.engineStorage, where tests read it:
// busy while a copy runs, and the count of copies done.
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
        FS.mount(IDBFS, {}, path);
        FS.syncfs(true, loaded);
    } catch (e) {
        loaded(e);
    }
});

EM_JS(void, CopyToStorage, (), {
    const s = Module.engineStorage;
    if (s.busy) {
        s.again = true;
        return;
    }
    s.busy = true;
    const copy = () => FS.syncfs(false, (error) => {
        if (error) ++s.failures;
        else ++s.copies;
        ccall("engine_storage_copied", null, ["string"], [error ? String(error) : ""]);
        if (s.again) {
            s.again = false;
            copy();
        } else {
            s.busy = false;
        }
    });
    try {
        copy();
    } catch (e) {
        s.busy = false;
        ccall("engine_storage_copied", null, ["string"], [String(e)]);
    }
});
// clang-format on

} // namespace

void BrowserStorage::Mount(const std::string& directory, std::function<void()> ready) {
    State().ready = std::move(ready);
    MountAndLoad(directory.c_str(), kAnswerSeconds);
}

void BrowserStorage::Persist() {
    if (State().available) CopyToStorage();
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

EMSCRIPTEN_KEEPALIVE void engine_storage_copied(const char* error) {
    auto& state = engine::State();
    if (*error && !state.failing)
        engine::Log::Error(
            std::string("storage: the save could not be kept in the browser's storage (") + error +
            "); the game goes on");
    else if (!*error && state.failing)
        engine::Log::Info("storage: the browser's storage takes the save again");
    state.failing = *error != 0;
}

} // extern "C"
