#pragma once
// Takes parts of the frame's work away, to see what the rest costs: every
// fragment program replaced, as it is loaded, by one that writes a constant
// colour; or no indexed draws, which in the chess scene are the pieces.

struct FrameStrip {
    bool constantPrograms = false;
    bool noPieces = false;
};

// Puts the strips asked for in front of the hooked entry points; again after
// each routing of the extension table.
void stripFrame(const FrameStrip& strip);
