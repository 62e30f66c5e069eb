// libFuzzer entry for the image reader "dds3d".
#include "fuzz/FuzzReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzImageReader("dds3d", data, size);
    return 0;
}
