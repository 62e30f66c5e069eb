!!ARBfp1.0
# Lit piece pass: marble between the side's two colours (local 0 and 1)
# veined by the noise volume (unit 0), per-pixel diffuse and specular light,
# shadows from the light's distance map (unit 1, 2 x 2 texels).
OPTION ARB_precision_hint_nicest;
PARAM colour0 = program.local[0];
PARAM colour1 = program.local[1];
PARAM unpack = { 1.0, 0.00392156863, 0.0000153787005, 0.0 };
# x: map size in texels, y: 0, z: one texel, w: a half
PARAM mapSize = { 1024.0, 0.0, 0.0009765625, 0.5 };
# x: 1 / distance range, y: constant bias, z: slope bias
PARAM shadowing = { 0.0009765625, 0.0012, 0.0035, 0.0 };
# x: cloudiness, y: turbulence bending the veins, w: second octave
PARAM marble = { 0.25, 3.0, 0.0, 0.5 };
# pi^2k / (2k)! for k = 1 to 4; vein x: 1 / pi, y: a half, w: the term for k = 5
PARAM series = { 4.934802201, 4.058712126, 1.335262769, 0.2353306304 };
PARAM vein = { 0.3183098862, 0.5, 0.0, 0.02580689139 };
# Across the veins, in marble coordinates: about three veins up a piece.
PARAM veinDirection = { 4.0, 11.0, 2.5, 0.0 };
# x: ambient, y: sky ambient, z: diffuse, w: specular
PARAM lighting = { 0.22, 0.14, 1.05, 0.6 };
PARAM specularColour = { 1.0, 0.95, 0.85, 1.0 };
TEMP n, l, v, h, t, lit, ref, coord, outside, texel, weight, depth, shade, noise, base, colour;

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

# Diffuse max(n.l, 0) in y; specular max(n.h, 0)^40 in z where n.l > 0,
# by squaring: x^40 = x^32 x^8.
DP3 lit.x, n, l;
MAX lit.y, lit.x, unpack.w;
DP3_SAT t.x, n, h;
MUL t.x, t.x, t.x;
MUL t.x, t.x, t.x;
MUL t.y, t.x, t.x;
MUL t.z, t.y, t.y;
MUL t.z, t.z, t.z;
MUL t.z, t.z, t.y;
CMP lit.z, -lit.x, t.z, unpack.w;

# Shadow: compare the distance with the map's on the 2 x 2 texel centres
# around the point (packed values do not filter), biased more on slopes,
# and blend the four results bilinearly.
SUB_SAT t.x, unpack.x, lit.y;
MAD t.x, t.x, shadowing.z, shadowing.y;
MAD ref.x, ref.x, shadowing.x, -t.x;
RCP t.y, fragment.texcoord[2].w;
MUL coord.xy, fragment.texcoord[2], t.y;
# Outside the map (beyond the light's view) counts as lit.
SUB outside.zw, unpack.x, coord.xyxy;
MOV outside.xy, coord;
CMP outside, outside, unpack.x, unpack.w;
MAX outside.xy, outside, outside.zwzw;
MAX outside.x, outside.x, outside.y;
MAD coord.xy, coord, mapSize.x, -mapSize.w;
FLR texel.xy, coord;
SUB weight.xy, coord, texel;
ADD texel.xy, texel, mapSize.w;
MUL texel.xy, texel, mapSize.z;
TEX depth, texel, texture[1], 2D;
DP3 depth.x, depth, unpack;
ADD t.xy, texel, mapSize.zyyy;
TEX t, t, texture[1], 2D;
DP3 depth.y, t, unpack;
ADD t.xy, texel, mapSize.yzyy;
TEX t, t, texture[1], 2D;
DP3 depth.z, t, unpack;
ADD t.xy, texel, mapSize.zzyy;
TEX t, t, texture[1], 2D;
DP3 depth.w, t, unpack;
SUB depth, depth, ref.x;
CMP depth, depth, unpack.w, unpack.x;
LRP t.xy, weight.x, depth.ywww, depth.xzww;
LRP shade.x, weight.y, t.y, t.x;
MAX shade.x, shade.x, outside.x;

# Marble: clouds of turbulence crossed by thin veins along a bent sine.
TEX noise, fragment.texcoord[3], texture[0], 3D;
ADD t, fragment.texcoord[3], fragment.texcoord[3];
TEX t, t, texture[0], 3D;
MAD noise.x, t.x, marble.w, noise.x;
DP3 t.x, fragment.texcoord[3], veinDirection;
MAD t.x, noise.x, marble.y, t.x;
# (1 - |sin x|)^4. With x / pi = k + f and u = f - 1/2, |sin x| = cos(pi u),
# and 1 - cos(pi u) is its series in u^2 (to within 1e-6 for |u| <= 1/2).
MUL t.x, t.x, vein.x;
FRC t.x, t.x;
SUB t.x, t.x, vein.y;
MUL t.x, t.x, t.x;
MAD t.y, t.x, vein.w, -series.w;
MAD t.y, t.x, t.y, series.z;
MAD t.y, t.x, t.y, -series.y;
MAD t.y, t.x, t.y, series.x;
MUL t.x, t.x, t.y;
MUL t.x, t.x, t.x;
MUL t.x, t.x, t.x;
MAD_SAT t.x, noise.x, marble.x, t.x;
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
