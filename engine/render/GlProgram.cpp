/*
 * Turns a vertex and a fragment source into one linked program, then answers uniform lookups from
 * a map filled on demand. Failures at either stage come back as text in the caller's string, with
 * the GL objects made so far deleted. Build has to succeed before Uniform is called, since
 * locations come from the linked program and are then kept.
 */
#include "engine/render/GlProgram.h"

#include <vector>

namespace engine
{

namespace
{
// Returns a shader the caller must delete, or 0 with `error` set.
GLuint Compile(GLenum stage, const char* source, std::string& error)
{
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so a reported length of 0 still reads as an empty, terminated
    // string.
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
}
}  // namespace

GlProgram::~GlProgram()
{
    if (program_ != 0)
        glDeleteProgram(program_);
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string& error)
{
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vs == 0)
        return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fs == 0)
    {
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // A deleted shader lives on while attached: detached, the driver frees its compiled stages now
    // instead of keeping them beside the linked program for its whole life.
    glDetachShader(program_, vs);
    glDetachShader(program_, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    // Detaching does not undo a link, so the status and log are still there to read.
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE)
        return true;
    GLint length = 0;
    glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
    glGetProgramInfoLog(program_, length, nullptr, log.data());
    error = std::string("link: ") + log.data();
    glDeleteProgram(program_);
    // Back to 0 so the destructor does not delete the same name again.
    program_ = 0;
    return false;
}

GLint GlProgram::Uniform(const char* name)
{
    auto it = uniforms_.find(name);
    if (it != uniforms_.end())
        return it->second;
    // A -1 is stored too: a name the program lacks costs one driver query, not one per call.
    const GLint location = glGetUniformLocation(program_, name);
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace engine
