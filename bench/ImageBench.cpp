// Image library throughput: mip building, S3TC decoding, resampling, DDS loading.
#include "assets/Image.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// An owned w x h picture with noise in every byte and room for the full chain.
void noise(Image& image, int w, int h, PixelFormat format)
{
    // This first call passes no pixels: it sets size and format, which getByteSize needs before it
    // can tell how large the buffer must be.
    image.setPixels(nullptr, w, h, format, true, true);
    const size_t size = (size_t)image.getByteSize(0, INT_MAX);
    unsigned char* data = (unsigned char*)std::malloc(size);
    // The fixed seed gives every run the same bytes, so timings of separate runs compare like with
    // like.
    uint32_t x = 12345;
    for (size_t i = 0; i < size; i++) {
        x = x * 1664525 + 1013904223;
        // The product wraps at 32 bits. The top byte is taken because the low bits of such a
        // generator repeat after very short periods.
        data[i] = (unsigned char)(x >> 24);
    }
    // The buffer passes to the image here; noise() neither keeps nor frees it.
    image.setPixels(data, w, h, format, true, true);
}

void createMipMaps(benchmark::State& state, PixelFormat format)
{
    Image image;
    noise(image, 1024, 1024, format);
    for (auto _ : state) {
        image.createMipMaps();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 1024 * 1024);
    state.SetLabel("level-0 pixels");
}

void decompress(benchmark::State& state, PixelFormat format)
{
    Image source;
    noise(source, 1024, 1024, format);
    Image image;
    for (auto _ : state) {
        // Decompressing changes the image, so each pass must start again from the compressed
        // source. That makes this call part of the measured time.
        image.setPixels(source.pixels, 1024, 1024, format, false, true);
        image.decompress();
        benchmark::ClobberMemory();
    }
    // The chain from 1024 x 1024 down to 1 x 1 holds 1,398,101 pixels, about a third more than
    // level 0 alone.
    state.SetItemsProcessed(state.iterations() * (int64_t)source.getPixelCount(0, source.levels));
    state.SetLabel("pixels of all 11 levels");
}

void resizeBilinear(benchmark::State& state)
{
    Image source;
    noise(source, 640, 480, FORMAT_RGB8);
    Image image;
    for (auto _ : state) {
        // Without this reset the second pass would start from the 512 x 512 result and no longer
        // measure the 640 x 480 case.
        image.setPixels(source.pixels, 640, 480, FORMAT_RGB8, false, false);
        image.resize(512, 512, RESIZE_BILINEAR);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * 512 * 512);
    state.SetLabel("output pixels");
}

// Loads a 1024 x 1024 DDS with its full chain, written once to a temporary file.
void loadDDS(benchmark::State& state, PixelFormat format)
{
    Image source;
    noise(source, 1024, 1024, format);
    char path[] = "/tmp/zorva-bench-XXXXXX.dds";
    // The 4 is the length of ".dds": mkstemps replaces the six X's just before that suffix, in
    // place, so path must be a writable array.
    const int fd = mkstemps(path, 4);
    if (fd < 0) {
        state.SkipWithError("no temporary file");
        return;
    }
    // Only the name is needed from here on, as the writers and the loader open the file by path.
    close(fd);
    bool written = source.saveDDS(path, true);
    if (format == FORMAT_DXT5) {
        // The writer keeps to uncompressed formats: a DXT5 file is put together here.
        unsigned char header[128] = {'D', 'D', 'S', ' '};
        // The fields are little-endian, so a 4 in the second byte means 4 * 256. The bytes not set
        // here are zero from the initializer.
        header[12 + 1] = header[16 + 1] = 4; // 1024
        // Eleven levels, 1024 halved down to 1, matching the getByteSize(0, 11) bytes written
        // after the header.
        header[28] = 11;
        header[84] = 'D', header[85] = 'X', header[86] = 'T', header[87] = '5';
        FILE* f = std::fopen(path, "wb");
        // With an element size of 1, fwrite returns bytes, so a short write shows as a mismatch; a
        // failed open stops the chain before f is used.
        written = f && std::fwrite(header, 1, 128, f) == 128 &&
                  std::fwrite(source.pixels, 1, (size_t)source.getByteSize(0, 11), f) == (size_t)source.getByteSize(0, 11);
        if (f) std::fclose(f);
    }
    if (!written) {
        state.SkipWithError("could not write the DDS file");
        return;
    }
    Image image;
    for (auto _ : state) {
        if (!image.load(path, true, MIPMAPS_CREATE)) state.SkipWithError("load failed");
        benchmark::ClobberMemory();
    }
    // Removed only after the loop, since every pass opens the file again.
    std::remove(path);
    state.SetItemsProcessed(state.iterations() * 1024 * 1024);
    state.SetLabel("level-0 pixels");
}

} // namespace

BENCHMARK_CAPTURE(createMipMaps, RGBA8_1024, FORMAT_RGBA8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(createMipMaps, RGB8_1024, FORMAT_RGB8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decompress, DXT1_1024_chain, FORMAT_DXT1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decompress, DXT5_1024_chain, FORMAT_DXT5)->Unit(benchmark::kMillisecond);
BENCHMARK(resizeBilinear)->Name("resize/640x480_to_512x512_bilinear")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadDDS, RGBA8_1024_chain, FORMAT_RGBA8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(loadDDS, DXT5_1024_chain, FORMAT_DXT5)->Unit(benchmark::kMillisecond);
