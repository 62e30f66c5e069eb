// chess-selfplay: plays whole games headless and prints them.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/selfplay/SelfPlay.h"

namespace {

void usage()
{
    std::fprintf(stderr,
                 "usage: chess-selfplay [--seed N] [--games N] [--max-moves N] [--check] [--quiet]\n"
                 "  --seed N       seed of the game's random generator (default 1)\n"
                 "  --games N      number of games (default 1)\n"
                 "  --max-moves N  end a game after N moves and passes (default 1000, 0: no cap)\n"
                 "  --check        verify the board after every move; exit 1 on a violation\n"
                 "  --quiet        print only each game's end and the summary\n");
}

// Accepts a whole decimal number of at least minimum: "12" passes, while "", "12x" and, for a
// minimum of 0, "-1" fail.
bool readNumber(const char* text, long long minimum, long long& value)
{
    char* end = nullptr;
    value = std::strtoll(text, &end, 10);
    // end == text means no digits were read; a character left at end means trailing text.
    return end != text && *end == '\0' && value >= minimum;
}

} // namespace

int main(int argc, char** argv)
{
    long long seed = 1, games = 1, maxMoves = 1000;
    bool check = false, quiet = false;
    for (int i = 1; i < argc; i++) {
        const char* arg = argv[i];
        const bool hasValue = i + 1 < argc;
        bool ok = true;
        // An option given last without its value fails hasValue, falls through to the final else
        // and brings up the usage text. ++i steps over the value so that it is not read as an
        // option.
        if (std::strcmp(arg, "--seed") == 0 && hasValue) ok = readNumber(argv[++i], 0, seed);
        else if (std::strcmp(arg, "--games") == 0 && hasValue) ok = readNumber(argv[++i], 1, games);
        else if (std::strcmp(arg, "--max-moves") == 0 && hasValue) ok = readNumber(argv[++i], 0, maxMoves);
        else if (std::strcmp(arg, "--check") == 0) check = true;
        else if (std::strcmp(arg, "--quiet") == 0) quiet = true;
        else ok = false;
        // The upper bounds protect the narrowing casts to uint32_t and int below. They are tested
        // after each argument, and the defaults lie within them.
        if (!ok || seed > 0xFFFFFFFFLL || maxMoves > 0x7FFFFFFFLL) {
            usage();
            return 2;
        }
    }

    // One player for the whole run, so the random sequence and the clock carry on from game to
    // game. A null stream silences playGame.
    SelfPlay play(uint32_t(seed), int(maxMoves), check, quiet ? nullptr : stdout);
    // Indexed by GameEnd, so it needs a slot for each enumerator.
    int ends[4] = {};
    long totalMoves = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long long g = 1; g <= games; g++) {
        if (!quiet) std::printf("game %lld\n", g);
        GameResult result;
        play.playGame(result);
        // playGame printed nothing in quiet mode, so the result line comes from here.
        if (quiet) std::printf("game %lld: %s after %d moves\n", g, gameEndText(result.end), result.moves);
        totalMoves += result.moves;
        ends[result.end]++;
        // Stops the run before the summary, which can therefore state that the invariants held
        // whenever checking was on.
        if (result.end == END_VIOLATION) {
            std::fprintf(stderr, "chess-selfplay: game %lld, move %d: %s\n", g, result.moves,
                         play.violation().c_str());
            return 1;
        }
    }
    // A steady clock does not jump when the system time is changed.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("summary: %lld games, %ld moves; %d king captured, %d two pieces left, %d move cap; "
                "%.3f s, %.1f games/s%s\n",
                games, totalMoves, ends[END_KING_CAPTURED], ends[END_TWO_PIECES], ends[END_MOVE_CAP], seconds,
                seconds > 0 ? double(games) / seconds : 0.0, check ? ", all invariants held" : "");
    return 0;
}
