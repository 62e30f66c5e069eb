#pragma once
// libjpeg error handling shared by the JPEG reader and writer: errors jump back
// to the caller's setjmp instead of ending the program, and nothing is printed.
#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace imagefile {

struct JpegErrors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

// Sets up errors and returns the manager for the codec's err field. Data cut short
// or corrupt count as errors; other warnings (stray bytes between markers) are tolerated.
jpeg_error_mgr* jpegErrorManager(JpegErrors& errors);

} // namespace imagefile
