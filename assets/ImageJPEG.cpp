// libjpeg's error manager for the JPEG reader and writer.
#include "assets/ImageJPEG.h"

#include <jerror.h>

namespace imagefile {

namespace {

void jpegError(j_common_ptr info) { std::longjmp(((JpegErrors*)info->err)->jump, 1); }

// Warnings that the picture's data are cut short or broken fail like errors.
void jpegMessage(j_common_ptr info, int level)
{
    if (level >= 0) return;
    switch (info->err->msg_code) {
    case JWRN_JPEG_EOF:
    case JWRN_HIT_MARKER:
    case JWRN_HUFF_BAD_CODE:
    case JWRN_MUST_RESYNC: jpegError(info); break;
    default: break;
    }
}

} // namespace

jpeg_error_mgr* jpegErrorManager(JpegErrors& errors)
{
    jpeg_std_error(&errors.base);
    errors.base.error_exit = jpegError;
    errors.base.emit_message = jpegMessage;
    return &errors.base;
}

} // namespace imagefile
