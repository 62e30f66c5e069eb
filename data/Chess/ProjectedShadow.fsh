!!ARBfp1.0
# Flattened shadows: a fifth of the board's brightness (unit 0), except for
# the parts of a rising or sinking piece that are below the board and so
# cast nothing, and for shadows beyond the board's edge.
PARAM lift = { 0.2, 0.2, 0.2, 1.0 };
TEMP base;
KIL fragment.texcoord[0];
KIL fragment.texcoord[1];
TXP base, fragment.texcoord[1], texture[0], 2D;
MUL result.color, base, lift;
END
