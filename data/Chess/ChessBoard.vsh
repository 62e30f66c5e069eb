!!ARBvp1.0
# Board pass: the quad in world space (modelview is the eye's view).
# Out: texcoord0 board texture, 1 light vector, 2 eye vector.
ATTRIB position = vertex.position;
PARAM mvp[4] = { state.matrix.mvp };
PARAM light = program.env[0];
PARAM eye = program.env[1];

DP4 result.position.x, mvp[0], position;
DP4 result.position.y, mvp[1], position;
DP4 result.position.z, mvp[2], position;
DP4 result.position.w, mvp[3], position;
MOV result.texcoord[0], vertex.texcoord[0];
SUB result.texcoord[1], light, position;
SUB result.texcoord[2], eye, position;
END
