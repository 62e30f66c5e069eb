// The display-mode list over made-up enumerations.
#include <gtest/gtest.h>

#include <vector>

#include "support/ListedDisplay.h"
#include "ui/DisplayModeList.h"

namespace {

// The part of a mode the tests compare; the platform index is left out and checked separately.
struct Size {
    int width, height, bits, rate;
};

// Keeps the list's order, so comparing the result checks sorting as well as content.
std::vector<Size> listed(const DisplayModeList& list)
{
    std::vector<Size> result;
    for (int i = 0; i < list.getModeCount(); i++) {
        const DisplayMode& m = list.getMode(i);
        result.push_back({m.width, m.height, m.bitsPerPixel, m.refreshRate});
    }
    return result;
}

bool operator==(const Size& a, const Size& b)
{
    return a.width == b.width && a.height == b.height && a.bits == b.bits && a.rate == b.rate;
}

// GoogleTest finds this by argument type and prints a failed mode as 1024x768x32@85.
void PrintTo(const Size& s, std::ostream* os)
{
    *os << s.width << "x" << s.height << "x" << s.bits << "@" << s.rate;
}

// The main window's narrowing.
void narrow(DisplayModeList& list)
{
    // Size and depth have lower bounds only, and the rate range starts at 0 so that hardware
    // default rates stay in.
    list.keepModesWithin(640, 480, 32, 2147483647, 2147483647, 2147483647, 0, 2147483647);
    list.keepBestRefreshRates(85);
}

}  // namespace

TEST(DisplayModeList, SortsByPixelCountKeepingPlatformOrderForEqualCounts)
{
    // Three of these modes have 786432 pixels, 768x1024 among them, so only a stable sort leaves
    // them in the order enumerated.
    ListedDisplay display({{1280, 1024, 32, 60, 0}, {640, 480, 32, 60, 0}, {1024, 768, 32, 60, 0},
                           {1024, 768, 16, 60, 0}, {768, 1024, 32, 60, 0}});
    DisplayModeList list(display);
    std::vector<Size> expected = {{640, 480, 32, 60}, {1024, 768, 32, 60}, {1024, 768, 16, 60},
                                  {768, 1024, 32, 60}, {1280, 1024, 32, 60}};
    EXPECT_EQ(listed(list), expected);
    // The index leads back to the enumeration, where 640x480 came second and 1280x1024 first.
    EXPECT_EQ(list.getMode(0).platformModeIndex, 1);
    EXPECT_EQ(list.getMode(4).platformModeIndex, 0);
}

TEST(DisplayModeList, NarrowingCases)
{
    // Rates compete only within a run of neighbouring modes of one size. With 85 wanted, 70 and
    // 100 are both 15 away and the earlier stays; 1024x768 at 60 and at 75 both survive when
    // 768x1024 sorts between them.
    struct Case {
        const char* name;
        std::vector<PlatformDisplayMode> enumerated;
        std::vector<Size> kept;
    } cases[] = {
        {"best of four rates",
         {{800, 600, 32, 60, 0}, {800, 600, 32, 75, 0}, {800, 600, 32, 85, 0}, {800, 600, 32, 100, 0}},
         {{800, 600, 32, 85}}},
        {"equally close rates: first wins",
         {{1024, 768, 32, 70, 0}, {1024, 768, 32, 100, 0}},
         {{1024, 768, 32, 70}}},
        {"small or shallow modes removed",
         {{800, 600, 16, 60, 0}, {512, 384, 32, 60, 0}, {640, 480, 32, 60, 0}},
         {{640, 480, 32, 60}}},
        {"hardware default rates pass",
         {{640, 480, 32, 0, 0}, {800, 600, 32, 1, 0}},
         {{640, 480, 32, 0}, {800, 600, 32, 1}}},
        {"two depths sharing the best rate both stay",
         {{1024, 768, 32, 85, 0}, {1024, 768, 32, 60, 0}, {1024, 768, 32, 85, 0}},
         {{1024, 768, 32, 85}, {1024, 768, 32, 85}}},
        {"runs split by an equal pixel count stay apart",
         {{1024, 768, 32, 60, 0}, {768, 1024, 32, 85, 0}, {1024, 768, 32, 75, 0}},
         {{1024, 768, 32, 60}, {768, 1024, 32, 85}, {1024, 768, 32, 75}}},
        {"nothing enumerated", {}, {}},
    };
    for (const Case& c : cases) {
        ListedDisplay display(c.enumerated);
        DisplayModeList list(display);
        narrow(list);
        EXPECT_EQ(listed(list), c.kept) << c.name;
    }
}

