#pragma once
// Text broken into lines: line feeds end them, carriage returns are dropped,
// and a line that does not fit breaks after its last space that fits (the
// space ends the line where it fits too), or else before the character that
// does not fit. A line keeps at least one character; UTF-8 characters stay whole.
#include <functional>
#include <string>
#include <vector>

void wrapText(const char* text, const std::function<bool(const std::string&)>& fits, std::vector<std::string>& lines);
