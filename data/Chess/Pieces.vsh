!!ARBvp1.0
# Lit piece pass. The piece is placed on the board by local parameters 0-2:
# world = (local0 . v, v.y * local2.x + local2.y, local1 . v).
# Out: texcoord0 light vector, 1 normal, 2 shadow-map coordinates,
# 3 marble coordinates, 4 eye vector (all in world space).
ATTRIB position = vertex.position;
ATTRIB normal = vertex.normal;
PARAM mvp[4] = { state.matrix.mvp };
PARAM place0 = program.local[0];
PARAM place1 = program.local[1];
PARAM place2 = program.local[2];
PARAM light = program.env[0];
PARAM eye = program.env[1];
PARAM lightMatrix[4] = { program.env[2..5] };
PARAM constants = { 1.0, 0.5, 0.0, 0.009 };
TEMP world, n, clip;

DP4 world.x, place0, position;
MAD world.y, position.y, place2.x, place2.y;
DP4 world.z, place1, position;
MOV world.w, constants.x;

DP4 result.position.x, mvp[0], world;
DP4 result.position.y, mvp[1], world;
DP4 result.position.z, mvp[2], world;
DP4 result.position.w, mvp[3], world;

# The normal turns with the piece.
DP3 n.x, place0, normal;
MUL n.y, normal.y, place2.x;
DP3 n.z, place1, normal;
MOV result.texcoord[1], n;

SUB result.texcoord[0], light, world;
SUB result.texcoord[4], eye, world;

# Light clip space to texture space, kept projective: ((x + w) / 2, (y + w) / 2, 0, w).
DP4 clip.x, lightMatrix[0], world;
DP4 clip.y, lightMatrix[1], world;
DP4 clip.w, lightMatrix[3], world;
ADD clip.xy, clip, clip.w;
MUL result.texcoord[2].xy, clip, constants.y;
MOV result.texcoord[2].z, constants.z;
MOV result.texcoord[2].w, clip.w;

# Marble grain fixed to the model, shifted by side (local0.z is +1 or -1).
MAD result.texcoord[3], position, constants.w, place0.z;
END
