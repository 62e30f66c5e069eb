// The game's signature, as a chess engine's bench has one: the games that
// chess-selfplay --seed 7 --games 20 prints (moves, passes and ends), and the
// clock when the last one ends. A change to move choice or pacing shows here
// at once; when it is meant, pin the figures the failure prints.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "tools/selfplay/SelfPlay.h"

namespace {

// 64-bit FNV-1a.
uint64_t digest(const std::string& text)
{
    uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

TEST(SelfPlaySignatureTest, TwentyGamesFromSeedSeven)
{
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    long moves = 0;
    double clock;
    {
        SelfPlay play(7, 1000, false, out);
        for (int g = 0; g < 20; g++) {
            GameResult result;
            play.playGame(result);
            moves += result.moves;
        }
        clock = play.game.lastUpdateTime;
    }
    std::string text;
    std::rewind(out);
    for (int c; (c = std::fgetc(out)) != EOF;) text += char(c);
    std::fclose(out);

    char signature[64];
    std::snprintf(signature, sizeof signature, "%016llx", (unsigned long long)digest(text));
    EXPECT_EQ(moves, 4291);
    EXPECT_STREQ(signature, "8dba8268fe1f6a64");
    // In frames of the 60 Hz clock that drives the games.
    EXPECT_EQ(std::llround(clock * 60), 211470);
}
