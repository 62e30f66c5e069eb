// Tokenizer: numbers, words and single characters of one line.
#include "core/Tokenizer.h"

#include <cstdlib>
#include <cstring>

// Keeps its own copy of a line and walks it with two offsets. nextToken sets tokenStart to the
// token it finds and position just past it; getRest copies from tokenStart. Since setText and
// rewind reset only position, call nextToken after them before using getRest.
Tokenizer::~Tokenizer() { std::free(text); }

void Tokenizer::setText(const char* line)
{
    std::free(text);
    length = uint32_t(std::strlen(line));
    text = static_cast<char*>(std::malloc(length + 1));
    if (!text) std::abort();
    std::memcpy(text, line, length + 1);
    position = 0;
}

// Copies n characters and a terminator, cut to what the buffer holds.
static void copyBounded(char* buffer, uint32_t bufferSize, const char* from, uint32_t n)
{
    if (!buffer || bufferSize == 0) return;
    // Only the copy is cut: nextToken has already moved position past the whole token.
    if (n > bufferSize - 1) n = bufferSize - 1;
    std::memcpy(buffer, from, n);
    buffer[n] = 0;
}

bool Tokenizer::nextToken(char* buffer, uint32_t bufferSize, CharPredicate isWordStart)
{
    tokenStart = position;
    while (tokenStart < length && isSpace(text[tokenStart])) tokenStart++;
    position = tokenStart + 1;
    if (tokenStart >= length) return false;

    char first = text[tokenStart];
    // Digits are tested before the caller's predicate, so "12.5x" gives "12.5" and then "x". Any
    // other character stays a token of its own.
    if (isDigit(first)) {
        while (position < length && (isDigit(text[position]) || text[position] == '.')) position++;
    } else if (isWordStart(first)) {
        while (position < length && (isWordStart(text[position]) || isDigit(text[position]))) position++;
    }
    copyBounded(buffer, bufferSize, text + tokenStart, position - tokenStart);
    return true;
}

bool Tokenizer::getRest(char* buffer, uint32_t bufferSize) const
{
    if (tokenStart >= length) return false;
    copyBounded(buffer, bufferSize, text + tokenStart, length - tokenStart);
    return true;
}
