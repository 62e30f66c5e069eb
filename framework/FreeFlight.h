#pragma once
// Free flight: the eye's step from the held direction keys.
#include "core/Math.h"
#include "ui/KeyBindings.h"

// The unit direction the held keys point the eye in, in the eye's own axes
// (the rows of view); zero when no key or opposite keys are held.
vec3 freeFlightDirection(const mat4& view, const bool keys[256], const KeyBindings& bindings);
