// libFuzzer entry for the image reader "bmp".
#include "fuzz/FuzzReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzImageReader("bmp", data, size);
    return 0;
}
