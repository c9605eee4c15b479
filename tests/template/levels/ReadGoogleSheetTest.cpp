/*
 * Drives the sheet reader against small HTTP servers on the local machine and checks what reaches
 * the level editor and the log. A test sets up an answer, calls Read, which steps the engine until
 * no request is in flight, and then looks at the joined cell text, the tiles built and the log
 * lines. Good sheets become a grid; failed or unreadable ones must leave the earlier data alone.
 * The API key must not appear in the log, however a server sends it back.
 */
#include "template/levels/ReadGoogleSheet.h"
#include "LevelsFixture.h"
#include "LocalSheetServer.h"
#include "template/levels/LevelEditor.h"
#include "template/levels/SheetRequest.h"
#include "template/levels/TileGrid.h"

#include <cstdlib>

using namespace levelstest;
using engine::Handle;

namespace {

// It holds & and =, which would split or end the query value if the key were not escaped in the
// address.
constexpr const char* kKey = "k3y&secret=1";

// Used to look for the key whatever its case. The cast matters: tolower is undefined for negative
// values, which a plain char may have for bytes above 0x7F.
std::string Lowered(std::string text) {
    for (char& c : text)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Puts an editor and a reader on one object and points the reader at the local server, so no test
// needs the real service.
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
        // The space, the ! and the : all need escaping, so each request also tests the address.
        reader->SheetName = "Level 3!A1:C9";
    }
    // Reads the sheet and steps frames until the answer has been applied.
    void Read() {
        reader->ReadSheet();
        // Each round runs a frame and sleeps a millisecond, so a request has at least five seconds
        // before the test gives up. The frames are needed: the answer is applied while the engine
        // steps.
        for (int i = 0; i < 5000 && reader->RequestsInFlight() > 0; ++i) {
            eng->Step(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // A fatal check in a helper ends only the helper; the calling test goes on to its own
        // checks.
        ASSERT_EQ(reader->RequestsInFlight(), 0) << "the request never finished";
    }
    // -1 means that no level was created at all, which a level without tiles, 0, would not show.
    int Tiles() const {
        return editor->CreatedLevel ? editor->CreatedLevel->transform().ChildCount() : -1;
    }
    // Looks for the start of the key, which catches cut-off copies too, and for its escaped form.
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

// Slashes in the id become %2F, so "id/../x?" stays one part of the path and cannot lead to
// another address. The key's &, = and # are escaped too, or they would end the value early.
TEST(SheetRequestAddress, EscapesTheIdTheSheetNameAndTheKeyAsUrlComponents) {
    EXPECT_EQ(SheetRequest::Address("https://service/v4/spreadsheets/", "id/../x?", "Sheet 1!A1:B2",
                                    "k&y=#"),
              "https://service/v4/spreadsheets/id%2F..%2Fx%3F/values/Sheet%201%21A1%3AB2"
              "?alt=json&key=k%26y%3D%23");
    EXPECT_EQ(ReadGoogleSheet().BaseAddress, "https://sheets.googleapis.com/v4/spreadsheets/");
}

TEST_F(ReadGoogleSheetTest, GoodAnswerJoinsCellsWithSlashesLogsTheSizeAndBuildsTheGrid) {
    // The answer holds two rows of three cells although rows up to 9 were asked for. The size
    // logged and built follows the answer.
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
    // Child 3 is row 1, column 0, because tiles are laid row by row, three to a row. The grid is
    // centred: three columns stand at x = -1, 0 and 1, and two rows at z = 0.5 and -0.5.
    EXPECT_EQ(editor->CreatedLevel->transform().GetChild(3)->LocalPosition(),
              engine::Vector3(-1, 0, -0.5f)); // second row, first column
    ExpectKeyNeverLogged();
}

TEST_F(ReadGoogleSheetTest, FailedRequestsLogTheErrorAndChangeNothing) {
    // The body of this refusal quotes the key, so the error may show the status line but not the
    // body.
    server.Answer("forbidden",
                  {403, std::string(R"({"error": {"message": "bad key )") + kKey + "\"}}"});
    server.Answer("broken", {200, R"({"values": [["0,0,0"], )"});
    server.Answer("oddshape", {200, R"({"values": [["0,0,0"], {"a": 1}]})"});
    struct Case {
        std::string sheetId;
        std::string baseAddress;
        const char* error;
    };
    // Four ways to fail: refused by the server, no connection at all, JSON cut short, and valid
    // JSON with an object where a row should be. The last two give the same error.
    for (const Case& c :
         {Case{"forbidden", server.BaseAddress(), "ERROR: HTTP/1.1 403 Forbidden"},
          Case{"sheet-1", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/v4/spreadsheets/",
               "ERROR: Failed to connect to 127.0.0.1"},
          Case{"broken", server.BaseAddress(), "ERROR: the sheet answer cannot be read"},
          Case{"oddshape", server.BaseAddress(), "ERROR: the sheet answer cannot be read"}}) {
        log.Clear();
        // A marker value: if it is still there afterwards, the failed answer was not stored.
        reader->SheetData = "previous";
        reader->SheetID = c.sheetId;
        reader->BaseAddress = c.baseAddress;
        Read();
        // One line for each failure, and the check is fatal because the next lines read that line.
        ASSERT_EQ(log.Lines().size(), 1u) << c.sheetId;
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        // Finding the text at position 0 makes this a test of how the line begins; what follows
        // may vary.
        EXPECT_EQ(log.Lines()[0].text.rfind(c.error, 0), 0u) << log.Lines()[0].text;
        EXPECT_EQ(reader->SheetData, "previous");
        EXPECT_EQ(Tiles(), -1);
        ExpectKeyNeverLogged();
    }
}

// A level may have 10000 tiles: a sheet of exactly that size is built, one a
// tile past it is refused.
TEST_F(ReadGoogleSheetTest, SheetsUpToTheLargestLevelAreBuiltAndLargerOnesRefused) {
    // 100 × 100 is exactly 10000, and 73 × 137 is 10001, the smallest size over the limit.
    const struct {
        int rows, columns;
        bool built;
    } sizes[] = {{100, 100, true}, {73, 137, false}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.rows) + " x " + std::to_string(size.columns));
        std::string row = "[";
        for (int c = 0; c < size.columns; ++c)
            row += c ? ", \"1,0,0\"" : "\"1,0,0\"";
        row += "]";
        std::string values;
        for (int r = 0; r < size.rows; ++r)
            values += (r ? ", " : "") + row;
        server.Answer("sheet-1", {200, "{\"values\": [" + values + "]}"});
        log.Clear();
        reader->SheetData = "previous";
        Read();
        if (size.built) {
            EXPECT_EQ(Tiles(), size.rows * size.columns);
            EXPECT_EQ(reader->RowCount, size.rows);
        } else {
            EXPECT_EQ(reader->SheetData, "previous");
            EXPECT_TRUE(log.Contains("more than the 10000 tiles a level may have"));
        }
    }
}

// The answer may quote the key back, or be long and unprintable; what the log
// shows of it is a short printable excerpt without the key.
TEST_F(ReadGoogleSheetTest, AnswersAndCellsReachTheLogOnlyAsShortExcerptsWithoutTheKey) {
    // A raw control character is not allowed inside a JSON string, so the last byte makes the
    // answer unreadable after 100000 good ones. An error quoting it all would be huge.
    const std::string garbage = "\"" + std::string(100000, 'g') + "\x01\"";
    // The first three break the JSON, two of them with the key at the break, once plain and once
    // escaped in capitals. The last two are valid JSON with a bad tile code: the key is shown as
    // ***, and other unprintable bytes as \x escapes, so é appears as its two UTF-8 bytes,
    // \xC3\xA9.
    const std::vector<std::pair<std::string, const char*>> answers = {
        {R"({"values": [["0,0,0"], k3y&secret=1 ]})", "cannot be read"},
        {R"({"values": [["0,0,0"], K3Y%26SECRET%3D1 ]})", "cannot be read"},
        {R"({"values": [[)" + garbage + "]]}", "cannot be read"},
        {R"({"values": [["0,0,0", "k3y&secret=1"]]})", "malformed tile code name '***'"},
        {R"({"values": [["0,0,0", "\u001b[2J\u00e9"]]})",
         R"(malformed tile code name '\x1B[2J\xC3\xA9')"},
    };
    for (const auto& [body, error] : answers) {
        server.Answer("sheet-1", {200, body});
        log.Clear();
        Read();
        ASSERT_FALSE(log.Lines().empty()) << body.substr(0, 60);
        EXPECT_TRUE(log.Contains(error)) << log.Texts().back().substr(0, 300);
        // The rules hold for all lines logged in the round, not only for the error looked for
        // above.
        for (const auto& line : log.Lines()) {
            EXPECT_EQ(Lowered(line.text).find("k3y"), std::string::npos) << line.text;
            EXPECT_LT(line.text.size(), 300u);
            for (char c : line.text)
                EXPECT_TRUE(c >= 0x20 && c < 0x7F) << int(static_cast<unsigned char>(c));
        }
    }
}

// Cells are joined in one run without filling up the short row, so everything after it moves
// forward. The grid is still 3 by 3 and wants nine codes, but only seven are there.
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
    // Tile, row and column count from 0: tile 7 is row 2, column 1, as 2 × 3 + 1 = 7. That eighth
    // tile already stands, with the code 0,0,0, and the ninth is not made.
    EXPECT_TRUE(log.Contains("Level building stopped at tile 7 (row 2, column 1)"));
}

TEST_F(ReadGoogleSheetTest, ASheetWithoutCellsHandsNothingToTheEditor) {
    // Three forms of nothing: no values entry, an empty list, and rows without cells. None may
    // replace the earlier data or create a level.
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
    // Copied now, because setenv may overwrite or release the text that getenv points to. Later
    // the pointer itself serves only to tell whether the variable was set.
    std::string saved = before ? before : "";
    ::setenv(ReadGoogleSheet::kKeyVariable, "from env/=", 1);
    reader->API_Key.clear();
    Read();
    // Put back before the checks, so a failing one cannot leave the variable changed for other
    // tests. A variable that was not set is removed and not left empty.
    if (before)
        ::setenv(ReadGoogleSheet::kKeyVariable, saved.c_str(), 1);
    else
        ::unsetenv(ReadGoogleSheet::kKeyVariable);
    // The space, slash and equals sign arrive whole, so a key from the environment is escaped like
    // one from the content data.
    EXPECT_EQ(server.LastRequest().key, "from env/=");
    EXPECT_EQ(Tiles(), 1);
}

namespace {

// A server on 127.0.0.1 that answers every request with one raw status line,
// so that the reason phrase can be anything a hostile server would send.
class RawStatusServer {
public:
    // The port is left at 0, so the system picks a free one, and getsockname reads it back. The
    // socket listens before the thread starts, so a client may connect as soon as the constructor
    // returns. One connection is accepted, which is why each phrase gets a server of its own.
    explicit RawStatusServer(std::string statusLine) : statusLine_(std::move(statusLine)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 4);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            std::string request;
            char buffer[1024];
            // A request may come in pieces, so it is read up to the blank line that ends its
            // headers. If the client closes early or reading fails, the loop ends as well.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, size_t(n));
            }
            const std::string answer =
                statusLine_ + "\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}";
            [[maybe_unused]] auto sent = ::send(client, answer.data(), answer.size(), 0);
            ::close(client);
        });
    }
    // If no client ever came, the thread is still waiting in accept, and on Linux the shutdown
    // wakes it. The socket is closed only after the join, so the thread cannot use a descriptor
    // that has been given to something else.
    ~RawStatusServer() {
        ::shutdown(listener_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
    }
    std::string BaseAddress() const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/v4/spreadsheets/";
    }

