// libFuzzer entry for the image reader "pcx".
#include "fuzz/FuzzReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzImageReader("pcx", data, size);
    return 0;
}
