// PCX writer: run-length coded grey (with a grey palette) or RGB in three planes, level 0.
#include "assets/ImageBytes.h"
#include "assets/ImageFile.h"

using namespace imagefile;

namespace {

// Appends the run-length code of one plane line: width bytes, stride apart.
void encodeLine(const unsigned char* src, int width, int stride, std::vector<unsigned char>& out)
{
    // A byte of 192 or more is a count, 192 plus the run length, and the value follows it. Runs
    // end with the line because each call starts afresh.
    int x = 0;
    while (x < width) {
        const unsigned char value = src[(size_t)x * stride];
        int run = 1;
        while (x + run < width && src[(size_t)(x + run) * stride] == value) run++;
        x += run;
        if (run == 1) {
            // A single value of 192 or more would read as a count, so it goes out as a run of one:
            // 200 becomes 193, 200.
            if (value >= 192) out.push_back(193);
            out.push_back(value);
            continue;
        }
        while (run > 0) {
            // A count holds at most 63, so longer runs are split: 130 bytes of 7 become 255, 7,
            // 255, 7, 196, 7.
            const int piece = run < 63 ? run : 63;
            out.push_back((unsigned char)(192 + piece));
            out.push_back(value);
            run -= piece;
        }
    }
}

} // namespace

// Collects header, coded planes and palette in one growing buffer, then writes it in one go. RGBA
// pictures lose their alpha: three planes are coded, with a stride of 4.
bool Image::savePCX(const char* path, bool rgbOrder) const
{
    if ((format != FORMAT_I8 && format != FORMAT_RGB8 && format != FORMAT_RGBA8) || !hasPicture(*this, 0xFFFF))
        return false;
    const int planes = format == FORMAT_I8 ? 1 : 3;
    const int c = getChannelCount(format);
    std::vector<unsigned char> out(128, 0);
    // Valid only until the buffer grows: encodeLine appends to it and may move it, so all header
    // fields are filled before that.
    unsigned char* h = out.data();
    h[0] = 10;
    h[1] = 5;
    h[2] = 1;
    h[3] = 8;
    // The header holds the last column and row, not the size: a width of 640 is stored as 639.
    put16(h + 8, (unsigned)(width - 1));
    put16(h + 10, (unsigned)(height - 1));
    put16(h + 12, 72);
    put16(h + 14, 72);
    for (int i = 0; i < 16; i++) h[16 + 3 * i] = h[17 + 3 * i] = h[18 + 3 * i] = (unsigned char)(15 - i);
    h[65] = (unsigned char)planes;
    put16(h + 66, (unsigned)width);
    put16(h + 68, 1);
    const size_t rowBytes = (size_t)width * c;
    // Planes are red, green, blue: blue-first pictures give their bytes in reverse.
    for (int y = 0; y < height; y++)
        for (int p = 0; p < planes; p++)
            encodeLine(pixels + y * rowBytes + (rgbOrder || planes == 1 ? p : 2 - p), width, c, out);
    // The marker byte 12 and 256 grey triples, 768 bytes, must be the last things in the file,
    // since readers look for the palette from its end.
    if (planes == 1) {
        out.push_back(12);
        for (int i = 0; i < 256; i++) out.insert(out.end(), 3, (unsigned char)i);
    }
    SafeFile file(path);
    if (!file.get()) return false;
    return file.commit(std::fwrite(out.data(), 1, out.size(), file.get()) == out.size());
}
