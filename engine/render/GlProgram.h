// GlProgram: one compiled and linked GLSL program with its uniform locations looked up by name.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/render/GlFunctions.h"

namespace engine
{

// Needs a current OpenGL 3.3 core context for its whole life.
class GlProgram
{
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with the compiler's or linker's message in `error`.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string& error);
    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name);  // -1 when the program has no such active uniform

private:
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine
