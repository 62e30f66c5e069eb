#pragma once
// Growable, zero-terminated 8-bit string with a small formatter.
#include <cstdint>

class String {
public:
    String();
    explicit String(uint32_t capacity);
    String(const String& other);
    String& operator=(const String& other);
    ~String();

    void assign(const char* s);
    void assign(const String& s);
    void append(const char* s);
    void append(const String& s);
    // Understands %d, %x, %X, %f, %s and %%; drops '%' and any other character after it.
    void appendFormat(const char* format, ...);
    // Replaces every non-overlapping occurrence; returns how many.
    uint32_t replace(const char* search, const char* replacement);
    // Removes trailing characters that occur in the set.
    void trimRight(const char* set);

    const char* getText() const { return text; }
    uint32_t getLength() const { return length; }
    uint32_t getCapacity() const { return capacity; }

private:
    void assignChars(const char* s, uint32_t n);
    void appendChars(const char* s, uint32_t n);

    char* text;
    uint32_t length;
    uint32_t capacity;
};

String operator+(const String& a, const String& b);
String operator+(const String& a, const char* b);
String operator+(const char* a, const String& b);
