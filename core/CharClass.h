#pragma once
// Character classes on single bytes.

// Tab, line feed, carriage return and space; nothing else.
inline bool isSpace(char c) { return c == 9 || c == 10 || c == 13 || c == 32; }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
inline bool isIdentStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

// True if c occurs in the zero-terminated set; the zero byte never does.
inline bool containsChar(const char* set, char c)
{
    if (c == 0) return false;
    for (; *set; set++)
        if (*set == c) return true;
    return false;
}
