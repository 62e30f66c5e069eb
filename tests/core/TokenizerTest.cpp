/*
 * Checks the splitting of a command line into words, numbers and single characters. A tokenizer is
 * given its text once, hands out one token per nextToken call until that returns false, and can
 * return the remaining text with getRest or start again with rewind. Output goes into the caller's
 * buffer, whose size is either passed or taken from the array, and it is cut to fit with its
 * terminator.
 */
#include "core/Tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

static std::vector<std::string> tokens(const char* line)
{
    Tokenizer t;
    t.setText(line);
    std::vector<std::string> out;
    char buffer[Tokenizer::BUFFER_SIZE];
    while (t.nextToken(buffer, isIdentStart)) out.push_back(buffer);
    return out;
}

TEST(Tokenizer, TokenClasses)
{
    using V = std::vector<std::string>;
    // A number starts with a digit and may contain dots, so the minus sign and a leading dot are
    // tokens of their own.
    EXPECT_EQ(tokens("setpos -1.5, 2,3"), (V{"setpos", "-", "1.5", ",", "2", ",", "3"}));
    // A word may contain digits but not start with one, so this splits where the letter begins.
    EXPECT_EQ(tokens("9x"), (V{"9", "x"}));
    EXPECT_EQ(tokens(".5"), (V{".", "5"}));
    EXPECT_EQ(tokens("1.2.3 demo1 _x9"), (V{"1.2.3", "demo1", "_x9"}));
    EXPECT_EQ(tokens("\tset\r\n\"a b\""), (V{"set", "\"", "a", "b", "\""}));
    // Only tab, line feed, carriage return and blank separate tokens; a vertical tab is a token
    // itself.
    EXPECT_EQ(tokens("\v"), (V{"\v"}));
    EXPECT_EQ(tokens(""), V{});
}

TEST(Tokenizer, EndLeavesBufferUntouched)
{
    Tokenizer t;
    t.setText("   ");
    char buffer[Tokenizer::BUFFER_SIZE] = "previous";
    // With only blanks left, the call fails without writing, so a caller must test the result and
    // not the buffer.
    EXPECT_FALSE(t.nextToken(buffer, isIdentStart));
    EXPECT_STREQ(buffer, "previous");
    EXPECT_FALSE(t.getRest(buffer));
    EXPECT_STREQ(buffer, "previous");

    t.setText("word");
    EXPECT_TRUE(t.nextToken(buffer, isIdentStart));
    EXPECT_FALSE(t.nextToken(buffer, isIdentStart));
    EXPECT_STREQ(buffer, "word");
}

TEST(Tokenizer, GetRestFromLastToken)
{
    Tokenizer t;
    t.setText("demoplay demo1.dem");
    char buffer[Tokenizer::BUFFER_SIZE];
    ASSERT_TRUE(t.nextToken(buffer, isIdentStart));
    EXPECT_STREQ(buffer, "demoplay");
    ASSERT_TRUE(t.nextToken(buffer, isIdentStart));
    EXPECT_STREQ(buffer, "demo1");
    // The rest begins at the last token returned, not after it, which recovers a file name that
    // was split at its dot. The position does not move: the next token is the dot.
    ASSERT_TRUE(t.getRest(buffer));
    EXPECT_STREQ(buffer, "demo1.dem");
    ASSERT_TRUE(t.nextToken(buffer, isIdentStart));
    EXPECT_STREQ(buffer, ".");

    t.rewind();
    // A null buffer of size 0 skips a token without storing it.
    EXPECT_TRUE(t.nextToken(nullptr, 0, isIdentStart));
    ASSERT_TRUE(t.nextToken(buffer, isIdentStart));
    EXPECT_STREQ(buffer, "demo1");
}

TEST(Tokenizer, LongTokensAreCutAtTheBuffer)
{
    std::string word(600, 'w'), number(300, '7');
    Tokenizer t;
    t.setText((word + " " + number).c_str());
    // Eight extra bytes filled with # lie behind the size that is passed, so a write past the
    // limit shows up at index 256.
    char buffer[Tokenizer::BUFFER_SIZE + 8];
    std::fill(buffer, buffer + sizeof buffer, '#');
    ASSERT_TRUE(t.nextToken(buffer, Tokenizer::BUFFER_SIZE, isIdentStart));
    EXPECT_EQ(std::string(buffer), word.substr(0, 255));
    EXPECT_EQ(buffer[256], '#');
    // The cut word was still consumed to its end; otherwise its remaining 345 letters would come
    // back as the next token.
    ASSERT_TRUE(t.nextToken(buffer, Tokenizer::BUFFER_SIZE, isIdentStart));
    EXPECT_EQ(std::string(buffer), number.substr(0, 255));
    ASSERT_TRUE(t.getRest(buffer, Tokenizer::BUFFER_SIZE));
    EXPECT_EQ(std::string(buffer), number.substr(0, 255));
    EXPECT_EQ(buffer[256], '#');

    char small[4];
    t.rewind();
    // The size comes from the array: three letters and the terminator.
    ASSERT_TRUE(t.nextToken(small, isIdentStart));
    EXPECT_STREQ(small, "www");
}

TEST(Tokenizer, CharClasses)
{
    for (int c = 0; c < 256; c++) {
        // Values from 128 up become negative where char is signed, and they must fall into none of
        // the classes.
        char ch = char(c);
        EXPECT_EQ(isSpace(ch), c == 9 || c == 10 || c == 13 || c == 32) << c;
        EXPECT_EQ(isDigit(ch), c >= '0' && c <= '9') << c;
        EXPECT_EQ(isIdentStart(ch), (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_') << c;
    }
    EXPECT_TRUE(containsChar(" \r\n\t", '\t'));
    EXPECT_FALSE(containsChar(" \r\n\t", 'x'));
    // The terminator of the set does not count as one of its members.
    EXPECT_FALSE(containsChar("abc", 0));
}
