#include "engine/fx/SurfacePatterns.h"

#include <gtest/gtest.h>

#include "engine/core/Assert.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/fx/MeshRenderer.h"

namespace {

using engine::SurfacePatterns;

// Patterns are numbered from 1 in the order they come, a name registered again keeps its number,
// and each context has its own: one game's patterns never reach a renderer built for another.
TEST(SurfacePatterns, NumberedByContextInTheOrderRegistered) {
    EXPECT_EQ(engine::MeshRenderer().material->pattern, SurfacePatterns::kNone);
    const int sand = SurfacePatterns::Register("sand", "base.rgb *= 0.9;");
    const int ice = SurfacePatterns::Register("ice", "base.rgb += 0.1;");
    EXPECT_EQ(sand, 1);
    EXPECT_EQ(ice, 2);
    EXPECT_EQ(SurfacePatterns::Register("sand", "base.rgb *= 0.9;"), sand);
    ASSERT_EQ(SurfacePatterns::All().size(), 2u);
    EXPECT_EQ(SurfacePatterns::All()[ice - 1].code, "base.rgb += 0.1;");
    {
        engine::Context other;
        engine::Context::Use use(other);
        EXPECT_TRUE(SurfacePatterns::All().empty());
        EXPECT_EQ(SurfacePatterns::Register("ice", "base.rgb += 0.1;"), 1);
    }
    EXPECT_EQ(SurfacePatterns::All().size(), 2u);
}

// Two pieces of code under one name would draw one of them silently wrong.
TEST(SurfacePatterns, OneNameTakesOneCode) {
    SurfacePatterns::Register("sand", "base.rgb *= 0.9;");
    engine::LogCapture log;
    EXPECT_THROW(SurfacePatterns::Register("sand", "base.rgb *= 0.5;"), engine::AssertionFailure);
    EXPECT_EQ(log.Matching("Assertion failed: surface pattern sand registered with other code").size(), 1u);
}

}  // namespace
