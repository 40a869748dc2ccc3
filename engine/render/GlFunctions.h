// GlFunctions: the OpenGL 3.3 core functions the renderer calls, resolved from the context a window makes,
// so a process that never draws maps no GL library. Code calls them by their usual names: each name
// stands for a pointer that LoadGlFunctions fills.
#pragma once

#define GL_GLEXT_PROTOTYPES 1  // declared for their types only; nothing links to them
#include <GL/glcorearb.h>

#include <string>

// Every function called; a call to one that is not listed fails to link, naming it.
#define HS_GL_FUNCTIONS(X)        \
    X(glActiveTexture)            \
    X(glAttachShader)             \
    X(glBindBuffer)               \
    X(glBindFramebuffer)          \
    X(glBindRenderbuffer)         \
    X(glBindTexture)              \
    X(glBindVertexArray)          \
    X(glBlendFuncSeparate)        \
    X(glBlitFramebuffer)          \
    X(glBufferData)               \
    X(glBufferSubData)            \
    X(glCheckFramebufferStatus)   \
    X(glClear)                    \
    X(glClearColor)               \
    X(glClientWaitSync)           \
    X(glColorMask)                \
    X(glCompileShader)            \
    X(glCreateProgram)            \
    X(glCreateShader)             \
    X(glCullFace)                 \
    X(glDeleteBuffers)            \
    X(glDeleteFramebuffers)       \
    X(glDeleteProgram)            \
    X(glDeleteRenderbuffers)      \
    X(glDeleteShader)             \
    X(glDeleteSync)               \
    X(glDeleteTextures)           \
    X(glDeleteVertexArrays)       \
    X(glDepthFunc)                \
    X(glDepthMask)                \
    X(glDetachShader)             \
    X(glDisable)                  \
    X(glDisableVertexAttribArray) \
    X(glDrawArrays)               \
    X(glDrawElements)             \
    X(glDrawElementsBaseVertex)   \
    X(glDrawElementsInstanced)    \
    X(glEnable)                   \
    X(glEnableVertexAttribArray)  \
    X(glFenceSync)                \
    X(glFinish)                   \
    X(glFlush)                    \
    X(glFramebufferRenderbuffer)  \
    X(glFrontFace)                \
    X(glGenBuffers)               \
    X(glGenFramebuffers)          \
    X(glGenRenderbuffers)         \
    X(glGenTextures)              \
    X(glGenVertexArrays)          \
    X(glGetBufferSubData)         \
    X(glGetProgramInfoLog)        \
    X(glGetProgramiv)             \
    X(glGetShaderInfoLog)         \
    X(glGetShaderiv)              \
    X(glGetString)                \
    X(glGetUniformLocation)       \
    X(glLinkProgram)              \
    X(glMapBufferRange)           \
    X(glPixelStorei)              \
    X(glReadBuffer)               \
    X(glReadPixels)               \
    X(glRenderbufferStorage)      \
    X(glScissor)                  \
    X(glShaderSource)             \
    X(glTexImage2D)               \
    X(glTexParameteri)            \
    X(glTexParameteriv)           \
    X(glTexSubImage2D)            \
    X(glUniform1i)                \
    X(glUniform2f)                \
    X(glUniform3f)                \
    X(glUniform3fv)               \
    X(glUniform4f)                \
    X(glUniformMatrix4fv)         \
    X(glUnmapBuffer)              \
    X(glUseProgram)               \
    X(glVertexAttribDivisor)      \
    X(glVertexAttribPointer)      \
    X(glViewport)

// Types are taken here, before the names stand for pointers; elsewhere the list is used only through # and
// ##, which see the names as written.
#define HS_GL_POINTER(name)                     \
    using hs_##name##_type = decltype(&::name); \
    extern hs_##name##_type hs_##name;
HS_GL_FUNCTIONS(HS_GL_POINTER)
#undef HS_GL_POINTER

