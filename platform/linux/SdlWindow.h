#pragma once
// The SDL window behind a NativeWindow handle, for the platform layer and
// the views drawn with SDL; the layers above hold the handle only.
#include <SDL.h>

#include "platform/NativeWindow.h"

inline SDL_Window* sdlWindow(NativeWindow* window) { return reinterpret_cast<SDL_Window*>(window); }
inline NativeWindow* fromSdl(SDL_Window* window) { return reinterpret_cast<NativeWindow*>(window); }
