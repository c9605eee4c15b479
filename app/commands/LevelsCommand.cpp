// `cashier levels`: developer tools for tile-grid levels stored as resource
// records: import a sheet, show a stored grid, regenerate one and check it.
#include "app/Command.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Resources.h"
#include "template/levels/LevelData.h"
#include "template/levels/LevelEditor.h"
#include "template/levels/LevelGenerator.h"
#include "template/levels/ReadGoogleSheet.h"
#include "template/levels/TileGrid.h"
#include "template/levels/TileTemplate.h"
#include "template/levels/Tiles.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

namespace {

// Imports a sheet into a stored level record, prints a record as rows, or rebuilds one to prove
// that its text survives the round trip. Each subcommand fills the same options object, points the
// resource folder at the chosen assets and returns 0 or 1 as the exit code. Import and generate
// also build a small engine scene and let the editor or generator component do the work, while
// show reads the record alone. Results go to standard output and failures to standard error or the
// log.
constexpr float kFrame = 1.0f / 60.0f;

struct LevelsOptions {
    std::string assets; // records live in <assets>/Resources; empty: the root --assets folder
    std::string sheetId;
    std::string sheetName;
    std::string baseUrl{ReadGoogleSheet::kDefaultBaseAddress};
    std::string level;
};

// A headless engine with one empty scene to build the tools in.
struct ToolScene {
    engine::Engine engine;
    // The scene is loaded in the constructor, so callers declare a ToolScene before their first
    // CreateObject.
    ToolScene() {
        engine.RegisterScene({"LevelTools", 0, [](engine::Scene&) {}});
        engine.LoadSceneNow(0);
    }
};

// Has to run before a record is looked up or stored; with no folder given, the current resource
// folder stays in force.
void UseResources(const LevelsOptions& options) {
    if (!options.assets.empty())
        engine::Resources::SetFolder(std::filesystem::path(options.assets) / "Resources");
}

// Gives back 1 so that a command can report and leave in one statement. The message is concealed
// first and made printable last.
int Fail(const std::string& message) {
    std::cerr << engine::Log::Printable("cashier levels: " + engine::Log::Concealed(message))
              << '\n';
    return 1;
}

// The name is checked before it becomes part of a resource path. Either failure is reported here,
// so callers just return 1 on an empty result.
std::optional<LevelData> LoadRecord(const std::string& level) {
    if (!LevelGenerator::IsSafeNamePart(level)) {
        Fail("refused level name part '" + engine::Log::Excerpt(level, 40) +
             "': no path separator or \"..\" allowed");
        return std::nullopt;
    }
    try {
        return LevelData::Load(LevelData::ResourcePath(level));
    } catch (const engine::ResourceError& e) {
        Fail(e.what());
        return std::nullopt;
    }
}

// An import that stores nothing: the reason on the log's "ERROR: " line, a non-zero exit.
int ImportError(const std::string& reason) {
    engine::Log::Error("ERROR: " + reason + "; nothing stored");
    return 1;
}

// Turns zero-based indices into the one-based ones a reader counts in a sheet: (0, 2) gives "row
// 1, column 3".
std::string Cell(int row, int column) {
    return "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1);
}

// Why the grid built from the sheet is not the sheet: a row of another length
// than the first, or a cell that is no tile code as the grid writes it.
std::optional<std::string> SheetMismatch(const ReadGoogleSheet& reader,
                                         const engine::Object& grid) {
    for (size_t r = 0; r < reader.CellsPerRow.size(); ++r)
        if (reader.CellsPerRow[r] != reader.ColumnCount)
            return "row " + std::to_string(r + 1) + " has " +
                   std::to_string(reader.CellsPerRow[r]) + " cells, the first row " +
                   std::to_string(reader.ColumnCount);
    // Equal row lengths don't prove the shape, since a cell may contain the separator itself: a 2
    // x 2 sheet with one cell "a/b" splits into 5 pieces, not 4.
    const auto cells = TileGrid::Split(reader.SheetData, TileGrid::kSeparator);
    // Widened to 64 bits so that the product can't overflow an int. Past this check ColumnCount
    // can't be zero while there are cells, which the division below relies on.
    if (static_cast<int64_t>(cells.size()) != int64_t(reader.RowCount) * reader.ColumnCount)
        return "the cells hold a \"/\", so they do not make a " + std::to_string(reader.RowCount) +
               " x " + std::to_string(reader.ColumnCount) + " grid";
    // Kept in a named variable because the split pieces are views into this text.
    const std::string built = TileGrid::CodeText(grid);
    const auto tiles = TileGrid::Split(built, TileGrid::kSeparator);
    for (size_t i = 0; i < cells.size(); ++i) {
        // With 4 columns, index 7 is row 1, column 3, reported as "row 2, column 4".
        const int row = static_cast<int>(i) / reader.ColumnCount;
        const int column = static_cast<int>(i) % reader.ColumnCount;
        if (built.empty() || i >= tiles.size() || tiles[i] != cells[i])
            return "the cell at " + Cell(row, column) + " ('" + engine::Log::Excerpt(cells[i]) +
                   "') is not a tile code";
    }
    // Catches what the cell loop can't, such as extra tiles after the last sheet cell.
    if (built != reader.SheetData) return "the grid built does not give back the sheet's text";
    return std::nullopt;
}

int Import(const LevelsOptions& options) {
    UseResources(options);
    ToolScene scene;
    engine::Object* tools = engine::CreateObject("LevelTools");
    auto* editor = tools->AddComponent<LevelEditor>();
    editor->SampleTile = TileTemplate::Create();
    auto* reader = tools->AddComponent<ReadGoogleSheet>();
    reader->SheetID = options.sheetId;
    reader->SheetName = options.sheetName;
    reader->BaseAddress = options.baseUrl;
    if (reader->AccessKey().empty())
        engine::Log::Warning(std::string("no access key: set ") + ReadGoogleSheet::kKeyVariable);

    reader->ReadSheet();
    // Steps the engine until no request is in flight; the short sleep keeps the wait from spinning
    // a core.
    while (reader->RequestsInFlight() > 0) {
        scene.engine.Step(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!editor->CreatedLevel) return 1; // the reason is already in the log
    if (auto mismatch = SheetMismatch(*reader, *editor->CreatedLevel))
        return ImportError(*mismatch);

    // The record keeps the editor's own size, so give it the sheet's.
    editor->HorizontalTileCount = reader->ColumnCount;
    editor->VerticalTileCount = reader->RowCount;
    std::optional<SavedLevel> saved = editor->SaveLevel();
    if (!saved) return Fail("no grid to store");
    // Asked before storing, so that an existing record is refused rather than replaced.
    if (engine::Resources::Exists(saved->ResourcePath))
        return Fail("'" + saved->ResourcePath + "' already exists (the numbering has a gap); " +
                    "nothing stored");
    try {
        std::cout << engine::Resources::Store(saved->ResourcePath, saved->Data.ToJson()).string()
                  << '\n';
    } catch (const engine::ResourceError& e) {
        return Fail(e.what());
    }
    return 0;
}

// Prints the grid before checking it, so a damaged record can still be looked at; the exit code
// then tells whether it was well formed.
int Show(const LevelsOptions& options) {
    UseResources(options);
    std::optional<LevelData> data = LoadRecord(options.level);
    if (!data) return 1;
    std::vector<std::string_view> names =
        TileGrid::Split(data->LevelCodeNames, TileGrid::kSeparator);
    // An empty text has to count as no names at all, or a 0 x 0 record would fail the count below.
    if (data->LevelCodeNames.empty()) names.clear();
    // At least 1, because a record may carry a zero or negative width and this is used as a
    // divisor.
    const int columns = std::max(data->HorizontalTileCount, 1);
    for (size_t i = 0; i < names.size(); ++i)
        // A record is outside text: each name as a short printable excerpt.
        std::cout << engine::Log::Excerpt(names[i], 40)
                  << ((i + 1) % columns == 0 || i + 1 == names.size() ? "\n" : " ");
    // Negative sizes become 0 before the cast, as -1 would turn into a huge unsigned number.
    const auto cells = static_cast<size_t>(std::max(data->HorizontalTileCount, 0)) *
                       static_cast<size_t>(std::max(data->VerticalTileCount, 0));
    if (names.size() != cells)
        return Fail("the record has " + std::to_string(names.size()) + " code names for a " +
                    std::to_string(data->HorizontalTileCount) + " x " +
                    std::to_string(data->VerticalTileCount) + " grid");
    for (size_t i = 0; i < names.size(); ++i)
        if (!Tiles::ParseCodeName(names[i]))
            return Fail("the record's code name at " +
                        Cell(static_cast<int>(i) / columns, static_cast<int>(i) % columns) + " ('" +
                        engine::Log::Excerpt(names[i]) + "') is malformed");
    return 0;
}

// Loads a record, builds its tiles and reads them back as text, storing nothing; a difference from
// the stored text is a failure.
int Generate(const LevelsOptions& options) {
    UseResources(options);
    ToolScene scene;
    auto* generator = engine::CreateObject("LevelGenerator")->AddComponent<LevelGenerator>();
    generator->SampleTile = TileTemplate::Create();
    if (!generator->SetLevelData(options.level)) return 1; // the reason is in the log
    std::optional<LevelData> replacement = generator->OverrideLevel();
    if (!replacement) return Fail("no grid was built");
    const LevelData& stored = *generator->LevelData;
    std::cout << "built " << generator->CreatedLevel->transform().ChildCount() << " tiles ("
              << stored.HorizontalTileCount << " x " << stored.VerticalTileCount << ")\n";
    // Both texts are printed one above the other, cut to an excerpt, so that the first difference
    // is easier to find.
    if (replacement->LevelCodeNames != stored.LevelCodeNames) {
        std::cout << "stored:   " << engine::Log::Excerpt(stored.LevelCodeNames, 200) << '\n'
                  << "override: " << engine::Log::Excerpt(replacement->LevelCodeNames, 200) << '\n';
        return Fail("OverrideLevel does not give back the stored text");
    }
    std::cout << "OverrideLevel gives back the same text\n";
    return 0;
}

// The option writes straight into the passed object, which must therefore outlive parsing.
void AddResourcesOption(app::CommandLine& sub, LevelsOptions& options) {
    sub.Option("--resources", options.assets,
               "Assets folder whose Resources/ holds the level records (default: the "
               "one of --assets)");
}

CASHIER_COMMAND([](app::CommandLine& root, app::CommonOptions&, int& exitCode) {
    // Shared by all three subcommands; each callback holds a copy of the pointer, so the strings
    // outlive this function.
    auto options = std::make_shared<LevelsOptions>();
    app::CommandLine levels = root.Subcommand("levels", "Tile-grid level tools");
    levels.RequireSubcommand();

    app::CommandLine import = levels.Subcommand(
        "import", "Read a sheet into a grid and store it as the next Level-N record (the key "
                  "comes from SHEETS_API_KEY)");
    import.Option("--sheet-id", options->sheetId, "Spreadsheet identifier").Required();
    import.Option("--sheet-name", options->sheetName, "Sheet (or range) to read").Required();
    import.Option("--base-url", options->baseUrl, "Spreadsheet service base address");
    AddResourcesOption(import, *options);
    import.OnRun([options, &exitCode] { exitCode = Import(*options);
});

app::CommandLine show = levels.Subcommand("show", "Print a stored grid, one row per line");
show.Option("N", options->level, "Name part of the record (Level-N)").Required();
AddResourcesOption(show, *options);
show.OnRun([options, &exitCode] { exitCode = Show(*options); });

app::CommandLine generate = levels.Subcommand(
    "generate", "Rebuild a stored grid and check that OverrideLevel gives back its text");
generate.Option("N", options->level, "Name part of the record (Level-N)").Required();
AddResourcesOption(generate, *options);
generate.OnRun([options, &exitCode] { exitCode = Generate(*options); });
});

} // namespace