#define glActiveTexture hs_glActiveTexture
#define glAttachShader hs_glAttachShader
#define glBindBuffer hs_glBindBuffer
#define glBindFramebuffer hs_glBindFramebuffer
#define glBindRenderbuffer hs_glBindRenderbuffer
#define glBindTexture hs_glBindTexture
#define glBindVertexArray hs_glBindVertexArray
#define glBlendFuncSeparate hs_glBlendFuncSeparate
#define glBlitFramebuffer hs_glBlitFramebuffer
#define glBufferData hs_glBufferData
#define glBufferSubData hs_glBufferSubData
#define glCheckFramebufferStatus hs_glCheckFramebufferStatus
#define glClear hs_glClear
#define glClearColor hs_glClearColor
#define glClientWaitSync hs_glClientWaitSync
#define glColorMask hs_glColorMask
#define glCompileShader hs_glCompileShader
#define glCreateProgram hs_glCreateProgram
#define glCreateShader hs_glCreateShader
#define glCullFace hs_glCullFace
#define glDeleteBuffers hs_glDeleteBuffers
#define glDeleteFramebuffers hs_glDeleteFramebuffers
#define glDeleteProgram hs_glDeleteProgram
#define glDeleteRenderbuffers hs_glDeleteRenderbuffers
#define glDeleteShader hs_glDeleteShader
#define glDeleteSync hs_glDeleteSync
#define glDeleteTextures hs_glDeleteTextures
#define glDeleteVertexArrays hs_glDeleteVertexArrays
#define glDepthFunc hs_glDepthFunc
#define glDepthMask hs_glDepthMask
#define glDetachShader hs_glDetachShader
#define glDisable hs_glDisable
#define glDisableVertexAttribArray hs_glDisableVertexAttribArray
#define glDrawArrays hs_glDrawArrays
#define glDrawElements hs_glDrawElements
#define glDrawElementsBaseVertex hs_glDrawElementsBaseVertex
#define glDrawElementsInstanced hs_glDrawElementsInstanced
#define glEnable hs_glEnable
#define glEnableVertexAttribArray hs_glEnableVertexAttribArray
#define glFenceSync hs_glFenceSync
#define glFinish hs_glFinish
#define glFlush hs_glFlush
#define glFramebufferRenderbuffer hs_glFramebufferRenderbuffer
#define glFrontFace hs_glFrontFace
#define glGenBuffers hs_glGenBuffers
#define glGenFramebuffers hs_glGenFramebuffers
#define glGenRenderbuffers hs_glGenRenderbuffers
#define glGenTextures hs_glGenTextures
#define glGenVertexArrays hs_glGenVertexArrays
#define glGetBufferSubData hs_glGetBufferSubData
#define glGetProgramInfoLog hs_glGetProgramInfoLog
#define glGetProgramiv hs_glGetProgramiv
#define glGetShaderInfoLog hs_glGetShaderInfoLog
#define glGetShaderiv hs_glGetShaderiv
#define glGetString hs_glGetString
#define glGetUniformLocation hs_glGetUniformLocation
#define glLinkProgram hs_glLinkProgram
#define glMapBufferRange hs_glMapBufferRange
#define glPixelStorei hs_glPixelStorei
#define glReadBuffer hs_glReadBuffer
#define glReadPixels hs_glReadPixels
#define glRenderbufferStorage hs_glRenderbufferStorage
#define glScissor hs_glScissor
#define glShaderSource hs_glShaderSource
#define glTexImage2D hs_glTexImage2D
#define glTexParameteri hs_glTexParameteri
#define glTexParameteriv hs_glTexParameteriv
#define glTexSubImage2D hs_glTexSubImage2D
#define glUniform1i hs_glUniform1i
#define glUniform2f hs_glUniform2f
#define glUniform3f hs_glUniform3f
#define glUniform3fv hs_glUniform3fv
#define glUniform4f hs_glUniform4f
#define glUniformMatrix4fv hs_glUniformMatrix4fv
#define glUnmapBuffer hs_glUnmapBuffer
#define glUseProgram hs_glUseProgram
#define glVertexAttribDivisor hs_glVertexAttribDivisor
#define glVertexAttribPointer hs_glVertexAttribPointer
#define glViewport hs_glViewport

namespace engine
{

// The context's address of a function by name, or nullptr (the window library's lookup).
using GlLookup = void* (*)(const char* name);

// Resolves every function through `lookup` for the context current now; false, naming the first function
// the context lacks in `error`, and no pointer changes.
bool LoadGlFunctions(GlLookup lookup, std::string& error);

// The current context's version as major * 10 + minor (33 for 3.3); 0 when it gives none.
int GlVersion();

}  // namespace engine
