#pragma once
// Insertion into a renderer resource table: a record whose name is 0 is a
// free slot; the first one is reused, else the record is appended.
#include "core/Array.h"

template <typename Record>
int insertFirstFree(Array<Record>& table, const Record& record)
{
    for (int i = 0; i < table.getCount(); i++) {
        if (table[i].name == 0) {
            table[i] = record;
            return i;
        }
    }
    return table.add(record);
}
