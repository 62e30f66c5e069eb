/*
 * Writes each message to standard error first, then shows it in an SDL box unless boxes are turned
 * off or no display is named in the environment.
 */
#include "platform/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool offScreen = false;

}  // namespace

void keepMessagesOffScreen()
{
    offScreen = true;
}

void ownMessagesBy(unsigned long) {}

void showMessageBox(const char* caption, const char* text, MessageIcon icon)
{
    std::fprintf(stderr, "%s: %s\n", caption, text);
    std::fflush(stderr);
    if (offScreen) return;
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // An empty variable counts as unset; either a DISPLAY or a WAYLAND_DISPLAY value is enough to
    // try a box.
    if ((!display || !*display) && (!wayland || !*wayland)) return;
    Uint32 flags = icon == MESSAGE_ERROR ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    SDL_ShowSimpleMessageBox(flags, caption, text, SDL_GetKeyboardFocus());
}
