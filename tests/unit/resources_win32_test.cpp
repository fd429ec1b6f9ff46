// The Windows build reads what the X11 build reads: every file of the
// resource list, once compiled into the .rc, comes back through the Win32
// resource calls as the same bytes, and every bitmap through GDI as the
// same pixels that the .bmp decoder finds in the file.
#include "platform/bitmap.h"
#include "platform/resources.h"
#include "resource_ids.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct ResourceFile {
    std::string type; // as written in the .rc
    int id;
    std::string file;
};

const std::vector<ResourceFile> kResourceFiles = {
#include "resource_files.inc"
};

// Wine puts the Unix root on drive Z:.
std::vector<unsigned char> readSourceFile(const std::string& name) {
    std::ifstream in("Z:" PYRELUME_RESOURCE_DIR "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class EveryResource : public ::testing::TestWithParam<ResourceFile> {};

TEST_P(EveryResource, ReadsAsTheFileDoes) {
    const ResourceFile& r = GetParam();
    std::vector<unsigned char> file = readSourceFile(r.file);
    ASSERT_FALSE(file.empty()) << "cannot read " << r.file;
    if (r.type == "TEXTFILE") {
        ResourceBytes bytes = findResource(ResourceType::TextFile, r.id);
        ASSERT_NE(bytes.data, nullptr);
        EXPECT_EQ(std::vector<unsigned char>(bytes.data, bytes.data + bytes.size), file);
        return;
    }
    BitmapPixels fromFile, fromResource;
    ASSERT_TRUE(decodeBmpBytes(file.data(), file.size(), fromFile));
    ASSERT_TRUE(decodeBitmap(r.id, fromResource));
    EXPECT_EQ(fromResource.width, fromFile.width);
    EXPECT_EQ(fromResource.height, fromFile.height);
    EXPECT_EQ(fromResource.rgb, fromFile.rgb);
}

INSTANTIATE_TEST_SUITE_P(ResourceList, EveryResource, ::testing::ValuesIn(kResourceFiles),
                         [](const auto& info) { return "Id" + std::to_string(info.param.id); });

TEST(Win32Resources, AnUnknownIdOrTypeIsEmpty) {
    EXPECT_EQ(findResource(ResourceType::TextFile, 9999).data, nullptr);
    // A bitmap's id asked for as text is not found either.
    EXPECT_EQ(findResource(ResourceType::TextFile, RES_SPARK_1).size, 0u);
}

} // namespace
