#pragma once

namespace engine {

// Compiles and links a vertex and fragment shader pair; throws
// std::runtime_error with the driver's message when either fails.
unsigned CompileGlProgram(const char* vertexSource, const char* fragmentSource);

}  // namespace engine
