/*
 * Checks how tile grids are built from counts and level text, turned back into text, saved or
 * loaded as records, and searched by cell or screen point. The fixture puts an editor and a
 * generator on one object, both copying the same sample tile, whose scale sets the tile spacing.
 * Each test fills in sizes or stores a record, triggers a build, then inspects CreatedLevel and
 * its children in row-major order. Failure cases also read the captured log, since a refused text
 * or record is reported there as an error.
 */
#include "template/levels/TileGrid.h"
#include "LevelsFixture.h"
#include "engine/render/Camera.h"
#include "template/levels/LevelEditor.h"
#include "template/levels/LevelGenerator.h"

#include <nlohmann/json.hpp>

using namespace levelstest;
using engine::Handle;
using engine::Object;
using engine::Vector3;

namespace {

class TileGridTest : public LevelsFixture {
protected:
    // The base SetUp goes first because the sample tile used here comes from the base fixture.
    void SetUp() override {
        LevelsFixture::SetUp();
        Object* tools = engine::CreateObject("LevelTools");
        editor = tools->AddComponent<LevelEditor>();
        editor->SampleTile = sample;
        generator = tools->AddComponent<LevelGenerator>();
        generator->SampleTile = sample;
    }
    // Local positions in child order, so comparing the vectors checks the order of the tiles as
    // well as their places.
    std::vector<Vector3> Positions(const Object& grid) {
        std::vector<Vector3> p;
        for (auto* child : grid.transform().Children())
            p.push_back(child->LocalPosition());
        return p;
    }
    // Goes through LevelData::ResourcePath, so the record lies where the editor counts existing
    // levels and the generator looks them up.
    void StoreLevel(const std::string& name, int columns, int rows, const std::string& text) {
        engine::Resources::Store(LevelData::ResourcePath(name),
                                 LevelData{columns, rows, text}.ToJson());
    }

    // Handles rather than raw pointers: they turn false once the object is destroyed, which the
    // tests rely on to see a component or grid go.
    Handle<LevelEditor> editor;
    Handle<LevelGenerator> generator;
};

} // namespace

TEST_F(TileGridTest, GridIsCentredRowMajorOneTileApartAndReplacesThePreviousGrid) {
    editor->HorizontalTileCount = 3;
    editor->VerticalTileCount = 2;
    editor->CreateLevel();
    Handle<Object> first = editor->CreatedLevel;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->transform().Position(), Vector3(0));
    // With 3 columns of width 1, x runs from -(3 - 1) / 2 = -1 to 1. With 2 rows, z starts at 0.5
    // and falls, so row 0 is the one with the larger z.
    EXPECT_EQ(Positions(*first), (std::vector<Vector3>{{-1, 0, 0.5f},
                                                       {0, 0, 0.5f},
                                                       {1, 0, 0.5f},
                                                       {-1, 0, -0.5f},
                                                       {0, 0, -0.5f},
                                                       {1, 0, -0.5f}}));
    for (auto* child : first->transform().Children())
        EXPECT_TRUE(child->gameObject().ActiveInHierarchy());

    // The spacing follows the sample's scale on each axis separately: 2 columns of width 2 lie at
    // x = -1 and 1, and the 2 rows of depth 3 at z = 1.5 and -1.5.
    sample->transform().SetLocalScale({2, 1, 3});
    editor->HorizontalTileCount = 2;
    editor->CreateLevel();
    EXPECT_FALSE(first); // destroyed at once, not at the end of the frame
    EXPECT_EQ(Positions(*editor->CreatedLevel),
              (std::vector<Vector3>{{-1, 0, 1.5f}, {1, 0, 1.5f}, {-1, 0, -1.5f}, {1, 0, -1.5f}}));
}

TEST_F(TileGridTest, NoTilesForANonPositiveSize) {
    for (auto [h, v] : {std::pair{0, 3}, {3, 0}, {-2, 2}}) {
        editor->HorizontalTileCount = h;
        editor->VerticalTileCount = v;
        editor->CreateLevel();
        // A size without tiles still yields a grid object, so saving afterwards works on an empty
        // grid instead of finding none.
        ASSERT_TRUE(editor->CreatedLevel);
        EXPECT_EQ(editor->CreatedLevel->transform().ChildCount(), 0);
    }
    EXPECT_EQ(editor->SaveLevel()->Data.LevelCodeNames, ""); // an empty grid has an empty text
}

