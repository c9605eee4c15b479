/*
 * Checks how numbers become text: the short form with its suffixes, and the fixed, padded and
 * general formats beneath it. The decimal separator is static state shared by the tests in this
 * process, so the test that changes it puts it back.
 */
#include "cashier/economy/ConvertText.h"
#include "engine/platform/Culture.h"

#include <gtest/gtest.h>

// Below 899.5 the value is rounded to a whole number, ties to even, so 2.5 gives 2. Above that it
// is scaled and cut, not rounded, to one decimal: 1999 gives 1.9k, and 1050 gives 1k with its zero
// dropped. 899.5 counts as 900, hence 0.9k and not 0.8k. Negatives are not shortened.
TEST(ConvertText, WorkedExamples) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {0, "0"},         {0.4f, "0"},        {1.5f, "2"},
        {2.5f, "2"},      {28.8f, "29"},      {41.472f, "41"},
        {899, "899"},     {899.4f, "899"},    {899.5f, "0.9k"},
        {900, "0.9k"},    {999, "0.9k"},      {999.6f, "0.9k"},
        {1000, "1k"},     {1049, "1k"},       {1050, "1k"},
        {1234, "1.2k"},   {1999, "1.9k"},     {2000, "2k"},
        {12345, "12.3k"}, {123456, "123.4k"}, {899999, "899.9k"},
        {900000, "0.9M"}, {1000000, "1M"},    {1234567, "1.2M"},
        {2.5e9f, "2.5B"}, {1e12f, "1T"},      {1e15f, "1aa"},
        {-5.5f, "-6"},    {-1500, "-1500"},   {3.4028235e38f, "340.2ah"},
    };
    for (auto& c : cases)
        EXPECT_EQ(ConvertText(c.value), c.text) << c.value;
}

TEST(ConvertText, FollowsTheCulturesDecimalSeparator) {
    engine::Culture::SetDecimalSeparator(',');
    EXPECT_EQ(ConvertText(1234), "1,2k");
    engine::Culture::SetDecimalSeparator('.');
}

TEST(Culture, FixedAndPaddedFormats) {
    using engine::Culture;
    EXPECT_EQ(Culture::Fixed(0.4, 1), "0.4");
    EXPECT_EQ(Culture::Fixed(12, 1), "12.0");
    EXPECT_EQ(Culture::Fixed(0.25f, 2), "0.25");
    EXPECT_EQ(Culture::Fixed(0.125, 2), "0.13"); // ties away from zero
    // At least two whole digits are written, the sign not counted, and a longer number keeps its
    // digits.
    EXPECT_EQ(Culture::Padded(5, 2, 2), "05.00");
    EXPECT_EQ(Culture::Padded(1.2f, 2, 2), "01.20");
    EXPECT_EQ(Culture::Padded(150, 2, 2), "150.00");
    EXPECT_EQ(Culture::Padded(-0.5, 2, 2), "-00.50");
    EXPECT_EQ(Culture::General(12.5f), "12.5");
    EXPECT_EQ(Culture::General(1.234f), "1.234");
}

TEST(ConvertText, SmallNegativesRoundToAnUnsignedZero) {
    for (float v : {-0.0f, -0.2f, -0.5f}) // -0.5 is a tie, rounded to the even 0
        EXPECT_EQ(ConvertText(v), "0") << v;
    EXPECT_EQ(ConvertText(-0.6f), "-1");
}
