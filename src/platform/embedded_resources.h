// The build's table of embedded resource files (generated from resources/).
#pragma once

#include "platform/resources.h"

#include <cstddef>

struct EmbeddedResource {
    ResourceType type;
    int id;
    const unsigned char* bytes;
    std::size_t size;
};

// Ends with an entry whose id is -1.
extern const EmbeddedResource kEmbeddedResources[];
