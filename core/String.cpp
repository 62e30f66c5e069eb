// String: growth, comparison and the small formatter.
#include "core/String.h"

#include "core/CharClass.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Doubles at least once, then while still below the needed size.
static uint32_t growCapacity(uint32_t capacity, uint32_t needed)
{
    // Doubling comes before the test, so the result is always larger than before: 32 becomes 64
    // for a need of 33, and 128 for a need of 100. The capacity must not be 0, or doubling would
    // never get anywhere.
    do {
        capacity *= 2;
    } while (capacity < needed);
    return capacity;
}

static uint32_t textLength(const char* s) { return uint32_t(std::strlen(s)); }

String::String() : String(32) {}

// A capacity of 0 is raised to 1, which leaves room for the terminator and gives growCapacity
// something to double. Running out of memory ends the process.
String::String(uint32_t capacity)
    : text(static_cast<char*>(std::malloc(capacity ? capacity : 1))), length(0), capacity(capacity ? capacity : 1)
{
    if (!text) std::abort();
    text[0] = 0;
}

// Takes over the other string's capacity as well as its text, so the copy has the same room to
// grow.
String::String(const String& other)
    : text(static_cast<char*>(std::malloc(other.capacity))), length(other.length), capacity(other.capacity)
{
    if (!text) std::abort();
    std::memcpy(text, other.text, length + 1);
}

String& String::operator=(const String& other)
{
    assign(other);
    return *this;
}

String::~String() { std::free(text); }

void String::assign(const char* s) { assignChars(s, textLength(s)); }
void String::assign(const String& s) { assignChars(s.text, s.length); }
void String::append(const char* s) { appendChars(s, textLength(s)); }
void String::append(const String& s) { appendChars(s.text, s.length); }

// The source may lie inside this string's own buffer: the old buffer is
// released only after the copy.
void String::assignChars(const char* s, uint32_t n)
{
    // The comparison also grows on an exact fit: in a 32-byte buffer 30 characters stay in place,
    // while 31 move to a 64-byte one.
    if (n + 1 >= capacity) {
        uint32_t newCapacity = growCapacity(capacity, n + 1);
        char* buffer = static_cast<char*>(std::malloc(newCapacity));
        if (!buffer) std::abort();
        std::memcpy(buffer, s, n);
        std::free(text);
        text = buffer;
        capacity = newCapacity;
    } else {
        // The source may overlap the target when a string is assigned its own tail, which is why
        // this is memmove and not memcpy.
        std::memmove(text, s, n);
    }
    // From here s must not be read, as it may have pointed into the buffer just freed; n is still
    // good.
    text[n] = 0;
    length = n;
}

void String::appendChars(const char* s, uint32_t n)
{
    uint32_t newLength = length + n;
    if (newLength + 1 >= capacity) {
        uint32_t newCapacity = growCapacity(capacity, newLength + 1);
        char* buffer = static_cast<char*>(std::malloc(newCapacity));
        if (!buffer) std::abort();
        std::memcpy(buffer, text, length);
        // The old buffer has to live until this copy is done, because a string appended to itself
        // passes its own text as s.
        std::memcpy(buffer + length, s, n);
        std::free(text);
        text = buffer;
        capacity = newCapacity;
    } else {
        std::memmove(text + length, s, n);
    }
    text[newLength] = 0;
    length = newLength;
}

void String::appendFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    for (;;) {
        const char* run = format;
        while (*format && *format != '%') format++;
        // Plain text up to the next '%' is copied as one run, which may be empty.
        appendChars(run, uint32_t(format - run));
        if (!*format) break;
        char directive = format[1];
        // A lone '%' at the end of the format is dropped.
        if (!directive) break;
        // Numbers are cut to 255 characters by snprintf; a very large double printed with %f can
        // need more than 300.
        char scratch[256];
        scratch[0] = 0;
        switch (directive) {
        case 'd': std::snprintf(scratch, sizeof scratch, "%d", va_arg(args, int)); break;
        case 'x': std::snprintf(scratch, sizeof scratch, "%x", va_arg(args, unsigned)); break;
        case 'X': std::snprintf(scratch, sizeof scratch, "%X", va_arg(args, unsigned)); break;
        case 'f': std::snprintf(scratch, sizeof scratch, "%f", va_arg(args, double)); break;
        case 's': {
            const char* s = va_arg(args, const char*);
            // Appended directly, so the text may be longer than scratch, and a null pointer adds
            // nothing. scratch stays empty, which makes the append after the switch harmless.
            if (s) append(s);
            break;
        }
        case '%': std::strcpy(scratch, "%"); break;
        default: break;
        }
        append(scratch);
        format += 2;
    }
    va_end(args);
}

uint32_t String::replace(const char* search, const char* replacement)
{
    uint32_t searchLength = textLength(search);
    uint32_t replacementLength = textLength(replacement);
    // An empty search text would match everywhere without moving the scan forward.
    if (searchLength == 0) return 0;

    uint32_t count = 0;
    // The first pass only counts, so that the final size is known before anything is written.
    // Matches do not overlap: "aa" is found once in "aaa".
    for (uint32_t i = 0; i + searchLength <= length;) {
        if (std::memcmp(text + i, search, searchLength) == 0) {
            count++;
            i += searchLength;
        } else {
            i++;
        }
    }
    // With a shorter replacement the unsigned difference wraps, and the sum wraps back to the
    // right value: length 10 with two matches going from 4 characters to 2 gives 6.
    uint32_t newLength = length + (replacementLength - searchLength) * count;
    char* target = text;
    uint32_t newCapacity = capacity;
    if (replacementLength > searchLength) {
        newCapacity = growCapacity(capacity, newLength + 1);
        target = static_cast<char*>(std::malloc(newCapacity));
        if (!target) std::abort();
    }
    // Writing in place never overtakes the reading position when the
    // replacement is not longer than the search text.
    uint32_t from = 0, to = 0;
    // This pass must scan exactly as the counting pass did, or newLength would not match what is
    // written.
    while (from < length) {
        if (from + searchLength <= length && std::memcmp(text + from, search, searchLength) == 0) {
            std::memmove(target + to, replacement, replacementLength);
            to += replacementLength;
            from += searchLength;
        } else {
            target[to++] = text[from++];
        }
    }
    target[to] = 0;
    if (target != text) {
        std::free(text);
        text = target;
        capacity = newCapacity;
    }
    length = newLength;
    return count;
}

void String::trimRight(const char* set)
{
    while (length > 0 && containsChar(set, text[length - 1])) length--;
    // Ends the text at its new length; a string made up wholly of characters from the set becomes
    // empty.
    text[length] = 0;
}

static String concatenate(const char* a, uint32_t aLength, const char* b, uint32_t bLength)
{
    String result(aLength + bLength + 1);
    result.assign(a);
    result.append(b);
    return result;
}

String operator+(const String& a, const String& b)
{
    return concatenate(a.getText(), a.getLength(), b.getText(), b.getLength());
}

String operator+(const String& a, const char* b)
{
    return concatenate(a.getText(), a.getLength(), b, textLength(b));
}

String operator+(const char* a, const String& b)
{
    return concatenate(a, textLength(a), b.getText(), b.getLength());
}
