#include "assets/ImageJPEG.h"

#include <jerror.h>

namespace imagefile {

namespace {

void jpegError(j_common_ptr info) { std::longjmp(((JpegErrors*)info->err)->jump, 1); }

void jpegMessage(j_common_ptr info, int level)
{
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) jpegError(info);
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
