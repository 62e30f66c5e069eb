#pragma once
// Headless self-play: whole games driven through ChessGame::update with a
// simulated 60 Hz clock, moves printed in coordinate notation.
#include <cstdint>
#include <cstdio>
#include <string>

#include "chess/game/ChessGame.h"

enum GameEnd {
    END_KING_CAPTURED,
    END_TWO_PIECES,
    END_MOVE_CAP,
    END_VIOLATION,
};

struct GameResult {
    int moves = 0;
    int passes = 0;
    GameEnd end = END_MOVE_CAP;
    int lastMover = 0;  // side that played the last move
    int piecesLeft = 0;
};

// "a7a6"; a promotion gets a trailing "q". out holds at least 6 characters.
void formatMove(const Move& move, char* out);

// Checks the board after `move` was carried out against the board before.
// Returns an empty text when every invariant holds, else what broke.
std::string checkAppliedMove(const Square (&before)[64], const ChessGame& after, const Move& move);

class SelfPlay {
public:
    // out null: nothing is printed. maxMoves caps the moves and passes of a
    // game, 0 for no cap.
    SelfPlay(uint32_t seed, int maxMoves, bool check, std::FILE* out);

    // Plays one whole game from the rise of its pieces to its end.
    void playGame(GameResult& result);

    // The last broken invariant, empty when none.
    const std::string& violation() const { return brokenInvariant; }

    ChessGame game;

private:
    void step();

    double clock = 0;
    int maxMoves;
    bool check;
    std::FILE* out;
    std::string brokenInvariant;
};

const char* gameEndText(GameEnd end);
