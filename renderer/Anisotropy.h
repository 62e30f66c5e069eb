#pragma once
// The maximum anisotropy to filter with: the driver's own maximum, within the
// largest value known not to stall that driver.

// The largest maximum anisotropy known to be safe on the renderer named by
// rendererName (the driver's renderer string), or 0 when none is known
// against it; 1 means anisotropic filtering is off there.
float safeAnisotropyFor(const char* rendererName);

// The value to set with anisotropic filtering on: driverMaximum within the
// safe value for rendererName, never below 1 (off).
float usableAnisotropy(float driverMaximum, const char* rendererName);
