#pragma once
// Four-component JPEG files written with libjpeg, for the reader's tests and the fuzz seeds.
#include <cstdio>
#include <jpeglib.h>

// Writes a w x h picture from rows of c, m, y, k bytes stored as given, as CMYK or YCCK,
// with or without Adobe's marker, at full quality and without subsampling, so that flat
// areas decode flat up to their edges. False when the file cannot be created.
inline bool writeCmykJpeg(const char* path, int w, int h, const unsigned char* rows, J_COLOR_SPACE space, bool adobe)
{
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, f);
    info.image_width = (JDIMENSION)w;
    info.image_height = (JDIMENSION)h;
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, space);
    info.write_Adobe_marker = adobe ? TRUE : FALSE;
    for (int i = 0; i < 4; i++) info.comp_info[i].h_samp_factor = info.comp_info[i].v_samp_factor = 1;
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<unsigned char*>(rows + (size_t)info.next_scanline * w * 4);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(f) == 0;
}
