/*
 * Turns the raw figures of a run's frames into medians with their spread. printFrameSummary pulls
 * each quantity out of the samples as a vector, derives the project's own time and the loop time
 * frame by frame, and hands the vectors to a row printer that scales them and asks quantile for
 * the figures. The vectors stay in frame order because derived values are combined by index;
 * quantile sorts a copy of its own.
 */
#include "bench/frame/FrameSamples.h"

#include <algorithm>
#include <cmath>

double quantile(std::vector<double> values, double q)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    // The position may fall between two values, which are then blended: for four values and q =
    // 0.9 it is 2.7, giving 0.3 of the third and 0.7 of the fourth.
    const double position = q * double(values.size() - 1);
    const size_t below = size_t(std::floor(position));
    // Keeps the upper index in range when q is 1 or there is a single value.
    const size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (position - double(below));
}

namespace {

template <class F>
std::vector<double> column(const std::vector<FrameSample>& frames, F value)
{
    std::vector<double> result;
    result.reserve(frames.size());
    for (const FrameSample& f : frames) result.push_back(value(f));
    return result;
}

// Values are divided by scale before printing: 1e6 turns nanoseconds into ms, 1e3 into us, and 1
// leaves a plain count as it is.
void printRow(FILE* out, const char* label, const std::vector<double>& ns, double scale, const char* unit)
{
    std::fprintf(out, "%-34s median %9.3f %s   p10 %9.3f   p90 %9.3f\n", label, quantile(ns, 0.5) / scale, unit,
                 quantile(ns, 0.1) / scale, quantile(ns, 0.9) / scale);
}

}  // namespace

void printFrameSummary(FILE* out, const std::vector<FrameSample>& frames, double hookOutsideNs)
{
    const auto interval = column(frames, [](const FrameSample& f) { return f.interval; });
    const auto onIdle = column(frames, [](const FrameSample& f) { return f.onIdle; });
    const auto gl = column(frames, [](const FrameSample& f) { return f.gl; });
    const auto swap = column(frames, [](const FrameSample& f) { return f.swap; });
    const auto cpu = column(frames, [](const FrameSample& f) { return f.cpu; });
    const auto own = column(frames, [&](const FrameSample& f) {
        // For example, 10 ms in OnIdle less 6 ms in GL, 3 ms presenting and 1000 calls at 50 ns
        // leaves 0.95 ms. The hook cost is an average, so the difference can dip below zero and is
        // held there.
        return std::max(0.0, f.onIdle - f.gl - f.swap - double(f.glCalls) * hookOutsideNs);
    });
    const auto between = column(frames, [](const FrameSample& f) { return f.interval - f.onIdle; });
    std::vector<double> ownTotal(own.size());
    // Summed per frame before the median is taken, because the median of sums is not in general
    // the sum of the medians.
    for (size_t i = 0; i < own.size(); i++) ownTotal[i] = own[i] + between[i];
    const auto calls = column(frames, [](const FrameSample& f) { return double(f.glCalls); });

    const double frameMs = quantile(interval, 0.5) / 1e6;
    std::fprintf(out, "%zu frames\n", frames.size());
    printRow(out, "frame time (start to start)", interval, 1e6, "ms");
    printRow(out, "  OnIdle", onIdle, 1e6, "ms");
    printRow(out, "    inside GL calls", gl, 1e6, "ms");
    printRow(out, "    presenting (swap)", swap, 1e6, "ms");
    printRow(out, "    own code, outside the driver", own, 1e3, "us");
    printRow(out, "  main loop between frames", between, 1e3, "us");
    printRow(out, "  own code and main loop", ownTotal, 1e3, "us");
    printRow(out, "main thread CPU time in OnIdle", cpu, 1e6, "ms");
    printRow(out, "GL calls per frame", calls, 1, "  ");
    // With no frames the medians are 0, and the test on frameMs keeps the rate from dividing by
    // zero.
    std::fprintf(out, "RESULT frame_ms=%.3f fps=%.1f own_us=%.1f loop_us=%.1f own_total_us=%.1f gl_calls=%.0f\n",
                 frameMs, frameMs > 0 ? 1000.0 / frameMs : 0.0, quantile(own, 0.5) / 1e3,
                 quantile(between, 0.5) / 1e3, quantile(ownTotal, 0.5) / 1e3,
                 quantile(calls, 0.5));
}
