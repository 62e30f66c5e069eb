#pragma once
// Splits one line into numbers, words and single characters.
#include "core/CharClass.h"

#include <cstdint>

class Tokenizer {
public:
    using CharPredicate = bool (*)(char);
    // The callers' token buffers; longer tokens are cut to 255 characters.
    static const uint32_t BUFFER_SIZE = 256;

    Tokenizer() = default;
    ~Tokenizer();
    Tokenizer(const Tokenizer&) = delete;
    Tokenizer& operator=(const Tokenizer&) = delete;

    void setText(const char* line);
    void rewind() { position = 0; }

    // Reads the next token into buffer (at most bufferSize - 1 characters and
    // a terminator), or skips it when buffer is null. False, buffer untouched,
    // when none is left.
    bool nextToken(char* buffer, uint32_t bufferSize, CharPredicate isWordStart);
    template <uint32_t N>
    bool nextToken(char (&buffer)[N], CharPredicate isWordStart) { return nextToken(buffer, N, isWordStart); }

    // Copies the line from the last token read to its end, cut like a token.
    // False, buffer untouched, when the last scan found nothing.
    bool getRest(char* buffer, uint32_t bufferSize) const;
    template <uint32_t N>
    bool getRest(char (&buffer)[N]) const { return getRest(buffer, N); }

private:
    char* text = nullptr;
    uint32_t length = 0;
    uint32_t tokenStart = 0;
    uint32_t position = 0;
};
