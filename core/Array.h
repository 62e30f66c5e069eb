#pragma once
// Growable array of plain records: capacity, count and items, in that order.
// Starts without storage; a full array grows to 32, then doubles.
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>

template <typename T>
class Array {
    static_assert(std::is_trivially_copyable<T>::value, "Array holds plain records");

public:
    Array() = default;
    ~Array() { std::free(items); }
    Array(const Array&) = delete;
    Array& operator=(const Array&) = delete;

    int getCapacity() const { return capacity; }
    int getCount() const { return count; }
    T* getItems() { return items; }
    const T* getItems() const { return items; }

    T& operator[](int index) { return items[index]; }
    const T& operator[](int index) const { return items[index]; }

    // Appends a copy of item and returns its index.
    int add(const T& item)
    {
        if (count == capacity) grow();
        std::memcpy(static_cast<void*>(items + count), &item, sizeof(T));
        return count++;
    }

    // Removes the record at index; later records shift down, order kept.
    void removeAt(int index)
    {
        if (index < 0 || index >= count) return;
        count--;
        std::memmove(static_cast<void*>(items + index), items + index + 1,
                     size_t(count - index) * sizeof(T));
    }

    // Forgets every record but keeps the storage.
    void clear() { count = 0; }

    // Frees the storage.
    void reset()
    {
        std::free(items);
        items = nullptr;
        capacity = count = 0;
    }

private:
    void grow()
    {
        int newCapacity = capacity == 0 ? 32 : capacity * 2;
        void* block = std::realloc(items, size_t(newCapacity) * sizeof(T));
        if (!block) throw std::bad_alloc();
        items = static_cast<T*>(block);
        capacity = newCapacity;
    }

    int capacity = 0;
    int count = 0;
    T* items = nullptr;
};
