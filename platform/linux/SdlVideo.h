#pragma once
// Starting SDL's video on the display the environment names.
#include <functional>

struct SDL_Window;

// Starts SDL's video and the further subsystems; on failure SDL's error
// names the display that was tried.
bool startSdlVideo(unsigned subsystems);
// Sets SDL's error to say which display could not be opened.
void noteNoDisplay();

// The window make makes (SDL_CreateWindow, SDL_CreateWindowFrom), with the
// X errors of the GL driver starting, which the first GL window does,
// caught instead of ending the program; the first one becomes SDL's error.
SDL_Window* makeSdlWindow(const std::function<SDL_Window*()>& make);

// The screen an X display name asks for (":0.1" is screen 1); 0 when it names none.
int screenOfDisplayName(const char* name);
