// libFuzzer entry for the image reader "png".
#include "fuzz/FuzzReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzImageReader("png", data, size);
    return 0;
}
