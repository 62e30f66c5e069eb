!!ARBfp1.0
# Depth pass: distance from the light over a range of 1024 units, packed
# into red, green and blue so that 8-bit channels keep 24 bits of it.
OPTION ARB_precision_hint_nicest;
PARAM pack = { 0.0009765625, 0.2490234375, 63.5009765625, 0.0 };
PARAM carry = { 0.00392156863, 0.00392156863, 0.0, 0.0 };
TEMP t, e;

DP3 t.x, fragment.texcoord[0], fragment.texcoord[0];
RSQ t.y, t.x;
MUL t.x, t.x, t.y;
MUL e, t.x, pack;
FRC e, e;
MUL t, e.yzww, carry;
SUB result.color, e, t;
END
