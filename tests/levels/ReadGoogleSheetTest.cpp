/*
 * Runs a sheet reader against a local HTTP server and checks the text it keeps, the level it has
 * the editor build and the lines it logs. SetUp puts the editor and the reader on one object and
 * points the reader at the server. A test then registers an answer, calls Read, which starts the
 * request and steps frames until it has finished, and looks at SheetData, the tile count and the
 * captured log. The answer has to be registered before Read.
 */
#include "game/levels/ReadGoogleSheet.h"
#include "LevelsFixture.h"
#include "LocalSheetServer.h"
#include "game/levels/LevelEditor.h"
#include "game/levels/SheetRequest.h"
#include "game/levels/TileGrid.h"

#include <cstdlib>

using namespace levelstest;
using engine::Handle;

namespace {

// The & and = would split the query if the key went out unescaped: the server would see key=k3y
// and a second parameter.
constexpr const char* kKey = "k3y&secret=1";

class ReadGoogleSheetTest : public LevelsFixture {
protected:
    void SetUp() override {
        LevelsFixture::SetUp();
        auto* tools = engine::CreateObject("LevelTools");
        editor = tools->AddComponent<LevelEditor>();
        editor->SampleTile = sample;
        reader = tools->AddComponent<ReadGoogleSheet>();
        reader->BaseAddress = server.BaseAddress();
        reader->API_Key = kKey;
        reader->SheetID = "sheet-1";
        reader->SheetName = "Level 3!A1:C9";
    }
    // Reads the sheet and steps frames until the answer has been applied.
    void Read() {
        reader->ReadSheet();
        // The answer arrives in real time while frames are stepped by hand, so each pass also
        // sleeps; 5000 passes of at least 1 ms allow some five seconds before the test fails.
        for (int i = 0; i < 5000 && reader->RequestsInFlight() > 0; ++i) {
            eng->Step(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A failure here ends Read, not the calling test, so the environment test below still
        // restores its variable.
        ASSERT_EQ(reader->RequestsInFlight(), 0) << "the request never finished";
    }
    // -1 means no level was created, which keeps that case apart from a level without tiles.
    int Tiles() const {
        return editor->CreatedLevel ? editor->CreatedLevel->transform().ChildCount() : -1;
    }
    void ExpectKeyNeverLogged() {
        for (const auto& line : log.Lines()) {
            EXPECT_EQ(line.text.find("k3y"), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find(SheetRequest::EscapeComponent(kKey)), std::string::npos);
        }
    }

    LocalSheetServer server;
    engine::LogCapture log;
    Handle<LevelEditor> editor;
    Handle<ReadGoogleSheet> reader;
};

} // namespace

TEST(SheetRequestAddress, EscapesTheIdTheSheetNameAndTheKeyAsUrlComponents) {
    // Unescaped, the slashes in the id would add path segments and its ? would start the query
    // early.
    EXPECT_EQ(SheetRequest::Address("https://service/v4/spreadsheets/", "id/../x?", "Sheet 1!A1:B2",
                                    "k&y=#"),
              "https://service/v4/spreadsheets/id%2F..%2Fx%3F/values/Sheet%201%21A1%3AB2"
              "?alt=json&key=k%26y%3D%23");
    EXPECT_EQ(ReadGoogleSheet().BaseAddress, "https://sheets.googleapis.com/v4/spreadsheets/");
}

TEST_F(ReadGoogleSheetTest, GoodAnswerJoinsCellsWithSlashesLogsTheSizeAndBuildsTheGrid) {
    server.Answer("sheet-1", {200, R"({"range": "Level 3!A1:C2", "majorDimension": "ROWS",
        "values": [["2,1,0", "0,0,0", "4,0,0"], ["1,0,0", "3,0,0", "2,3,1"]]})"});
    Read();
    auto seen = server.LastRequest();
    EXPECT_EQ(seen.path, "/v4/spreadsheets/sheet-1/values/Level 3!A1:C9");
    EXPECT_EQ(seen.alt, "json");
    EXPECT_EQ(seen.key, kKey); // the escaped key arrives whole
    EXPECT_EQ(reader->SheetData, "2,1,0/0,0,0/4,0,0/1,0,0/3,0,0/2,3,1");
    EXPECT_TRUE(log.Contains("2  3"));
    EXPECT_EQ(Tiles(), 6);
    EXPECT_EQ(TileGrid::CodeText(*editor->CreatedLevel), reader->SheetData);
    // Child 3 of a three-column grid is row 3 / 3 = 1, column 0. The position fits tiles one unit
    // apart around the origin: x runs -1, 0, 1 and z runs 0.5, -0.5.
    EXPECT_EQ(editor->CreatedLevel->transform().GetChild(3)->LocalPosition(),
              engine::Vector3(-1, 0, -0.5f)); // second row, first column
    ExpectKeyNeverLogged();
}

TEST_F(ReadGoogleSheetTest, FailedRequestsLogTheErrorAndChangeNothing) {
    // This body repeats the key, so logging the server's message would fail the key check below.
    server.Answer("forbidden",
                  {403, std::string(R"({"error": {"message": "bad key )") + kKey + "\"}}"});
    server.Answer("broken", {200, R"({"values": [["0,0,0"], )"});
    // Valid JSON, but the second row is an object rather than an array of cells.
    server.Answer("oddshape", {200, R"({"values": [["0,0,0"], {"a": 1}]})"});
    struct Case {
        std::string sheetId;
        std::string baseAddress;
        const char* error;
    };
    for (const Case& c :
         {Case{"forbidden", server.BaseAddress(), "ERROR: HTTP/1.1 403 Forbidden"},
          Case{"sheet-1", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/v4/spreadsheets/",
               "ERROR: Failed to connect to 127.0.0.1"},
          Case{"broken", server.BaseAddress(), "ERROR: the sheet answer cannot be read"},
          Case{"oddshape", server.BaseAddress(), "ERROR: the sheet answer cannot be read"}}) {
        log.Clear();
        reader->SheetData = "previous";
        reader->SheetID = c.sheetId;
        reader->BaseAddress = c.baseAddress;
        Read();
        ASSERT_EQ(log.Lines().size(), 1u) << c.sheetId;
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        EXPECT_EQ(log.Lines()[0].text.rfind(c.error, 0), 0u) << log.Lines()[0].text;
        EXPECT_EQ(reader->SheetData, "previous");
        EXPECT_EQ(Tiles(), -1);
        ExpectKeyNeverLogged();
    }
}

// Cells are joined into one run without padding, so 3,0,0 lands at index 4 (row 1, column 1). Tile
// 7 (7 / 3 = row 2, 7 % 3 = column 1) has already been created when its cell is found missing, and
// it reads back as 0,0,0.
TEST_F(ReadGoogleSheetTest, AShortRowShiftsTheLaterTilesAndTheBuildingStopsAtTheMissingCell) {
    server.Answer("sheet-1", {200, R"({"values": [["1,0,0", "1,0,0", "1,0,0"], ["2,0,0"],
                                                  ["3,0,0", "4,0,0", "0,0,0"]]})"});
    Read();
    EXPECT_EQ(reader->SheetData, "1,0,0/1,0,0/1,0,0/2,0,0/3,0,0/4,0,0/0,0,0");
    EXPECT_TRUE(log.Contains("3  3"));
    // Seven cells for a 3 × 3 grid: row 2 starts with the third row's second cell.
    EXPECT_EQ(Tiles(), 8);
    EXPECT_EQ(TileGrid::CodeText(*editor->CreatedLevel),
              "1,0,0/1,0,0/1,0,0/2,0,0/3,0,0/4,0,0/0,0,0/0,0,0");
    EXPECT_TRUE(log.Contains("Level building stopped at tile 7 (row 2, column 1)"));
}

TEST_F(ReadGoogleSheetTest, ASheetWithoutCellsHandsNothingToTheEditor) {
    // Three shapes of an empty sheet: no values field, no rows, and rows without cells.
    for (const char* body : {R"({"range": "A1:Z9", "majorDimension": "ROWS"})", R"({"values": []})",
                             R"({"values": [[], []]})"}) {
        server.Answer("sheet-1", {200, body});
        reader->SheetData = "previous";
        Read();
        EXPECT_EQ(reader->SheetData, "previous") << body;
        EXPECT_EQ(Tiles(), -1) << body;
    }
}

TEST_F(ReadGoogleSheetTest, TheKeyComesFromTheEnvironmentWhenTheContentDataHasNone) {
    server.Answer("sheet-1", {200, R"({"values": [["0,0,0"]]})"});
    const char* before = std::getenv(ReadGoogleSheet::kKeyVariable);
    // setenv may invalidate the pointer that getenv returned, so the text is copied first.
    std::string saved = before ? before : "";
    ::setenv(ReadGoogleSheet::kKeyVariable, "from env/=", 1);
    reader->API_Key.clear();
    Read();
    if (before)
        ::setenv(ReadGoogleSheet::kKeyVariable, saved.c_str(), 1);
    else
        ::unsetenv(ReadGoogleSheet::kKeyVariable);
    EXPECT_EQ(server.LastRequest().key, "from env/=");
    EXPECT_EQ(Tiles(), 1);
}
