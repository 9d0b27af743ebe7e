/*
 * Hands a failed assertion to the installed handler, or logs it and throws.
 */
#include "engine/core/Assert.h"

#include "engine/core/Context.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

struct State {
    Assert::Handler handler = nullptr;
};

}  // namespace

void Assert::SetHandler(Handler handler) {
    Current<State>().handler = handler;
}

void Assert::Fail(const char* expression, const std::string& message, const char* file, int line) {
    // An assertion can fail with no engine context, and then the default applies. If a handler
    // returns, the code after the assertion carries on.
    if (Context* context = Context::CurrentOrNull())
        if (Handler handler = context->Get<State>().handler) return handler(expression, message, file, line);
    const std::string text =
        "Assertion failed: " + message + " (" + expression + ", " + file + ":" + std::to_string(line) + ")";
    Log::Error(text);
    throw AssertionFailure(text);
}

}  // namespace engine
