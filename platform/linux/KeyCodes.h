#pragma once
// SDL key codes to the virtual-key codes the application and its settings use.

// The virtual-key code of an SDL key code (SDL_Keycode); 0 when it has none.
int virtualKeyFromSdl(int sdlKey);
