!!ARBvp1.0
# Flattened shadows: the piece placed on the board, then projected onto it
# by the modelview (view times the planar shadow matrix).
# Out: texcoord0.x the height above the board before flattening.
ATTRIB position = vertex.position;
PARAM mvp[4] = { state.matrix.mvp };
PARAM place0 = program.local[0];
PARAM place1 = program.local[1];
PARAM place2 = program.local[2];
PARAM one = { 1.0, 1.0, 1.0, 1.0 };
TEMP world;

DP4 world.x, place0, position;
MAD world.y, position.y, place2.x, place2.y;
DP4 world.z, place1, position;
MOV world.w, one.x;

DP4 result.position.x, mvp[0], world;
DP4 result.position.y, mvp[1], world;
DP4 result.position.z, mvp[2], world;
DP4 result.position.w, mvp[3], world;
MOV result.texcoord[0], world.y;
END
