#pragma once
// Takes parts of the frame's work away, to see what the rest costs: every
// fragment program, or those whose text holds a given piece of text,
// replaced as it is loaded by one that writes a constant colour; or no
// indexed draws, which in the chess scene are the pieces.
#include <string>

struct FrameStrip {
    bool constantPrograms = false;
    // Empty: every fragment program.
    std::string programsContaining;
    bool noPieces = false;
};

// Puts the strips asked for in front of the hooked entry points; again after
// each routing of the extension table.
void stripFrame(const FrameStrip& strip);
// How many fragment program loads were given the constant one.
int constantProgramsLoaded();
