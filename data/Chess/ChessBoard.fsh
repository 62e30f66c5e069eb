!!ARBfp1.0
# Board pass: the board texture lit by the orbiting light, diffuse with a
# gentle fall-off from the point below the light, and a polished highlight.
# The flattened shadows are drawn over it at a fifth of its brightness.
OPTION ARB_precision_hint_nicest;
# x: ambient (0.08) and the fifth the shadows keep, y: diffuse, z: specular,
# w: specular exponent
PARAM lighting = { 0.28, 1.1, 0.35, 60.0 };
# x: fall-off distance squared, y: 1
PARAM falloff = { 250000.0, 1.0, 0.0, 0.0 };
TEMP base, l, v, h, t, lit, colour;

TEX base, fragment.texcoord[0], texture[0], 2D;

DP3 t.y, fragment.texcoord[1], fragment.texcoord[1];
RSQ t.x, t.y;
MUL l.xyz, fragment.texcoord[1], t.x;
DP3 t.x, fragment.texcoord[2], fragment.texcoord[2];
RSQ t.x, t.x;
MUL v.xyz, fragment.texcoord[2], t.x;
ADD h.xyz, l, v;
DP3 t.x, h, h;
RSQ t.x, t.x;
MUL h.xyz, h, t.x;

# The board's normal is +y.
MOV lit.x, l.y;
MOV lit.y, h.y;
MOV lit.w, lighting.w;
LIT lit, lit;

# Fall-off: 1 / (1 + d^2 / range^2), scaled so the board's middle stays bright.
RCP t.z, falloff.x;
MAD t.y, t.y, t.z, falloff.y;
RCP t.y, t.y;
ADD t.y, t.y, t.y;
MUL lit.yz, lit, t.y;

MAD t.x, lit.y, lighting.y, lighting.x;
MUL colour, base, t.x;
MUL t.z, lit.z, lighting.z;
ADD result.color.xyz, colour, t.z;
MOV result.color.w, base.w;
END
