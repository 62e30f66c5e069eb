!!ARBvp1.0
# Flattened shadows: the piece placed on the board, then projected onto it
# by the modelview (view times the planar shadow matrix).
# Out: texcoord0 (height above the board before flattening, then q - s,
# q - t and q), texcoord1 (s, t, 0, q): the board's texture coordinates of
# the flattened point, kept projective so that they interpolate exactly.
ATTRIB position = vertex.position;
PARAM mvp[4] = { state.matrix.mvp };
PARAM place0 = program.local[0];
PARAM place1 = program.local[1];
PARAM place2 = program.local[2];
PARAM light = program.env[0];
# x: 1 / board size, y: a half
PARAM board = { 0.001953125, 0.5, 0.0, 1.0 };
TEMP world, flat, coord;

DP4 world.x, place0, position;
MAD world.y, position.y, place2.x, place2.y;
DP4 world.z, place1, position;
MOV world.w, board.w;

DP4 result.position.x, mvp[0], world;
DP4 result.position.y, mvp[1], world;
DP4 result.position.z, mvp[2], world;
DP4 result.position.w, mvp[3], world;

# The flattened point from the light, homogeneous: (Ly x - Lx y, Ly z - Lz y, Ly - y).
MUL flat.xz, world.y, light;
MAD flat.xz, world, light.y, -flat;
SUB flat.w, light.y, world.y;
# The board quad's coordinates: s = x / 512 + q / 2, t = q / 2 - z / 512.
MUL coord.w, flat.w, board.y;
MAD coord.x, flat.x, board.x, coord.w;
MAD coord.y, flat.z, -board.x, coord.w;
MOV coord.z, board.z;
MOV coord.w, flat.w;
MOV result.texcoord[1], coord;
MOV result.texcoord[0].x, world.y;
SUB result.texcoord[0].yz, flat.w, coord.xxyy;
MOV result.texcoord[0].w, flat.w;
END
