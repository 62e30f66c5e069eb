!!ARBfp1.0
# Flattened shadows: black, except for the parts of a rising or sinking
# piece that are below the board and so cast nothing.
PARAM black = { 0.0, 0.0, 0.0, 1.0 };
KIL fragment.texcoord[0].xxxx;
MOV result.color, black;
END
