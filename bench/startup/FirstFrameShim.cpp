// Preloaded into a program by zorva-startup-bench: once the first frame has
// been presented, writes the nanoseconds since ZORVA_LAUNCH_NS (monotonic
// clock) to the file ZORVA_FIRST_FRAME_FILE and ends the program.
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

struct SDL_Window;

extern "C" void SDL_GL_SwapWindow(SDL_Window* window)
{
    using Swap = void (*)(SDL_Window*);
    static const Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    if (real) real(window);

    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* launch = std::getenv("ZORVA_LAUNCH_NS");
    const char* path = std::getenv("ZORVA_FIRST_FRAME_FILE");
    if (real && launch && path) {
        const long long elapsed = (long long)now.tv_sec * 1000000000LL + now.tv_nsec - std::atoll(launch);
        if (FILE* file = std::fopen(path, "w")) {
            std::fprintf(file, "%lld\n", elapsed);
            std::fclose(file);
        }
    }
    _exit(real ? 0 : 1);
}
