// The platform's last error on Linux: SDL's error text.
#include "platform/PlatformError.h"

#include <SDL.h>

bool takePlatformError(String& text)
{
    const char* message = SDL_GetError();
    if (!message || !*message) return false;
    if (text.getLength() != 0) text.append(",");
    text.append(message);
    SDL_ClearError();
    return true;
}
