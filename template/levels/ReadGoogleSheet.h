#pragma once
// Developer tool: reads a sheet's cell values from the spreadsheet service,
// joins them into a level code text and hands it to the LevelEditor on the
// same object. The request runs off the main thread; the answer is applied by
// a timed routine on the main thread.
#include "engine/core/Component.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ReadGoogleSheet : public engine::Component {
public:
    static constexpr std::string_view kDefaultBaseAddress =
        "https://sheets.googleapis.com/v4/spreadsheets/";
    // Where the access key is read from when the content data leaves API_Key empty.
    static constexpr const char* kKeyVariable = "SHEETS_API_KEY";

    ENGINE_CLONEABLE(ReadGoogleSheet)

    std::string API_Key; // never logged or shown
    std::string SheetID;
    std::string SheetName;
    std::string SheetData; // joined cells of the last successful read
    // A setting: the service's base address for spreadsheets.
    std::string BaseAddress{kDefaultBaseAddress};
    // Grid size of the last successful read.
    int RowCount = 0;
    int ColumnCount = 0;
    // Cells of each row of the last successful read (a row may be shorter:
    // the service leaves out trailing empty cells).
    std::vector<int> CellsPerRow;
    // A sheet larger than this is refused before any tile is built.
    static constexpr int64_t kMaxTiles = 10000;

    void ReadSheet();
    int RequestsInFlight() const { return inFlight_; }

    // API_Key, or the environment's SHEETS_API_KEY when that is empty.
    std::string AccessKey() const;

private:
    engine::Routine ObtainSheetData();
    void Apply(const std::string& answerText);

    int inFlight_ = 0;
};
