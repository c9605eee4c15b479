// `cashier save dump FILE` prints a save file as JSON; `cashier save write
// IN.json OUT` writes a save file from such JSON (fields left out take the
// values of a fresh record, whose camera values are all zero).
#include "app/Command.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/JsonText.h"
#include "engine/serialization/RecordJson.h"
#include "engine/serialization/Serialization.h"
#include "template/save_load/DataManager.h"
#include "template/save_load/GameData.h"
#include "template/save_load/SaveLibrary.h"

#include <iostream>
#include <memory>
#include <string>

namespace {

int Dump(const std::string& file) {
    // A save record is small: a larger file is refused before it is decoded.
    const auto bytes =
        engine::ReadWholeFile(file, Quorlan::SaveLoadManager::DataManager::kMaxFileBytes);
    const auto record = engine::nrbf::Decode<GameData>(bytes);
    if (!record) throw std::runtime_error("the file holds no record (null root)");
    std::cout << engine::nrbf::ToJson(*record).dump(
                     2, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
              << "\n";
    return 0;
}

int Write(const std::string& in, const std::string& out) {
    const auto text =
        engine::ReadWholeFile(in, Quorlan::SaveLoadManager::DataManager::kMaxFileBytes);
    const std::string_view chars(reinterpret_cast<const char*>(text.data()), text.size());
    nlohmann::ordered_json json;
    try {
        engine::ParseJsonText(chars); // refuses deep nesting and twice-named members first
        json = nlohmann::ordered_json::parse(chars.begin(), chars.end());
    } catch (const std::exception& e) {
        throw std::runtime_error("not valid JSON (" + engine::Log::Excerpt(e.what(), 200) + ")");
    }
    GameData record{CameraTuning{}};
    engine::nrbf::FromJson(json, record, "GameData");
    const auto bytes = engine::nrbf::Encode(record, kSaveLibraryName);
    Quorlan::SaveLoadManager::DataManager::CheckWritable(bytes, out);
    engine::WriteFileAtomically(out, bytes);
    return 0;
}

// Every failure becomes one line on standard error and a non-zero exit.
template <class F> int Guarded(const std::string& what, F&& run) {
    try {
        return run();
    } catch (const std::exception& e) {
        std::cerr << engine::Log::Printable("cashier save " + what + ": " + e.what()) << "\n";
        return 1;
    }
}

void SetUpSave(app::CommandLine& root, app::CommonOptions&, int& exitCode) {
    app::CommandLine save = root.Subcommand("save", "Inspect and write save files");
    save.RequireSubcommand();

    app::CommandLine dump = save.Subcommand("dump", "Print a save file as one JSON object");
    static std::string dumpFile;
    dump.Option("FILE", dumpFile, "Save file").Required();
    dump.OnRun(
        [&exitCode] { exitCode = Guarded("dump " + dumpFile, [] { return Dump(dumpFile); }); });

    app::CommandLine write = save.Subcommand("write", "Write a save file from JSON");
    static std::string writeIn;
    static std::string writeOut;
    write.Option("IN", writeIn, "JSON record").Required();
    write.Option("OUT", writeOut, "Save file to write").Required();
    write.OnRun([&exitCode] {
        exitCode = Guarded("write " + writeIn, [] { return Write(writeIn, writeOut); });
    });
}

} // namespace

CASHIER_COMMAND(SetUpSave);
