/*
 * Scans the generated table up to its id -1 end marker; a resource not found reads as empty.
 */
#include "platform/embedded_resources.h"
#include "platform/resources.h"

ResourceBytes findResource(ResourceType type, int id) {
    for (const EmbeddedResource* r = kEmbeddedResources; r->id != -1; ++r) {
        if (r->type == type && r->id == id) {
            return {r->bytes, r->size};
        }
    }
    return {};
}
