/*
 * Fetches a sheet's cells, joins them into one "/"-separated level text and passes it with the
 * grid size to the LevelEditor beside it. ReadSheet starts a routine that polls the request once a
 * frame, and Apply then parses and checks the answer. The public result fields are written only
 * after all those checks, so a failed read leaves the previous result in place.
 */
#include "template/levels/ReadGoogleSheet.h"

#include "engine/core/Log.h"
#include "engine/platform/JsonText.h"
#include "template/levels/LevelEditor.h"
#include "template/levels/SheetRequest.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

// A parse error quotes the answer; enough of it to find the fault.
constexpr size_t kMaxQuotedChars = 160;

struct JoinedCells {
    std::string text; // every cell followed by "/"
    int rows = 0;
    int columns = 0;
    std::vector<int> cellsPerRow;
};

std::string CellText(const nlohmann::json& cell) {
    if (cell.is_string()) return cell.get<std::string>();
    // Numbers and booleans become their JSON spelling, so 3 gives "3" and true gives "true". Any
    // other kind, null included, throws and so rejects the whole sheet.
    if (cell.is_number() || cell.is_boolean()) return cell.dump();
    throw std::invalid_argument("a cell is not a text");
}

// Rows of "values" in order, every cell a row has. A sheet without cells has no "values".
JoinedCells JoinCells(const nlohmann::json& answer) {
    // Without this check an answer such as a JSON array would pass for an empty sheet, as find()
    // on a non-object just returns end().
    if (!answer.is_object()) throw std::invalid_argument("the answer is not a JSON object");
    JoinedCells joined;
    auto values = answer.find("values");
    if (values == answer.end()) return joined;
    if (!values->is_array()) throw std::invalid_argument("\"values\" is not a list of rows");
    // For [["a","b"],["c"]] the text becomes "a/b/c/" and cellsPerRow {2, 1}, with 2 rows and 2
    // columns.
    for (const nlohmann::json& row : *values) {
        if (!row.is_array()) throw std::invalid_argument("a row is not a list of cells");
        for (const nlohmann::json& cell : row)
            joined.text += CellText(cell) + "/";
        joined.cellsPerRow.push_back(static_cast<int>(row.size()));
    }
    joined.rows = static_cast<int>(values->size());
    // The width is that of the first row; the lengths of the others are kept in cellsPerRow.
    joined.columns = joined.rows > 0 ? static_cast<int>(values->front().size()) : 0;
    return joined;
}

} // namespace

std::string ReadGoogleSheet::AccessKey() const {
    // A key set on the component wins over the environment; with neither, the result is an empty
    // string.
    if (!API_Key.empty()) return API_Key;
    const char* fromEnvironment = std::getenv(kKeyVariable);
    return fromEnvironment ? fromEnvironment : "";
}

void ReadGoogleSheet::ReadSheet() {
    StartRoutine(ObtainSheetData());
}

engine::Routine ReadGoogleSheet::ObtainSheetData() {
    std::string key = AccessKey();
    // The service's answers and cells may quote the key back; no log line may.
    engine::Log::Conceal(key);
    auto request =
        SheetRequest::Start(SheetRequest::Address(BaseAddress, SheetID, SheetName, key), key);
    ++inFlight_;
    // Yields a frame at a time so the main thread keeps running. Result() may be read only after
    // Done() is true, as the worker writes the answer until then.
    while (!request->Done())
        co_await engine::NextFrame{};
    --inFlight_;

    const SheetRequest::Answer& answer = request->Result();
    if (!answer.ok) {
        engine::Log::Error("ERROR: " + answer.error);
        co_return;
    }
    Apply(answer.body);
}

void ReadGoogleSheet::Apply(const std::string& answerText) {
    JoinedCells joined;
    try {
        joined =
            JoinCells(engine::ParseJsonText(answerText)); // bounded nesting, as all outside JSON
    } catch (const std::exception& e) {
        engine::Log::Error("ERROR: the sheet answer cannot be read: " +
                           engine::Log::Excerpt(e.what(), kMaxQuotedChars));
        return;
    }
    // Also catches rows that hold no cells. A single blank cell joins to "/" and goes on, so the
    // text is never empty where its last character is removed below.
    if (joined.text.empty()) {
        engine::Log::Warning("The sheet has no cells; nothing to build");
        return;
    }
    // Multiplied in 64 bits so that large counts cannot overflow. 100 x 100 is just allowed, 100 x
    // 101 is refused.
    if (int64_t(joined.rows) * joined.columns > kMaxTiles) {
        engine::Log::Error("ERROR: the sheet is " + std::to_string(joined.rows) + " x " +
                           std::to_string(joined.columns) + " cells, more than the " +
                           std::to_string(kMaxTiles) + " tiles a level may have");
        return;
    }
    engine::Log::Info(std::to_string(joined.rows) + "  " + std::to_string(joined.columns));
    joined.text.pop_back(); // the final "/"
    SheetData = std::move(joined.text);
    RowCount = joined.rows;
    ColumnCount = joined.columns;
    CellsPerRow = std::move(joined.cellsPerRow);
    // Without an editor the fields above still hold the new sheet, but no grid is built.
    if (LevelEditor* editor = GetComponent<LevelEditor>())
        editor->SetLevelByGoogleSheet(SheetData, RowCount, ColumnCount);
    else
        engine::Log::Error("ReadGoogleSheet needs a LevelEditor on the same object");
}
