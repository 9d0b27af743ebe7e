/*
 * Checks that a singleton lookup gives the instance or fails an assertion naming the missing type,
 * and that the assertion handler can be replaced and restored. Two small types differ in whether
 * Instance returns an object or null. Record writes to a global string and returns instead of
 * throwing, so the second test has to put the default handler back before it expects an exception.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "game/RequireInstance.h"

namespace {

struct Present {
    static Present* Instance() {
        static Present one;
        return &one;
    }
    int value = 42;
};

struct Missing {
    static Missing* Instance() { return nullptr; }
};

std::string recorded;
void Record(const char* expression, const std::string& message, const char*, int) {
    recorded = std::string(expression) + " | " + message;
}

TEST(RequireInstance, GivesTheInstanceOrNamesTheMissingType) {
    EXPECT_EQ(RequireInstance<Present>().value, 42);

    engine::LogCapture log;
    try {
        RequireInstance<Missing>();
        // Reached only when the lookup returns instead of throwing.
        ADD_FAILURE() << "a missing instance must not pass";
    } catch (const engine::AssertionFailure& e) {
        // The message carries the qualified type name, so moving Missing out of the anonymous
        // namespace changes the expected text.
        EXPECT_NE(std::string(e.what()).find("no (anonymous namespace)::Missing in the loaded scenes"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(log.Matching("Assertion failed: no (anonymous namespace)::Missing").empty());
}

TEST(EngineAssert, AReplacedHandlerSeesTheFailureAndTheDefaultComesBack) {
    engine::Assert::SetHandler(&Record);
    ENGINE_ASSERT(1 + 1 == 3, "arithmetic holds");
    EXPECT_EQ(recorded, "1 + 1 == 3 | arithmetic holds");
    // A condition that holds must not call the handler, so the earlier text stays in place.
    ENGINE_ASSERT(true, "never seen");
    EXPECT_EQ(recorded, "1 + 1 == 3 | arithmetic holds");
    engine::Assert::ResetHandler();
    engine::LogCapture log;
    EXPECT_THROW(ENGINE_ASSERT(false, "now it throws"), engine::AssertionFailure);
}

}  // namespace
