// Resources built into the executable: the shaders, the quad mesh text and
// the bitmaps. On Windows they live in the .rc; elsewhere in a generated table.
#pragma once

#include <cstddef>
#include <string_view>

enum class ResourceType { TextFile, Bitmap };

// The exact bytes of a resource, without any added terminator. A resource
// that does not exist reads as empty (data null, size 0).
struct ResourceBytes {
    const unsigned char* data = nullptr;
    std::size_t size = 0;

    std::string_view text() const {
        return data ? std::string_view(reinterpret_cast<const char*>(data), size)
                    : std::string_view();
    }
};

ResourceBytes findResource(ResourceType type, int id);
