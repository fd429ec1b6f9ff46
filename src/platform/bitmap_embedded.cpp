// Without a resource compiler the bitmaps are embedded as whole .bmp files.
#include "platform/bitmap.h"
#include "platform/resources.h"

bool decodeBitmap(int id, BitmapPixels& out) {
    ResourceBytes bytes = findResource(ResourceType::Bitmap, id);
    return decodeBmpBytes(bytes.data, bytes.size, out);
}
