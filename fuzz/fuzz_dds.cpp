// libFuzzer entry for the image reader "dds".
#include "fuzz/FuzzReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzImageReader("dds", data, size);
    return 0;
}