TEST_F(TileGridTest, SheetTextSetsTilesAndABadTileStopsTheBuildingThere) {
    editor->SetLevelByGoogleSheet("1,0,0/2,3,0/4,0,0/3,0,0", 2, 2);
    EXPECT_EQ(TileGrid::CodeText(*editor->CreatedLevel), "1,0,0/2,3,0/4,0,0/3,0,0");

    struct Case {
        const char* text;
        int madeTiles;
        const char* error;
    };
    // The tile is made before its code name is read, so the failing tile counts too: a fault at
    // index 2 leaves 3 tiles. In a grid 2 wide, index 2 is row 1, column 0. An empty text counts
    // as one empty code name, hence a malformed tile 0 rather than a text that is too short.
    for (Case c : {Case{"1,0,0/2,3,0", 3, "tile 2 (row 1, column 0): the level text has only 2"},
                   Case{"1,0,0/2,x,0/4,0,0/3,0,0", 2, "malformed tile code name '2,x,0'"},
                   Case{"", 1, "tile 0 (row 0, column 0): malformed tile code name ''"}}) {
        engine::LogCapture log;
        editor->SetLevelByGoogleSheet(c.text, 2, 2);
        EXPECT_EQ(editor->CreatedLevel->transform().ChildCount(), c.madeTiles) << c.text;
        // The capture is new for each case, so one line means that building stopped at the first
        // bad tile and did not report the rest.
        ASSERT_EQ(log.Lines().size(), 1u) << c.text;
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(c.error), std::string::npos) << log.Lines()[0].text;
    }
    // Extra code names are ignored.
    editor->SetLevelByGoogleSheet("1,0,0/2,3,0/4,0,0", 1, 2);
    EXPECT_EQ(TileGrid::CodeText(*editor->CreatedLevel), "1,0,0/2,3,0");
}

TEST_F(TileGridTest, SaveLevelNamesTheNextRecordAndKeepsTheEditorsOwnSize) {
    EXPECT_FALSE(editor->SaveLevel()); // no grid yet
    StoreLevel("1", 1, 1, "0,0,0");
    StoreLevel("2", 1, 1, "0,0,0");
    // Deliberately different from the 1 by 2 grid built below: the saved record takes its size
    // from these fields, but its text from the tiles.
    editor->HorizontalTileCount = 5;
    editor->VerticalTileCount = 4;
    editor->SetLevelByGoogleSheet("2,1,1/0,0,0", 1, 2);
    auto saved = editor->SaveLevel();
    ASSERT_TRUE(saved);
    // Records 1 and 2 exist, so the next free number is 3.
    EXPECT_EQ(saved->ResourcePath, "LevelScriptable/Level-3");
    EXPECT_EQ(saved->Data, (LevelData{5, 4, "2,1,1/0,0,0"}));
}

TEST_F(TileGridTest, GeneratedGridReadsBackAsTheTextItWasMadeFrom) {
    for (auto [h, v, text] : {std::tuple{3, 2, "1,0,0/2,3,0/4,0,0/3,0,0/2,0,1/0,0,0"},
                              {1, 1, "2,2,1"},
                              {2, 1, "9,0,0/0,5,0"},
                              {0, 0, ""}}) {
        // The same name is stored again in each round, so the generator has to read the new record
        // and not reuse the previous one.
        StoreLevel("7", h, v, text);
        ASSERT_TRUE(generator->SetLevelData("7")) << text;
        EXPECT_EQ(generator->LevelData, (LevelData{h, v, text}));
        EXPECT_EQ(generator->CreatedLevel->transform().ChildCount(), h * v);
        // The text is rebuilt from the tiles. The 0 by 0 case shows that an empty text is valid
        // when there is no tile to read it for.
        EXPECT_EQ(generator->OverrideLevel(), (LevelData{h, v, text}));
    }
}

TEST_F(TileGridTest, SetLevelDataRefusesUnsafeOrUnreadableNamesAndChangesNothing) {
    StoreLevel("1", 2, 1, "1,0,0/4,0,0");
    ASSERT_TRUE(generator->SetLevelData("1"));
    Handle<Object> grid = generator->CreatedLevel;
    // A record just outside the folder that an unchecked name part would reach.
    std::filesystem::create_directories(folder / "LevelScriptable");
    std::ofstream(folder / "Level-x.json") << LevelData{1, 1, "0,0,0"}.ToJson().dump();
    // Lacks the closing brace, so parsing itself fails. The stream is a temporary, closed at the
    // end of the statement, so the file is complete before it is loaded.
    std::ofstream(folder / "LevelScriptable" / "Level-bad.json") << "{\"HorizontalTileCount\": 1";
    // Well-formed JSON whose count is a string, so it gets past the parser and fails at the type
    // check.
    std::ofstream(folder / "LevelScriptable" / "Level-typed.json")
        << "{\"HorizontalTileCount\": \"1\"}";

    struct Case {
        const char* name;
        const char* error;
    };
    for (Case c : {Case{"../../Level-x", "must not contain a path separator"},
                   Case{"1/../../../Level-x", "must not contain a path separator"},
                   Case{"..", "must not contain"}, Case{"a\\b", "must not contain"},
                   Case{"99", "no such record"}, Case{"bad", "malformed JSON"},
                   Case{"typed", "\"HorizontalTileCount\" is not an integer"}}) {
        engine::LogCapture log;
        EXPECT_FALSE(generator->SetLevelData(c.name)) << c.name;
        ASSERT_EQ(log.Lines().size(), 1u) << c.name;
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(c.error), std::string::npos) << log.Lines()[0].text;
        // A refused name must leave both the data and the grid of the level loaded before, so a
        // load has to be checked fully before anything is replaced.
        EXPECT_EQ(generator->LevelData, (LevelData{2, 1, "1,0,0/4,0,0"})) << c.name;
        EXPECT_EQ(generator->CreatedLevel, grid) << c.name;
        // The grid must also still be alive, not merely be the one the generator refers to.
        EXPECT_TRUE(grid) << c.name;
    }
}

