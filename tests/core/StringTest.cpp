/*
 * Checks the growable text buffer: its length, its contents and also its exact capacity, since
 * growth by doubling is part of the expected behaviour. Text enters through assign, append and
 * appendFormat, is edited by replace and trimRight, and is read back with getText. Several cases
 * pass a string its own buffer as the source, which must work even when that buffer is replaced or
 * overwritten.
 */
#include "core/String.h"

#include <gtest/gtest.h>

#include <string>

TEST(String, DefaultIsEmptyWith32Bytes)
{
    String s;
    EXPECT_EQ(s.getLength(), 0u);
    EXPECT_EQ(s.getCapacity(), 32u);
    EXPECT_STREQ(s.getText(), "");
}

// Capacity counts the terminator and doubles until it is greater than length + 1. So 30 characters
// stay in 32 bytes, 31 move to 64, and 200 characters take 44 through 88 and 176 to 352.
TEST(String, GrowthBoundaries)
{
    struct Case {
        const char* what;
        uint32_t startCapacity, appended, expectedCapacity;
    } cases[] = {
        {"30 characters fit a default string", 32, 30, 32},
        {"31 characters grow it", 32, 31, 64},
        {"exactly filling triggers growth", 10, 9, 20},
        {"doubling repeats while short", 44, 200, 352},
    };
    for (const Case& c : cases) {
        String s(c.startCapacity);
        std::string text(c.appended, 'a');
        s.append(text.c_str());
        EXPECT_EQ(s.getCapacity(), c.expectedCapacity) << c.what;
        EXPECT_EQ(s.getText(), text) << c.what;
    }
    String a;
    a.assign(std::string(100, 'x').c_str());
    EXPECT_EQ(a.getCapacity(), 128u);
    EXPECT_EQ(a.getLength(), 100u);
}

TEST(String, AppendKeepsContentsAcrossGrowth)
{
    String s;
    std::string expected;
    for (int i = 0; i < 50; i++) {
        s.append("abc");
        expected += "abc";
    }
    EXPECT_EQ(s.getText(), expected);
    // The source is the string's own buffer, and going from 150 to 300 characters outgrows its 256
    // bytes, so the old text must stay readable until it is copied.
    s.append(s);
    EXPECT_EQ(s.getText(), expected + expected);
    // The source overlaps the destination, three characters ahead of it.
    s.assign(s.getText() + 3);
    EXPECT_EQ(std::string(s.getText()), (expected + expected).substr(3));
}

TEST(String, CopyIsIndependentWithSameCapacity)
{
    String a(100);
    a.assign("hello");
    String b(a);
    // The copy takes over the capacity of 100, not the default 32 that its five characters would
    // fit.
    EXPECT_EQ(b.getCapacity(), 100u);
    b.append(" world");
    EXPECT_STREQ(a.getText(), "hello");
    EXPECT_STREQ(b.getText(), "hello world");
    a = b;
    EXPECT_STREQ(a.getText(), "hello world");
    // Self-assignment must not lose the text before copying it.
    a = a;
    EXPECT_STREQ(a.getText(), "hello world");
}

TEST(String, Formatter)
{
    // Each case builds a fresh string through a lambda without captures, which converts to a plain
    // function pointer. An unknown conversion is dropped and uses up no argument: %q disappears
    // and 7 goes to the later %d, while in %5d the 5 is taken as the conversion and the d stays as
    // text. A lone % at the end is dropped too.
    struct Case {
        const char* expected;
        String (*make)();
    } cases[] = {
        {"5%", [] { String s; s.appendFormat("%d%%", 5); return s; }},
        {"Unknown error: 0x506", [] { String s; s.appendFormat("Unknown error: 0x%X", 1286); return s; }},
        {"ff", [] { String s; s.appendFormat("%x", 255); return s; }},
        {"ffffffff", [] { String s; s.appendFormat("%x", -1); return s; }},
        {"-42 and x", [] { String s; s.appendFormat("%d and %s", -42, "x"); return s; }},
        {"(1.000000, -2.500000, 0.000000)",
         [] { String s; s.appendFormat("(%f, %f, %f)", 1.0f, -2.5, 0.0); return s; }},
        {"ab7", [] { String s; s.appendFormat("a%qb%d", 7); return s; }},
        {"d", [] { String s; s.appendFormat("%5d", 3); return s; }},
        {"end", [] { String s; s.appendFormat("end%"); return s; }},
        {"pre:", [] { String s; s.assign("pre"); s.appendFormat(":"); return s; }},
    };
    for (const Case& c : cases) EXPECT_STREQ(c.make().getText(), c.expected);
}

