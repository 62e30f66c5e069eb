!!ARBvp1.0
# Depth pass: the piece seen from the light (modelview is the light's view).
# Out: texcoord0 the vector from the light to the vertex.
ATTRIB position = vertex.position;
PARAM mvp[4] = { state.matrix.mvp };
PARAM place0 = program.local[0];
PARAM place1 = program.local[1];
PARAM place2 = program.local[2];
PARAM light = program.env[0];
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
SUB result.texcoord[0], world, light;
END
