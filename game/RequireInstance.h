#pragma once

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Assert.h"

// The one instance of T that the calling code cannot do without. Its absence
// is a programmer error that names the type, instead of a null dereference.
template <class T>
T& RequireInstance() {
    T* instance = T::Instance();
    if (!instance) {
        int status = 0;
        std::unique_ptr<char, decltype(&std::free)> name(
            abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), &std::free);
        const std::string message =
            std::string("no ") + (status == 0 ? name.get() : typeid(T).name()) + " in the loaded scenes";
        ENGINE_ASSERT(instance != nullptr, message);
        throw engine::AssertionFailure(message);  // a test's handler returned: there is still nothing to give
    }
    return *instance;
}
