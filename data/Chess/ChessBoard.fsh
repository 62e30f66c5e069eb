!!ARBfp1.0
# Board pass: the board texture lit by the orbiting light, diffuse with a
# gentle fall-off from the point below the light, and a polished highlight.
# The flattened shadows are drawn over it at a fifth of its brightness.
OPTION ARB_precision_hint_nicest;
# x: ambient (0.08) and the fifth the shadows keep, y: diffuse, z: specular
PARAM lighting = { 0.28, 1.1, 0.35, 0.0 };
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

# The board's normal is +y: diffuse max(l.y, 0) in y, specular
# max(h.y, 0)^60 in z where l.y > 0, by squaring: x^60 = x^32 x^16 x^8 x^4.
MAX lit.y, l.y, falloff.z;
MOV_SAT t.x, h.y;
MUL t.x, t.x, t.x;
MUL t.x, t.x, t.x;
MUL t.w, t.x, t.x;
MUL t.x, t.x, t.w;
MUL t.w, t.w, t.w;
MUL t.x, t.x, t.w;
MUL t.w, t.w, t.w;
MUL t.x, t.x, t.w;
CMP lit.z, -l.y, t.x, falloff.z;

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
