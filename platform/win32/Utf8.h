// UTF-8 to and from the wide characters of the Win32 API: every path and
// text the program keeps is UTF-8, and crosses to Windows only here.
#pragma once

#include <string>

// An empty result for an empty or invalid input.
std::wstring widen(const char* utf8);
std::string narrow(const wchar_t* wide);
