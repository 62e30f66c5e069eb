// Cost of apply for a typical pass, and of a large texture upload, on the
// GL context of a hidden window (run under a display).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "assets/Image.h"
#include "platform/GLContext.h"
#include "renderer/gl/GLExtensions.h"
#include "renderer/gl/OpenGLRenderer.h"
#include "platform/PixelFormatRequest.h"

namespace {

// Each step needs the one before it, and a failure leaves context null, which the benchmarks test
// before they touch GL. There is no destructor: window and context last until the process ends.
struct Context {
    Context()
    {
        if (!initGLVideo()) return;
        setGLPixelFormat(PixelFormatRequest{8, 8, 8, 8, 24, 0}, 0);
        window = createGLWindow("bench", 64, 64);
        context = createGLContext(window);
        if (context) loadExtensions(window);
    }
    NativeWindow* window = nullptr;
    void* context = nullptr;
};

Context& context()
{
    // Created by the first benchmark that asks and then shared, as the benchmark library may call
    // a function several times while it settles the iteration count.
    static Context c;
    return c;
}

Image* image(int size, PixelFormat format, bool chain)
{
    Image* result = new Image();
    // The probe holds no pixels; it only carries size and format, so that getByteSize can tell how
    // much to allocate.
    Image probe;
    probe.width = probe.height = size, probe.format = format;
    // A count of 100 asks for the whole chain, being more than any size here has: 1024 down to 1
    // is 11 levels.
    size_t bytes = size_t(probe.getByteSize(0, chain ? 100 : 1));
    unsigned char* data = static_cast<unsigned char*>(std::malloc(bytes));
    // The pattern repeats after 256 bytes; byte 37 holds 259 cut to 3.
    for (size_t i = 0; i < bytes; i++) data[i] = (unsigned char)(i * 7);
    result->setPixels(data, size, size, format, true, chain);
    return result;
}

std::string programFile(const char* name, const char* text)
{
    std::string path = std::string("/tmp/zorva-bench-") + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    std::fputs(text, file);
    std::fclose(file);
    return path;
}

struct Pass {
    int textures[2];
    int vertexProgram, fragmentProgram;
    int src, dst, equation;
    int combine;
};

void setPass(Renderer& r, const Pass& p)
{
    r.setTexture(0, p.textures[0]);
    r.setTexture(1, p.textures[1]);
    r.setTextureCombine(0, p.combine, p.combine);
    // The texture generation mode follows from the combine mode, so two passes that differ in
    // combine differ here too.
    r.setTexGen(1, p.combine == COMBINE_MODULATE ? TEXGEN_EYE_LINEAR : TEXGEN_OBJECT_LINEAR);
    r.setVertexShader(p.vertexProgram);
    r.setFragmentShader(p.fragmentProgram);
    r.setBlending(p.src, p.dst, p.equation);
}

// Times setPass together with apply. With changing set, the iterations alternate a, b, a, b;
// otherwise pass a is requested each time, and after the first iteration nothing in the request
// differs.
void applyBench(benchmark::State& state, bool changing)
{
    Context& c = context();
    if (!c.context) {
        state.SkipWithError("no GL context");
        return;
    }
    OpenGLRenderer r(c.window, c.context);
    std::string vsh = programFile("p.vsh", "!!ARBvp1.0\nMOV result.position, vertex.position;\nEND\n");
    std::string fsh = programFile("p.fsh", "!!ARBfp1.0\nMOV result.color, fragment.color;\nEND\n");
    Pass a = {{r.addTexture(image(4, FORMAT_RGB8, false), 0), r.addTexture(image(4, FORMAT_RGB8, false), 0)},
              r.addVertexShader(vsh.c_str()), r.addFragmentShader(GL_FRAGMENT_PROGRAM_ARB, fsh.c_str()),
              ONE, ONE, BLENDMODE_ADD, COMBINE_MODULATE};
    // Differs from a in its blend factors, equation and combine mode, and makes its own add calls
    // for textures and programs, though the program text is the same.
    Pass b = {{r.addTexture(image(4, FORMAT_RGB8, false), 0), r.addTexture(image(4, FORMAT_RGB8, false), 0)},
              r.addVertexShader(vsh.c_str()), r.addFragmentShader(GL_FRAGMENT_PROGRAM_ARB, fsh.c_str()),
              SRC_ALPHA, ONE_MINUS_SRC_ALPHA, BLENDMODE_SUBTRACT, COMBINE_ADD};
    bool second = false;
    for (auto _ : state) {
        setPass(r, changing && second ? b : a);
        r.apply();
        second = !second;
    }
    // Outside the loop, so waiting for the GL to finish is not part of the measured time.
    glFinish();
    r.releaseAll();
    std::remove(vsh.c_str());
    std::remove(fsh.c_str());
    state.SetItemsProcessed(state.iterations());
}

void BM_ApplyTypicalPassUnchanged(benchmark::State& state) { applyBench(state, false); }
void BM_ApplyTypicalPassAllChanged(benchmark::State& state) { applyBench(state, true); }

void BM_UploadRGB8With1024Chain(benchmark::State& state)
{
    Context& c = context();
    if (!c.context) {
        state.SkipWithError("no GL context");
        return;
    }
    OpenGLRenderer r(c.window, c.context);
    Image* master = image(1024, FORMAT_RGB8, true);
    const size_t bytes = size_t(master->getByteSize(0, 100));
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration hands over a fresh copy, made while the clock is stopped; master keeps
        // the pixels to copy from.
        unsigned char* copy = static_cast<unsigned char*>(std::malloc(bytes));
        std::memcpy(copy, master->pixels, bytes);
        Image* texture = new Image();
        texture->setPixels(copy, 1024, 1024, FORMAT_RGB8, true, true);
        state.ResumeTiming();
        int index = r.addTexture(texture, 0);
        // Inside the timed part, because addTexture may return before the GL has carried out the
        // upload.
        glFinish();
        state.PauseTiming();
        // Removed untimed in every iteration, so that textures do not pile up over the run.
        r.removeTexture(index);
        state.ResumeTiming();
    }
    // master was never given to the renderer, so it is deleted here.
    delete master;
    r.releaseAll();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

}  // namespace

BENCHMARK(BM_ApplyTypicalPassUnchanged);
BENCHMARK(BM_ApplyTypicalPassAllChanged);
BENCHMARK(BM_UploadRGB8With1024Chain)->Unit(benchmark::kMillisecond);
