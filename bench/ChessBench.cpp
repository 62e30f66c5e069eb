// One game turn (score, sort, choose) and whole self-played games.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "tools/selfplay/SelfPlay.h"

namespace {

// A snapshot from which restore can set up the same turn again.
struct Position {
    Square board[64];
    int sideToMove;
    std::vector<Move> history;
};

// Positions met in self-played games, every fifth move.
const std::vector<Position>& positions()
{
    // Built on the first call and reused by later ones.
    static std::vector<Position> list;
    if (!list.empty()) return list;
    for (uint32_t seed = 1; seed <= 4; seed++) {
        ChessGame game;
        game.seedRandom(seed);
        float now = 0;
        int moves = 0;
        // The cap of 200 moves limits a game to 40 positions, and the four games to 160.
        while (game.state != Sinking && moves < 200) {
            const GameState before = game.state;
            // Game time advances by a sixtieth of a second per update, without waiting for a real
            // clock.
            now += 1.0f / 60;
            game.update(now);
            // A move counts when an update that began in Moving sets lastUpdateTime to now. The
            // counter stands last in the condition, so other updates do not raise it.
            if (before == Moving && game.lastUpdateTime == now && ++moves % 5 == 0) {
                Position p;
                std::memcpy(p.board, game.board, sizeof p.board);
                p.sideToMove = game.sideToMove;
                p.history.assign(game.history.getItems(), game.history.getItems() + game.history.getCount());
                list.push_back(p);
            }
        }
    }
    return list;
}

void restore(ChessGame& game, const Position& p)
{
    std::memcpy(game.board, p.board, sizeof game.board);
    game.sideToMove = p.sideToMove;
    game.history.clear();
    for (const Move& m : p.history) game.history.add(m);
    // The game has been Waiting since time 0 with a duration of 2, so the benchmark's update at
    // time 10 falls well past it.
    game.state = Waiting;
    game.stateDuration = 2;
    game.lastUpdateTime = 0;
}

void BM_GameTurn(benchmark::State& state)
{
    // Fetched before the timed loop, so the self-play that builds the list is not measured. The
    // restore inside the loop is.
    const std::vector<Position>& list = positions();
    ChessGame game;
    size_t i = 0;
    for (auto _ : state) {
        restore(game, list[i]);
        game.update(10.0f);
        benchmark::DoNotOptimize(game.currentMove);
        // Goes round the list, so the time is an average over different positions.
        i = (i + 1) % list.size();
    }
    state.counters["positions"] = double(list.size());
}
BENCHMARK(BM_GameTurn)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_OpeningTurn(benchmark::State& state)
{
    ChessGame game;
    for (auto _ : state) {
        // The reset is part of the measured time.
        game.reset();
        game.state = Waiting;
        game.lastUpdateTime = 0;
        game.update(10.0f);
        benchmark::DoNotOptimize(game.currentMove);
    }
}
BENCHMARK(BM_OpeningTurn)->Unit(benchmark::kMicrosecond);

void BM_SelfPlayGame(benchmark::State& state)
{
    // One object plays all the iterations, so its construction is not timed.
    SelfPlay play(1, 1000, false, nullptr);
    long moves = 0;
    for (auto _ : state) {
        GameResult result;
        play.playGame(result);
        moves += result.moves;
    }
    // kIsRate divides the number of games by the elapsed time.
    state.counters["games/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["moves/game"] = double(moves) / double(state.iterations());
}
BENCHMARK(BM_SelfPlayGame)->Unit(benchmark::kMillisecond);

} // namespace
