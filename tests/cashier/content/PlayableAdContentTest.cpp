// The playable ad's content: the shipped record, and records that would make
// an ad with no way to the store or no end.
#include "cashier/content/PlayableAdContent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;
using scenes::PlayableAdContent;

TEST(PlayableAdContent, ShippedRecordEndsAfterTwoLevelsWithAStoreAddress) {
    const PlayableAdContent c = PlayableAdContent::Load();
    EXPECT_EQ(c.title, "Cashier");
    EXPECT_EQ(c.endAfterLevels, 2);
    // A limit of 0 is accepted here because the level limit is not 0; the last check of the next
    // test covers both being 0.
    EXPECT_EQ(c.endAfterSeconds, 0);
    // rfind with position 0 can match only at the very start, so a result of 0 means the address
    // begins with the prefix.
    EXPECT_EQ(c.storeUrl.rfind("https://", 0), 0u) << c.storeUrl;
}

// Starts from a record that is accepted and spoils one field at a time, so each refusal can be
// traced to that field.
TEST(PlayableAdContent, BadRecordsNameTheirFault) {
    const json good = {{"Title", "Cashier"},
                       {"StoreUrl", "https://store.example.com/a"},
                       {"EndAfterLevels", 2},
                       {"EndAfterSeconds", 30}};
    // Without this, the refusals below could come from the base record itself.
    EXPECT_NO_THROW(PlayableAdContent::FromJson(good));
    const struct {
        const char* key;
        json value;
        // Text the error must contain. For the long address, 26 characters of prefix plus 2048
        // make 2074, over the limit, and the message has to state that limit.
        const char* named;
    } cases[] = {
        {"StoreUrl", "javascript:alert(1)", "store URL"},
        {"StoreUrl", "https://", "store URL"},
        {"StoreUrl", "http://store.example.com/a", "no https address"},
        {"StoreUrl", "https:///path", "store URL"},
        {"StoreUrl", "https://store.example.com/a b", "store URL"},
        {"StoreUrl", "https://store.example.com/" + std::string(2048, 'a'), "at most 2048"},
        {"StoreUrl", 7, "StoreUrl"},
        {"Title", "", "title"},
        {"EndAfterLevels", -1, "EndAfterLevels"},
        {"EndAfterLevels", 2.5, "EndAfterLevels"},
        {"EndAfterSeconds", 1e9, "EndAfterSeconds"},
        {"EndAfterSeconds", nullptr, "EndAfterSeconds"},
    };
    for (const auto& c : cases) {
        json j = good;
        // Replaces the value under an existing key; the other three fields stay good.
        j[c.key] = c.value;
        try {
            PlayableAdContent::FromJson(j);
            ADD_FAILURE() << c.key << " = " << c.value.dump() << " was taken";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
    // A long bad value is named by its start, not echoed whole.
    json huge = good;
    // 1 << 20 is 1,048,576 characters, yet the whole error text must stay under 200.
    huge["StoreUrl"] = std::string(1 << 20, 'x');
    try {
        PlayableAdContent::FromJson(huge);
        ADD_FAILURE() << "a megabyte of store URL was taken";
    } catch (const std::exception& e) {
        EXPECT_LT(std::string(e.what()).size(), 200u) << e.what();
    }
    json never = good;
    // Either limit may be 0 alone, as the shipped record shows for seconds, but with both at 0
    // nothing would end the ad.
    never["EndAfterLevels"] = 0;
    never["EndAfterSeconds"] = 0;
    EXPECT_THROW(PlayableAdContent::FromJson(never), std::runtime_error);
}
