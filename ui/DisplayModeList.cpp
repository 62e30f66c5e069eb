// DisplayModeList: the filtered, sorted display modes and switching.
#include "ui/DisplayModeList.h"

namespace {

// Collects the platform's display modes, narrows them and picks the one nearest to a request. The
// constructor fills modes and platformModes side by side, but sorting and filtering touch only
// modes, so platformModeIndex still leads setMode to the right platform record.
// keepBestRefreshRates compares neighbours and therefore depends on the sorted order. closestMode
// ranks what is left with modeDistance, which builds on absDiff.
uint32_t absDiff(int a, int b)
{
    // Subtracting as unsigned gives the true distance even where the signed difference would
    // overflow, as for 2147483647 and -1.
    return a > b ? uint32_t(a) - uint32_t(b) : uint32_t(b) - uint32_t(a);
}

int64_t pixelCount(const DisplayMode& mode)
{
    // Widening the first factor makes the multiplication 64-bit.
    return int64_t(mode.width) * mode.height;
}

}  // namespace

uint32_t modeDistance(const DisplayMode& mode, int width, int height, int bitsPerPixel, int refreshRate)
{
    // For a request of 1024 x 768, 32 bits, 85 Hz, an 800 x 600 mode scores (168 + 224) * 256 =
    // 100352, a 16-bit mode of the right size 16 * 256 * 256 = 1048576, and one differing only by
    // 60 Hz just 25.
    return ((absDiff(mode.bitsPerPixel, bitsPerPixel) * 256 + absDiff(mode.height, height) +
             absDiff(mode.width, width)) * 256) + absDiff(mode.refreshRate, refreshRate);
}

DisplayModeList::DisplayModeList(DisplaySystem& system) : system(system)
{
    PlatformDisplayMode record;
    for (int i = 0; system.getMode(i, record); i++) {
        modes.add({record.width, record.height, record.bitsPerPixel, record.refreshRate, i});
        platformModes.add(record);
    }

    // Bubble sort by pixel count; equal counts keep the platform's order.
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (int i = 0; i + 1 < modes.getCount(); i++) {
            // The strict comparison also ends the loop: swapping equal counts would set swapped on
            // every pass.
            if (pixelCount(modes[i]) > pixelCount(modes[i + 1])) {
                DisplayMode first = modes[i];
                modes[i] = modes[i + 1];
                modes[i + 1] = first;
                swapped = true;
            }
        }
    }
}

void DisplayModeList::keepModesWithin(int minWidth, int minHeight, int minBits, int maxWidth,
                                      int maxHeight, int maxBits, int minRefresh, int maxRefresh)
{
    for (int i = 0; i < modes.getCount();) {
        const DisplayMode& m = modes[i];
        bool inside = m.width >= minWidth && m.width <= maxWidth && m.height >= minHeight &&
                      m.height <= maxHeight && m.bitsPerPixel >= minBits && m.bitsPerPixel <= maxBits &&
                      m.refreshRate >= minRefresh && m.refreshRate <= maxRefresh;
        // After a removal i stays, as another entry now has that index.
        if (inside)
            i++;
        else
            modes.removeAt(i);
    }
}

void DisplayModeList::keepBestRefreshRates(int preferred)
{
    int start = 0;
    while (start < modes.getCount()) {
        int end = start + 1;
        while (end < modes.getCount() && modes[end].width == modes[start].width &&
               modes[end].height == modes[start].height)
            end++;

        int best = modes[start].refreshRate;
        for (int i = start + 1; i < end; i++) {
            // With 75 preferred, rates 60, 85 and 100 differ by 15, 10 and 25, so 85 wins; on a
            // tie the earlier rate stays.
            if (absDiff(modes[i].refreshRate, preferred) < absDiff(best, preferred)) best = modes[i].refreshRate;
        }
        for (int i = start; i < end;) {
            if (modes[i].refreshRate == best) {
                i++;
            } else {
                modes.removeAt(i);
                // The run shrinks with each removal, so end keeps pointing at the next run's first
                // mode.
                end--;
            }
        }
        start = end;
    }
}

int DisplayModeList::closestMode(int width, int height, int bitsPerPixel, int refreshRate) const
{
    int chosen = -1;
    uint32_t bestDistance = 2147483647u;
    for (int i = 0; i < modes.getCount(); i++) {
        uint32_t distance = modeDistance(modes[i], width, height, bitsPerPixel, refreshRate);
        if (distance < bestDistance) {
            bestDistance = distance;
            chosen = i;
        }
    }
    return chosen;
}

bool DisplayModeList::setMode(int width, int height, int bitsPerPixel, int refreshRate)
{
    int chosen = closestMode(width, height, bitsPerPixel, refreshRate);
    if (chosen < 0) return false;
    return system.changeMode(&platformModes[modes[chosen].platformModeIndex]);
}

bool DisplayModeList::restoreDesktopMode()
{
    return system.changeMode(nullptr);
}
