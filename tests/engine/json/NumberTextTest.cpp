#include "engine/json/NumberText.h"

#include <gtest/gtest.h>

namespace ostrel
{
namespace
{

TEST(NumberTextTest, AcceptsOnlyPlainDecimalTexts)
{
    struct Case
    {
        const char* text;
        bool isInt;
        bool isFloat;
        float value;
    };
    const Case cases[] = {
        {"42", true, true, 42.0f},
        {"-7", true, true, -7.0f},
        {" 12 ", true, true, 12.0f},
        {"+3", true, true, 3.0f},
        {"0.05", false, true, 0.05f},
        {"1e3", false, true, 1000.0f},
        {".5", false, true, 0.5f},
        {"0,05", false, false, 0},
        {"1,000", false, false, 0},
        {"", false, false, 0},
        {"abc", false, false, 0},
        {"12abc", false, false, 0},
        {"inf", false, false, 0},
        {"nan", false, false, 0},
        {"0x10", false, false, 0},
        {"1e999", false, false, 0},
        {"99999999999", false, true, 99999999999.0f},
        {"+-1", false, false, 0},
        {"-", false, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        std::int32_t whole = 99;
        EXPECT_EQ(NumberText::ParseInt(c.text, whole), c.isInt);
        if (c.isInt)
            EXPECT_EQ(whole, static_cast<std::int32_t>(c.value));
        else
            EXPECT_EQ(whole, 99);
        float number = 99.0f;
        EXPECT_EQ(NumberText::ParseFloat(c.text, number), c.isFloat);
        EXPECT_FLOAT_EQ(number, c.isFloat ? c.value : 99.0f);
    }

    std::uint32_t unsignedValue = 5;
    EXPECT_FALSE(NumberText::ParseUInt("-1", unsignedValue));
    EXPECT_TRUE(NumberText::ParseUInt("4294967295", unsignedValue));
    EXPECT_EQ(unsignedValue, 4294967295u);

    bool flag = false;
    EXPECT_TRUE(NumberText::ParseFlag("TRUE", flag) && flag);
    EXPECT_TRUE(NumberText::ParseFlag("False", flag) && !flag);
    EXPECT_FALSE(NumberText::ParseFlag("yes", flag));
    EXPECT_FALSE(NumberText::ParseFlag("1", flag));
}

} // namespace
} // namespace ostrel
