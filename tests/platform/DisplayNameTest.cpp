// The screen an X display name asks for, which decides where windows and
// GL contexts go on a server with several screens.
#include <gtest/gtest.h>

#include "platform/linux/SdlVideo.h"

TEST(DisplayName, ScreenNumber)
{
    struct Case {
        const char* name;
        int screen;
    };
    const Case cases[] = {
        {":0", 0},         {":0.1", 1},     {":12.3", 3},         {"localhost:10.1", 1}, {"host.example.org:0", 0},
        {"host.example.org:0.2", 2},        {"[::1]:5.1", 1},     {"unix:3.1", 1},       {":1.", 0},
        {"", 0},           {nullptr, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(screenOfDisplayName(c.name), c.screen) << (c.name ? c.name : "(none)");
}
