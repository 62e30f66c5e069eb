!!ARBfp1.0
# Lit piece pass: marble between the side's two colours (local 0 and 1)
# veined by the noise volume (unit 0), per-pixel diffuse and specular light,
# shadows from the light's distance map (unit 1, 4 taps).
OPTION ARB_precision_hint_nicest;
PARAM colour0 = program.local[0];
PARAM colour1 = program.local[1];
PARAM unpack = { 1.0, 0.00392156863, 0.0000153787005, 0.0 };
PARAM taps = { 0.00048828125, -0.00048828125, 0.0, 0.25 };
# x: 1 / distance range, y: constant bias, z: slope bias, w: specular exponent
PARAM shadowing = { 0.0009765625, 0.0012, 0.0035, 40.0 };
# x: vein frequency along the model, y: turbulence gain, z, w: remap to 0..1
PARAM marble = { 2.2, 7.0, 0.5, 0.5 };
PARAM veinDirection = { 0.35, 1.0, 0.2, 0.0 };
# x: ambient, y: sky ambient, z: diffuse, w: specular
PARAM lighting = { 0.2, 0.12, 1.05, 0.6 };
PARAM specularColour = { 1.0, 0.95, 0.85, 1.0 };
TEMP n, l, v, h, t, lit, ref, coord, depth, shade, noise, base, colour;

# Unit normal, light and eye directions; distance from the light.
DP3 t.x, fragment.texcoord[1], fragment.texcoord[1];
RSQ t.x, t.x;
MUL n.xyz, fragment.texcoord[1], t.x;
DP3 t.y, fragment.texcoord[0], fragment.texcoord[0];
RSQ t.z, t.y;
MUL l.xyz, fragment.texcoord[0], t.z;
MUL ref.x, t.y, t.z;
DP3 t.w, fragment.texcoord[4], fragment.texcoord[4];
RSQ t.w, t.w;
MUL v.xyz, fragment.texcoord[4], t.w;
ADD h.xyz, l, v;
DP3 t.x, h, h;
RSQ t.x, t.x;
MUL h.xyz, h, t.x;

DP3 lit.x, n, l;
DP3 lit.y, n, h;
MOV lit.w, shadowing.w;
LIT lit, lit;

# Shadow: compare the distance with the map's, biased more on slopes.
SUB_SAT t.x, unpack.x, lit.y;
MAD t.x, t.x, shadowing.z, shadowing.y;
MAD ref.x, ref.x, shadowing.x, -t.x;
RCP t.y, fragment.texcoord[2].w;
MUL coord.xy, fragment.texcoord[2], t.y;
ADD t.xy, coord, taps.xxzz;
TEX depth, t, texture[1], 2D;
DP3 depth.x, depth, unpack;
ADD t.xy, coord, taps.xyzz;
TEX t, t, texture[1], 2D;
DP3 depth.y, t, unpack;
ADD t.xy, coord, taps.yxzz;
TEX t, t, texture[1], 2D;
DP3 depth.z, t, unpack;
ADD t.xy, coord, taps.yyzz;
TEX t, t, texture[1], 2D;
DP3 depth.w, t, unpack;
SUB depth, depth, ref.x;
CMP depth, depth, taps.z, unpack.x;
DP4 shade.x, depth, taps.w;

# Marble: veins from a sine bent by two octaves of turbulence.
TEX noise, fragment.texcoord[3], texture[0], 3D;
ADD t, fragment.texcoord[3], fragment.texcoord[3];
TEX t, t, texture[0], 3D;
MAD noise.x, t.x, marble.z, noise.x;
DP3 t.x, fragment.texcoord[3], veinDirection;
MUL t.x, t.x, marble.x;
MAD t.x, noise.x, marble.y, t.x;
SIN t.x, t.x;
MAD_SAT t.x, t.x, marble.z, marble.w;
MUL t.x, t.x, t.x;
LRP base, t.x, colour0, colour1;

# Ambient brighter from above, diffuse and specular in the light.
MAD t.x, n.y, lighting.y, lighting.x;
MUL t.y, lit.y, shade.x;
MAD t.x, t.y, lighting.z, t.x;
MUL colour, base, t.x;
MUL t.z, lit.z, shade.x;
MUL t.z, t.z, lighting.w;
MAD result.color.xyz, specularColour, t.z, colour;
MOV result.color.w, unpack.x;
END
