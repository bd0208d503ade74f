#include "platform/number_text.h"

#include <gtest/gtest.h>

namespace {

TEST(NumberText, AShortNumberIsInFullWhereItFitsAndCutOtherwise) {
    struct Case {
        double coins;
        std::size_t room;
        const char* text;
    };
    const Case cases[] = {
        {500, 9, "500"},           {123456789, 9, "123456789"}, {1234567890, 9, "1.2B"},
        {1999999999, 9, "1.9B"},   {16777217, 6, "16M"},        {999999, 5, "999K"},
        {1e15, 9, "1.0Q"},         {9e15, 9, "9.0Q"},           {9e15, 16, "9000000000000000"},
        {-1234567890, 9, "-1.2B"}, {-300, 9, "-300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ShortNumberText(c.coins, c.room), c.text);
    }
}

}  // namespace
