/*
 * Plays games by advancing a simulated clock frame by frame and watching how the game's state
 * changes. playGame copies the board, state and current move before each step, then compares them
 * with the state afterwards to tell a landed move, a pass and an end apart. Landed moves can be
 * printed through formatMove and tested by checkAppliedMove. The game and the clock live on
 * between calls, so one playGame continues where the last one stopped.
 */
#include "tools/selfplay/SelfPlay.h"

#include <cstring>

namespace {

const double FRAME_TIME = 1.0 / 60.0;
const int HISTORY_LIMIT = 21;

// Tests both end rows without regard to side.
bool isPromotion(const Move& move) { return move.piece == PIECE_PAWN && (move.toY == 0 || move.toY == 7); }

} // namespace

void formatMove(const Move& move, char* out)
{
    // Columns and rows count from 0: from (0, 6) to (0, 5) gives "a7a6".
    out[0] = char('a' + move.fromX);
    out[1] = char('1' + move.fromY);
    out[2] = char('a' + move.toX);
    out[3] = char('1' + move.toY);
    // Either the promotion letter or the terminator; the sixth character is written in both cases.
    out[4] = isPromotion(move) ? 'q' : '\0';
    out[5] = '\0';
}

// The rules are tested in order and the first broken one is returned. A capture lowers the piece
// count and a plain move keeps it, so only growth is an error.
std::string checkAppliedMove(const Square (&before)[64], const ChessGame& after, const Move& move)
{
    const Square& source = before[move.fromX + 8 * move.fromY];
    const Square& target = before[move.toX + 8 * move.toY];
    int piecesBefore = 0;
    for (const Square& square : before)
        if (square.kind != PIECE_EMPTY) piecesBefore++;

    if (source.kind != move.piece) return "the moving piece is not on its square";
    if (target.kind != PIECE_EMPTY && target.side == source.side) return "a move onto an own piece";
    if (after.countPieces() > piecesBefore) return "the piece count grew";
    if (after.history.getCount() > HISTORY_LIMIT) return "the history holds more than 21 moves";
    for (int x = 0; x < 8; x++)
        if (after.at(x, 0).kind == PIECE_PAWN || after.at(x, 7).kind == PIECE_PAWN) return "a pawn on row 0 or 7";
    return std::string();
}

const char* gameEndText(GameEnd end)
{
    switch (end) {
    case END_KING_CAPTURED: return "king captured";
    case END_TWO_PIECES: return "two pieces left";
    case END_MOVE_CAP: return "move cap reached";
    case END_VIOLATION: return "invariant broken";
    }
    // Reached only by a value outside the enum.
    return "";
}

SelfPlay::SelfPlay(uint32_t seed, int maxMoves, bool check, std::FILE* out)
    : maxMoves(maxMoves), check(check), out(out)
{
    // Seeded once, not per game, so a later game depends on those played before it.
    game.seedRandom(seed);
}

void SelfPlay::step()
{
    // Time is summed in double and narrowed only for the call, so float rounding does not build up
    // over a long run.
    clock += FRAME_TIME;
    game.update(float(clock));
}

void SelfPlay::playGame(GameResult& result)
{
    result = GameResult();
    // The previous game's pieces sink first.
    while (game.state == Sinking) step();

    Square before[64];
    for (;;) {
        // All of this is copied before the step, because the update may replace the move, the side
        // and the board.
        const GameState prevState = game.state;
        const double prevUpdate = game.lastUpdateTime;
        const Move move = game.currentMove;
        // While a move is under way sideToMove already names the opponent, so the mover is the
        // other side.
        const int mover = 1 - game.sideToMove;
        std::memcpy(before, game.board, sizeof before);

        step();
        // An unchanged lastUpdateTime is taken to mean that nothing finished in this frame.
        if (game.lastUpdateTime == prevUpdate) continue;

        if (prevState == Moving) {
            result.moves++;
            result.lastMover = mover;
            if (out) {
                char text[6];
                formatMove(move, text);
                std::fprintf(out, "%4d. %s\n", result.moves, text);
            }
            if (check) {
                brokenInvariant = checkAppliedMove(before, game, move);
                if (!brokenInvariant.empty()) {
                    result.end = END_VIOLATION;
                    break;
                }
            }
        }
        if (game.state == Sinking) {
            // Read from the copy, since on the live board the mover already stands on the target
            // square.
            const Square& target = before[move.toX + 8 * move.toY];
            result.end = prevState == Moving && target.kind == PIECE_KING ? END_KING_CAPTURED : END_TWO_PIECES;
            break;
        }
        // Coming to Waiting from Rising is the start of a game, not a pass.
        if (game.state == Waiting && prevState != Rising) {
            result.passes++;
            if (out) std::fprintf(out, "      pass (side %d)\n", 1 - game.sideToMove);
        }
        // Passes count as turns, so that a board where neither side can move still ends.
        if (maxMoves > 0 && result.moves + result.passes >= maxMoves) {
            result.end = END_MOVE_CAP;
            // Counted before reset() replaces the position; the other endings are counted after
            // the loop.
            result.piecesLeft = game.countPieces();
            game.reset();
            // Ties the fresh game to the running clock, so that time already simulated is not
            // charged to its first state.
            game.lastUpdateTime = float(clock);
            game.stateTime = 0;
            break;
        }
    }
    if (result.end != END_MOVE_CAP) result.piecesLeft = game.countPieces();
    if (out) {
        std::fprintf(out, "  %s after %d moves", gameEndText(result.end), result.moves);
        if (result.end == END_KING_CAPTURED) std::fprintf(out, " (by side %d)", result.lastMover);
        if (result.end == END_VIOLATION) std::fprintf(out, ": %s", brokenInvariant.c_str());
        std::fprintf(out, "\n");
    }
}
