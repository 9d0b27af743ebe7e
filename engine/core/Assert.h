#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A broken promise between two parts of the code (never bad data or bad
// input, which are reported as such).
class AssertionFailure : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// What happens on a failed ENGINE_ASSERT: by default an error line and an
// AssertionFailure; tests may install a handler that records and returns.
class Assert {
  public:
    using Handler = void (*)(const char* expression, const std::string& message, const char* file, int line);
    static void SetHandler(Handler handler);
    static void ResetHandler() { SetHandler(nullptr); }
    static void Fail(const char* expression, const std::string& message, const char* file, int line);
};

}  // namespace engine

#define ENGINE_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0) : ::engine::Assert::Fail(#condition, (message), __FILE__, __LINE__))
