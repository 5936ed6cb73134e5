#pragma once

#include <cstddef>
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
};

}  // namespace db
