!!ARBvp1.0
# Board pass: the quad in world space (modelview is the eye's view),
# placed exactly as the fixed-function additive pass over it places it.
# Out: texcoord0 board texture, 1 light vector, 2 eye vector.
OPTION ARB_position_invariant;
ATTRIB position = vertex.position;
PARAM light = program.env[0];
PARAM eye = program.env[1];

MOV result.texcoord[0], vertex.texcoord[0];
SUB result.texcoord[1], light, position;
SUB result.texcoord[2], eye, position;
END
