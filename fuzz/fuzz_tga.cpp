// libFuzzer entry for the image reader "tga".
#include "fuzz/FuzzReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzImageReader("tga", data, size);
    return 0;
}
