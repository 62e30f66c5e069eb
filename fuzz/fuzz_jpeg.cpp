// libFuzzer entry for the image reader "jpeg".
#include "fuzz/FuzzReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzImageReader("jpeg", data, size);
    return 0;
}