private:
    std::string statusLine_;
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

} // namespace

// The key is "k3y&secret=1"; a reason phrase may carry it in any form.
TEST_F(ReadGoogleSheetTest, AReasonPhraseNeverShowsTheKeyInAnyFormNorAnythingUnprintable) {
    using namespace std::string_literals;
    // The key as it is, in capitals, escaped once, escaped twice (%26 becomes %2526), escaped byte
    // by byte, with zero bytes between its characters, and among unprintable bytes. The literal
    // with zeros is split before digits, since \0 followed by 3 would be read as one octal escape,
    // and the s suffix keeps the zeros from ending the string.
    const std::vector<std::string> phrases = {
        "Forbidden k3y&secret=1",
        "Forbidden K3Y&SECRET=1",
        "Forbidden k3y%26secret%3d1",
        "Forbidden k3y%2526secret%253D1",
        "Forbidden %6B%33%79%26%73%65%63%72%65%74%3D%31",
        "Forbidden k\0"
        "3\0y\0&\0s\0e\0c\0r\0e\0t\0=\0"
        "1\0"s,
        "Forbidden \x1b[2J\xC3\xA9 k3y&secret=1\x7F",
    };
    for (const std::string& phrase : phrases) {
        // Lives for one round: its destructor waits for the thread before the next server starts.
        RawStatusServer raw("HTTP/1.1 403 " + phrase);
        log.Clear();
        reader->BaseAddress = raw.BaseAddress();
        Read();
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string& line = log.Lines()[0].text;
        // The HTTP client itself refuses zero bytes in a header, with a text of its own.
        const bool zeros = phrase.find('\0') != std::string::npos;
        // With zero bytes only the ERROR: prefix is certain; the other phrases must keep their
        // harmless first word.
        EXPECT_EQ(line.rfind(zeros ? "ERROR: " : "ERROR: HTTP/1.1 403 Forbidden", 0), 0u) << line;
        EXPECT_EQ(Lowered(line).find("k3y&secret=1"), std::string::npos) << line;
        EXPECT_EQ(Lowered(line).find("k3y%26secret"), std::string::npos) << line;
        for (char c : line)
            EXPECT_TRUE(c >= 0x20 && c < 0x7F)
                << int(static_cast<unsigned char>(c)) << " in " << line;
        EXPECT_EQ(Tiles(), -1);
    }
    // A key that looks like the mark put in its place is removed all the same, once.
    RawStatusServer raw("HTTP/1.1 403 Forbidden *a*");
    // The whole line is compared, so the key must turn into exactly one *** even though both begin
    // and end with the same character.
    reader->API_Key = "*a*";
    reader->BaseAddress = raw.BaseAddress();
    log.Clear();
    Read();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "ERROR: HTTP/1.1 403 Forbidden ***");
}
