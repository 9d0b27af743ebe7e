/*
 * On a failed assertion an installed handler replaces both the logging and the throw; if it
 * returns, execution carries on after the check.
 */
#include "engine/core/Assert.h"

#include "engine/core/Log.h"

namespace engine {

void Assert::Fail(const char* expression, const std::string& message, const char* file, int line) {
    if (handler_) return handler_(expression, message, file, line);
    const std::string text =
        "Assertion failed: " + message + " (" + expression + ", " + file + ":" + std::to_string(line) + ")";
    Log::Error(text);
    throw AssertionFailure(text);
}

}  // namespace engine
