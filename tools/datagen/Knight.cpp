#include "tools/datagen/Pieces.h"

#include "tools/datagen/Lathe.h"

Mesh buildKnight()
{
    Profile p(0, 0);
    p.lineTo(16, 0).crease().lineTo(16, 10).crease().lineTo(0, 10);
    return lathe(p, 40);
}
