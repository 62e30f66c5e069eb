// Start-up time to the first presented frame: runs a program several times
// with the first-frame shim preloaded and prints the median time from
// launch to the return of its first buffer swap.
//   zorva-startup-bench [--runs N] program [arguments...]
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/frame/FrameSamples.h"

namespace {

long long monotonicNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

// One run: milliseconds to the first frame, or a negative value when the
// program ended without presenting one.
double runOnce(char** argv, const std::string& resultFile)
{
    std::remove(resultFile.c_str());
    const long long launch = monotonicNs();
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        std::string preload = ZORVA_FIRST_FRAME_SHIM;
        if (const char* existing = std::getenv("LD_PRELOAD")) preload += std::string(":") + existing;
        setenv("LD_PRELOAD", preload.c_str(), 1);
        setenv("ZORVA_LAUNCH_NS", std::to_string(launch).c_str(), 1);
        setenv("ZORVA_FIRST_FRAME_FILE", resultFile.c_str(), 1);
        execvp(argv[0], argv);
        std::perror(argv[0]);
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    FILE* file = std::fopen(resultFile.c_str(), "r");
    if (!file) return -1;
    long long elapsed = -1;
    const bool read = std::fscanf(file, "%lld", &elapsed) == 1;
    std::fclose(file);
    return read && elapsed >= 0 ? double(elapsed) / 1e6 : -1;
}

}  // namespace

int main(int argc, char** argv)
{
    int runs = 10;
    int first = 1;
    if (argc > 2 && !std::strcmp(argv[1], "--runs")) {
        runs = std::atoi(argv[2]);
        first = 3;
    }
    if (first >= argc || runs <= 0) {
        std::fprintf(stderr, "usage: %s [--runs N] program [arguments...]\n", argv[0]);
        return 2;
    }
    const std::string resultFile = "/tmp/zorva-first-frame-" + std::to_string(getpid());
    std::vector<double> times;
    for (int i = 0; i < runs; i++) {
        const double ms = runOnce(argv + first, resultFile);
        if (ms < 0) {
            std::fprintf(stderr, "run %d: %s presented no frame\n", i + 1, argv[first]);
            return 1;
        }
        std::printf("run %2d: first frame after %.1f ms\n", i + 1, ms);
        times.push_back(ms);
    }
    std::remove(resultFile.c_str());
    std::printf("RESULT program=%s runs=%d startup_median_ms=%.1f min_ms=%.1f max_ms=%.1f\n", argv[first], runs,
                quantile(times, 0.5), quantile(times, 0), quantile(times, 1));
    return 0;
}
