#pragma once

#include <cstddef>
#include <cstring>
#include <memory>

namespace db {

// Bytes written one value after another, for rows kept in a compact form of their own: room is made at the
// end, doubling as it fills (no zeroing of what is about to be written).
struct RowBytes {
    std::unique_ptr<char[]> data;
    size_t size = 0;
    size_t capacity = 0;
    char* room(size_t n) {
        if (size + n > capacity)
            grow(size + n);
        char* at = data.get() + size;
        size += n;
        return at;
    }
    void grow(size_t atLeast);
    // Room for `n` bytes to start with, where a few rows are expected (grow() makes room by the 64 KB).
    void reserve(size_t n) {
        if (n <= capacity)
            return;
        auto bigger = std::make_unique_for_overwrite<char[]>(n);
        if (size > 0)
            std::memcpy(bigger.get(), data.get(), size);
        data = std::move(bigger);
        capacity = n;
    }
};

}  // namespace db
