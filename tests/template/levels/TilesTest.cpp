/*
 * Drives a level tile through its three-number text code and reads back which of its models are
 * visible. SetTileByCodeName parses tile kind, car colour and lock flag and switches the models;
 * CreateCodeName writes the same fields back as text. The tests work on the fixture's sample tile,
 * whose active models Shown spells out as ones and zeros.
 */
#include "LevelsFixture.h"

using namespace levelstest;
using engine::Object;

using TilesTest = LevelsFixture;

TEST_F(TilesTest, LockedOrangeCarCodeNameRoundTripsAndShowsCarAndLock) {
    Tiles& t = *sample;
    t.TileType = Tiles::TileTypes::Car;
    t.CarColor = Tiles::CarColors::Orange;
    t.HasLocked = true;
    EXPECT_EQ(t.CreateCodeName(), "2,3,1");

    t.TileType = Tiles::TileTypes::Inside;
    t.CarColor = Tiles::CarColors::Blue;
    t.HasLocked = false;
    ASSERT_TRUE(t.SetTileByCodeName("2,3,1"));
    EXPECT_EQ(t.TileType, Tiles::TileTypes::Car);
    EXPECT_EQ(t.CarColor, Tiles::CarColors::Orange);
    EXPECT_TRUE(t.HasLocked);
    EXPECT_EQ(Shown(t), "1001 0001 10");
}

// Numbers without a meaning are accepted: kind 9 shows nothing, and colour 7 leaves the car
// without a colour model. A lock needs a car to be seen, so 0,0,1 looks like 0,0,0.
TEST_F(TilesTest, EachKindShowsItsModelsAndHidesTheWalls) {
    struct Case {
        const char* code;
        const char* shown;
    };
    // inside outside exit cars | blue red purple orange | lock obstacles
    for (Case c : {Case{"0,0,0", "1000 0000 00"}, Case{"1,0,0", "0100 0000 00"},
                   Case{"2,1,0", "1001 0100 00"}, Case{"3,0,0", "1000 0000 01"},
                   Case{"4,0,0", "0010 0000 00"}, Case{"9,0,0", "0000 0000 00"},
                   Case{"0,0,1", "1000 0000 00"}, Case{"2,7,1", "1001 0000 10"},
                   Case{" 2 , 0 , 5 ,extra", "1001 1000 10"}}) {
        // One tile takes the codes in turn, so a row also checks that models lit by the row before
        // go dark.
        ASSERT_TRUE(sample->SetTileByCodeName(c.code)) << c.code;
        EXPECT_EQ(Shown(*sample), c.shown) << c.code;
        for (auto* wall : sample->Walls->Children())
            EXPECT_FALSE(wall->gameObject().ActiveSelf()) << c.code;
    }
    EXPECT_EQ(sample->CreateCodeName(), "2,0,1"); // any non-zero lock flag reads back as 1
}

TEST_F(TilesTest, MalformedCodeNamesChangeNothing) {
    ASSERT_TRUE(sample->SetTileByCodeName("2,1,1"));
    // A refused code must leave fields and models as they were; 99999999999 exceeds a 32-bit
    // integer.
    for (const char* bad : {"", "2", "2,1", "a,0,0", "2,,0", "2,1,x", "2.5,1,0", "99999999999,0,0"})
        EXPECT_FALSE(sample->SetTileByCodeName(bad)) << bad;
    EXPECT_EQ(sample->CreateCodeName(), "2,1,1");
    EXPECT_EQ(Shown(*sample), "1001 0100 10");
}

TEST_F(TilesTest, ACopyPointsAtItsOwnModels) {
    // References within the cloned object have to be redirected to the clone's children; otherwise
    // the copy would switch the sample's models.
    Object* copy = engine::Instantiate(sample->gameObject());
    Tiles* t = copy->GetComponent<Tiles>();
    ASSERT_NE(t, nullptr);
    for (Object* model : {t->InsideTileModel.Get(), t->OutsideTileModel.Get(),
                          t->ExitTileModel.Get(), t->Lock.Get(), &t->Cars->gameObject(),
                          &t->Walls->gameObject(), &t->Obstacles->gameObject()})
        EXPECT_EQ(model->transform().Parent(), &copy->transform()) << model->name;
    t->SetTileByCodeName("4,0,0");
    EXPECT_EQ(Shown(*t), "0010 0000 00");
    EXPECT_EQ(Shown(*sample), "1000 0000 00"); // the template is untouched
}