TEST(DisplayModeList, ModeDistanceWeighsDepthThenSizeThenRate)
{
    DisplayMode m75 = {1024, 768, 32, 75, 0};
    DisplayMode big = {1280, 1024, 32, 85, 0};
    // Only the rate differs here, by 10. Being 256 too wide and 256 too high costs 131072, and 16
    // bits of depth cost 1048576, eight times as much.
    EXPECT_EQ(modeDistance(m75, 1024, 768, 32, 85), 10u);
    EXPECT_EQ(modeDistance(big, 1024, 768, 32, 85), 131072u);
    EXPECT_EQ(modeDistance({1024, 768, 16, 85, 0}, 1024, 768, 32, 85), 16u * 256 * 256);
}

TEST(DisplayModeList, SetModeSwitchesToClosestListedMode)
{
    // The 75 Hz mode is 10 away and the larger one 131072, so the exact rate of the larger doesn't
    // win. The format values 7 and 5 tell which record was passed on.
    ListedDisplay display({{1280, 1024, 32, 85, 7}, {1024, 768, 32, 75, 5}});
    DisplayModeList list(display);
    ASSERT_TRUE(list.setMode(1024, 768, 32, 85));
    ASSERT_EQ(display.switches.size(), 1u);
    EXPECT_EQ(display.switches[0].format, 5u);  // the listed mode's own record, 75 Hz

    ListedDisplay only({{1024, 768, 32, 85, 3}});
    DisplayModeList single(only);
    // No listed mode has this size; the display is asked for the listed 1024x768, not for the size
    // requested.
    ASSERT_TRUE(single.setMode(1000, 700, 32, 85));
    EXPECT_EQ(only.switches[0].width, 1024);
}

TEST(DisplayModeList, SetModeFailures)
{
    ListedDisplay empty({});
    DisplayModeList none(empty);
    // With nothing to choose from, the call fails before the display is asked for a switch.
    EXPECT_FALSE(none.setMode(1024, 768, 32, 85));
    EXPECT_TRUE(empty.switches.empty());

    ListedDisplay refusing({{1024, 768, 32, 85, 0}});
    refusing.accept = false;
    DisplayModeList list(refusing);
    EXPECT_FALSE(list.setMode(1024, 768, 32, 85));

    // Every distance at or above the limit: no mode qualifies.
    ListedDisplay far({{1024, 768, 32, 85, 0}});
    DisplayModeList farList(far);
    // At 65536 a bit, 40000 bits too many make a distance of 2621440000, which is beyond a signed
    // int but still fits in 32 unsigned bits.
    EXPECT_FALSE(farList.setMode(1024, 768, 32 + 40000, 85));
    EXPECT_TRUE(far.switches.empty());
}

TEST(DisplayModeList, RestoreAsksForTheDesktopMode)
{
    ListedDisplay display({{1024, 768, 32, 85, 9}});
    DisplayModeList list(display);
    EXPECT_TRUE(list.restoreDesktopMode());
    ASSERT_EQ(display.switches.size(), 1u);
    // ListedDisplay records a null mode as all zeros, so width 0 stands for the request without a
    // mode.
    EXPECT_EQ(display.switches[0].width, 0);
}