TEST_F(TileGridTest, GenerateWithoutLevelDataDoesNothing) {
    generator->GenerateLevel();
    EXPECT_FALSE(generator->CreatedLevel);
    EXPECT_FALSE(generator->OverrideLevel());
}

TEST_F(TileGridTest, ANewGeneratorDestroysTheOlderOne) {
    EXPECT_EQ(LevelGenerator::Instance, generator);
    Handle<LevelGenerator> newer = engine::CreateObject("Newer")->AddComponent<LevelGenerator>();
    EXPECT_EQ(LevelGenerator::Instance, newer);
    // Instance changes as soon as the newer component is added; the older one is only required to
    // be gone after a frame.
    eng->Step(kFrame);
    EXPECT_FALSE(generator);
    EXPECT_TRUE(newer);
    // Checked again because the destruction of the older generator must not clear or change
    // Instance.
    EXPECT_EQ(LevelGenerator::Instance, newer);
}

// Look-ups of a 3-column, 2-row grid of tiles of 2 units, moved off the
// origin with its level object: by row and column, and by the screen point
// of each tile, seen from a camera above the board.
TEST_F(TileGridTest, TilesAreFoundByRowAndColumnAndUnderTheirScreenPoints) {
    sample->transform().SetLocalScale({2, 1, 2});
    Handle<Object> created;
    Object* grid = TileGrid::Build(created, *sample, 3, 2, nullptr);
    Object* level = engine::CreateObject("Level 1");
    // Once the grid is parented, the tile centres lie at y = 1, with x = 3, 5, 7 and z = -2, -4.
    level->transform().SetPosition({5, 1, -3});
    grid->transform().SetParent(&level->transform());
    const auto& tiles = grid->transform().Children();

    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(TileGrid::TileAt(*grid, row, column),
                      tiles[row * 3 + column]->gameObject().GetComponent<Tiles>())
                << row << ", " << column;
    // One step past each side. Row 0, column 3 would give child index 0 * 3 + 3 = 3, which is a
    // real tile of row 1, so the column needs its own range check.
    for (auto [row, column] : {std::pair{2, 0}, {0, 3}, {-1, 0}, {0, -1}})
        EXPECT_EQ(TileGrid::TileAt(*grid, row, column), nullptr) << row << ", " << column;

    Object* cameraObject = engine::CreateObject("Camera");
    cameraObject->transform().SetPosition({5, 12, -9});
    // Pitched 60 degrees down from 11 units above the board, the view meets it about 11 / tan 60 =
    // 6.35 units ahead, near z = -2.65, close to the grid's middle.
    cameraObject->transform().SetEulerAngles({60, 0, 0});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    auto screenOf = [&](Vector3 world) {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return engine::Vector2{p.x, p.y};
    };
    for (auto* tile : tiles) {
        // The centre, and a point near a corner of the tile's square.
        EXPECT_EQ(TileGrid::TileUnder(*grid, *camera, screenOf(tile->Position())),
                  tile->gameObject().GetComponent<Tiles>());
        // A tile reaches 1 unit from its centre, so 0.9 stays just inside the edge on both axes.
        EXPECT_EQ(TileGrid::TileUnder(*grid, *camera,
                                      screenOf(tile->Position() + Vector3(0.9f, 0, -0.9f))),
                  tile->gameObject().GetComponent<Tiles>());
    }
    // Three columns of 2 units reach 3 from the centre, so the edge is at x = 8 and this point at
    // 8.1. Below, two rows reach z = -5 and the point is at -5.1.
    EXPECT_EQ(TileGrid::TileUnder(*grid, *camera, screenOf({5 + 3.1f, 1, -3})), nullptr)
        << "just past the last column";
    EXPECT_EQ(TileGrid::TileUnder(*grid, *camera, screenOf({5, 1, -3 - 2.1f})), nullptr)
        << "just past the last row";
    cameraObject->transform().SetEulerAngles({-30, 0, 0}); // looking up, away from the board
    // A ray that climbs from above the board meets its plane only behind the camera, and such a
    // hit must not return a tile.
    EXPECT_EQ(TileGrid::TileUnder(*grid, *camera, {540, 960}), nullptr);
}
