#include "render/gl_functions.h"
#include "support/gl_context.h"

#include <gtest/gtest.h>

namespace {

// Every entry point in the table must resolve on the context the program
// gets, or a call through it would jump to null.
TEST(GlFunctionTable, EveryEntryPointResolvesOnTheRealContext) {
    GlTestContext context;
    ASSERT_TRUE(context.ready());
#define PYRELUME_EXPECT_RESOLVED(ret, member, name, params)                                        \
    EXPECT_NE(reinterpret_cast<void*>(gl.member), nullptr) << name;
    PYRELUME_GL_FUNCTIONS(PYRELUME_EXPECT_RESOLVED)
#undef PYRELUME_EXPECT_RESOLVED
}

} // namespace