TEST(String, FormatterBoundsHugeNumbers)
{
    String s;
    // Written out, the number has 301 digits, a point and 6 decimals, 308 characters in all; the
    // formatter keeps the first 255.
    s.appendFormat("%f", 1e300);
    EXPECT_EQ(s.getLength(), 255u);
}

TEST(String, Replace)
{
    String s;
    s.assign("A B C ");
    // The result is the number of matches replaced; three one-character blanks become two
    // characters each, so the length goes from 6 to 9.
    EXPECT_EQ(s.replace(" ", "\r\n"), 3u);
    EXPECT_STREQ(s.getText(), "A\r\nB\r\nC\r\n");
    EXPECT_EQ(s.getLength(), 9u);
    EXPECT_EQ(s.getCapacity(), 64u);

    // A longer replacement takes a grown buffer even when nothing matches.
    String none;
    none.assign("ABC");
    EXPECT_EQ(none.replace(" ", "\r\n"), 0u);
    EXPECT_STREQ(none.getText(), "ABC");
    EXPECT_EQ(none.getCapacity(), 64u);
    // The replacement is shorter than the pattern here, so no larger buffer is taken, and a
    // pattern longer than the text simply finds nothing.
    EXPECT_EQ(none.replace("ABCD", "-"), 0u);
    EXPECT_STREQ(none.getText(), "ABC");
    EXPECT_EQ(none.getCapacity(), 64u);

    String shrink;
    shrink.assign("aaaa");
    EXPECT_EQ(shrink.replace("aa", "b"), 2u);
    EXPECT_STREQ(shrink.getText(), "bb");
    EXPECT_EQ(shrink.getCapacity(), 32u);

    s.assign("xaaax");
    // Matches are taken from the left and do not overlap: the first two letters a are replaced and
    // the third remains.
    EXPECT_EQ(s.replace("aa", "-"), 1u);
    EXPECT_STREQ(s.getText(), "x-ax");

    String grow;
    grow.assign(std::string(20, ' ').c_str());
    EXPECT_EQ(grow.replace(" ", "\r\n"), 20u);
    EXPECT_EQ(grow.getLength(), 40u);
    EXPECT_EQ(grow.getCapacity(), 64u);
}

TEST(String, TrimRight)
{
    String s;
    s.assign("Command OK\r\n");
    // Any trailing characters from the set go, in any order; the blank inside the text stays
    // because K stops the scan.
    s.trimRight(" \r\n\t");
    EXPECT_STREQ(s.getText(), "Command OK");
    s.assign("  \t");
    // With nothing but trimmed characters, the scan has to stop at the start of the text.
    s.trimRight(" \r\n\t");
    EXPECT_STREQ(s.getText(), "");
    EXPECT_EQ(s.getLength(), 0u);
}

TEST(String, Concatenation)
{
    String b;
    b.assign("B");
    String ab = "A" + b;
    EXPECT_STREQ(ab.getText(), "AB");
    EXPECT_EQ(ab.getLength(), 2u);
    EXPECT_STREQ((ab + "C").getText(), "ABC");
    EXPECT_STREQ((ab + ab).getText(), "ABAB");
    // Two empty operands still give a valid, terminated text.
    EXPECT_STREQ((String() + "").getText(), "");
}
