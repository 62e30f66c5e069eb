// The maximum anisotropy used with anisotropic filtering on, by driver.
#include <gtest/gtest.h>

#include <cmath>

#include "renderer/Anisotropy.h"

namespace {

// Checks two functions: safeAnisotropyFor turns a driver name into a cap, where 0 means no cap,
// and usableAnisotropy combines that cap with the driver's maximum into a value that is at least 1
// in every case here.
const char* const kLlvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";
const char* const kOther = "Some GPU/PCIe/SSE2";

TEST(Anisotropy, LlvmpipeIsOff)
{
    EXPECT_EQ(safeAnisotropyFor(kLlvmpipe), 1.0f);
    EXPECT_EQ(safeAnisotropyFor("llvmpipe"), 1.0f);
    for (float driverMaximum : {2.0f, 4.0f, 8.0f, 16.0f}) EXPECT_EQ(usableAnisotropy(driverMaximum, kLlvmpipe), 1.0f);
}

TEST(Anisotropy, OtherDriversKeepTheirMaximum)
{
    EXPECT_EQ(safeAnisotropyFor(kOther), 0.0f);
    EXPECT_EQ(safeAnisotropyFor(""), 0.0f);
    EXPECT_EQ(safeAnisotropyFor(nullptr), 0.0f);
    EXPECT_EQ(usableAnisotropy(16, kOther), 16.0f);
    EXPECT_EQ(usableAnisotropy(2, kOther), 2.0f);
    EXPECT_EQ(usableAnisotropy(16, nullptr), 16.0f);
}

TEST(Anisotropy, NoMaximumFromTheDriverIsOff)
{
    EXPECT_EQ(usableAnisotropy(1, kOther), 1.0f);
    EXPECT_EQ(usableAnisotropy(0, kOther), 1.0f);
    EXPECT_EQ(usableAnisotropy(-3, kOther), 1.0f);
    // NaN compares false with every number, so a plain test for a value below 1 would let it
    // through.
    EXPECT_EQ(usableAnisotropy(std::nanf(""), kOther), 1.0f);
    EXPECT_EQ(usableAnisotropy(0, kLlvmpipe), 1.0f);
}

}  // namespace
