// The GL buffers that mirror the particle pool's arrays.
#pragma once

class AttributeBuffer;

// Nine vertex attributes, then the indices.
inline constexpr int kAttributeBufferCount = 10;
extern AttributeBuffer* attributeBuffers[kAttributeBufferCount];

// Makes the ten buffers (nine attributes and the indices).
void createBuffers();
// Sends the pool's arrays whole and points each attribute at its buffer.
void uploadBuffers();
// Deletes each buffer that exists.
void deleteBuffers();
