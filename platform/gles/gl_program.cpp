/*
 * Compiles a vertex and a fragment shader, links them into a program with fixed attribute slots,
 * and owns the result until destruction. build() returns null on failure, after one log line that
 * carries the given name and, for compile and link errors, the driver's message. A GL context must
 * be current for all of it, including the destructor.
 */
#include "platform/gles/gl_program.h"

#include <string>
#include <vector>

#include "engine/base/log.h"

namespace engine {
namespace {

// The reported length counts the terminating zero, so 1 means an empty message just as 0 does.
// Trailing line ends are cut before the inner ones become spaces: "a\nb\n" turns into "a b", with
// no space at the end.
std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    if (length <= 1) return "no message";
    std::vector<char> text(static_cast<std::size_t>(length));
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    std::string s(text.data());
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    for (char& c : s) {
        if (c == '\n') c = ' ';  // one log line per failure
    }
    return s;
}

// Returns 0 on failure, with nothing left to delete; otherwise the caller owns the shader.
GLuint compile(std::string_view name, GLenum type, std::string_view source) {
    GLuint shader = glCreateShader(type);
    if (shader == 0) {
        log(LogPriority::Error, "gles", std::string(name) + ": cannot create a shader object");
        return 0;
    }
    const char* text = source.data();
    // A string_view need not end in a zero, so the length is passed explicitly.
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The message is read before the shader is deleted, as it goes with it.
        log(LogPriority::Error, "gles",
            std::string(name) + (type == GL_VERTEX_SHADER ? ": vertex" : ": fragment") +
                " shader does not compile: " + infoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::build(std::string_view name, std::string_view vertexSource,
                                            std::string_view fragmentSource) {
    const GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    if (vs == 0) return nullptr;
    const GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (fs == 0) {
        glDeleteShader(vs);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    if (program == 0) {
        glDeleteShader(vs);
        glDeleteShader(fs);
        log(LogPriority::Error, "gles", std::string(name) + ": cannot create a program object");
        return nullptr;
    }
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Slots take effect at link time, so they are bound before glLinkProgram(). Fixed slots let
    // the same vertex layout serve every program built here.
    glBindAttribLocation(program, kAttribPosition, "a_position");
    glBindAttribLocation(program, kAttribTexCoord, "a_texCoord");
    glBindAttribLocation(program, kAttribColor, "a_color");
    glLinkProgram(program);
    // The program keeps the compiled stages; the shader objects can go now.
    glDetachShader(program, vs);
    glDetachShader(program, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        log(LogPriority::Error, "gles",
            std::string(name) + ": program does not link: " + infoLog(program, true));
        glDeleteProgram(program);
        return nullptr;
    }
    // The new object takes over the program name and deletes it in its destructor.
    return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram() {
    if (program_ != 0) glDeleteProgram(program_);
}

// Gives -1 for a name that is not an active uniform, including one the GLSL compiler dropped as
// unused; glUniform calls silently ignore that location.
GLint GlProgram::uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace engine
