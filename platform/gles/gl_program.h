#pragma once
// GlProgram: a linked vertex and fragment shader pair with the attribute layout of our quads.

#include <GLES2/gl2.h>

#include <memory>
#include <string_view>

namespace engine {

/// Attribute slots shared by every program, bound before linking so that one vertex layout
/// serves them all.
enum GlAttribute : GLuint { kAttribPosition = 0, kAttribTexCoord = 1, kAttribColor = 2 };

/// Owns a GL program object; needs the context it was built in to be current when destroyed.
class GlProgram {
public:
    /// Compiles and links; nothing (and one log line with the compiler's message) on failure.
    static std::unique_ptr<GlProgram> build(std::string_view name, std::string_view vertexSource,
                                            std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    [[nodiscard]] GLuint id() const { return program_; }
    /// Location of a uniform, -1 when the program has none of that name.
    [[nodiscard]] GLint uniform(const char* name) const;

private:
    explicit GlProgram(GLuint program) : program_(program) {}
    GLuint program_ = 0;
};

}  // namespace engine
