/*
 * Compiles a vertex and a fragment body behind one shared version line, links them into a program
 * and keeps the uniform locations it has looked up. Build is the only way to make a GlProgram, and
 * a failed compile or link is logged and gives null, so an object that exists holds a linked
 * program. Building, using and destroying one call GL and need its context current.
 */
#include "platform/render/GlProgram.h"

#include <epoxy/gl.h>

#include <string>

#include "platform/core/Log.h"

namespace kb {
namespace {

constexpr std::string_view kHeader = "#version 330 core\n";

// Gives 0 on failure, which GL never uses as a shader's name; the log is cut to the buffer's size.
GLuint Compile(std::string_view name, GLenum stage, std::string_view body) {
  const std::string source = std::string(kHeader) + std::string(body);
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  char log[2048] = {};
  glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
  Log::Error("Shader '{}' ({}) did not compile: {}", name,
             stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Build(std::string_view name, std::string_view vertexBody,
                                            std::string_view fragmentBody) {
  // Both stages are compiled before either is checked, so one run logs the errors of both.
  const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexBody);
  const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentBody);
  if (vs == 0 || fs == 0) {
    if (vs != 0) glDeleteShader(vs);
    if (fs != 0) glDeleteShader(fs);
    return nullptr;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Still attached, the shaders are only marked here and go when the program is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[2048] = {};
    glGetProgramInfoLog(program, sizeof(log), nullptr, log);
    Log::Error("Shader '{}' did not link: {}", name, log);
    glDeleteProgram(program);
    return nullptr;
  }
  return std::unique_ptr<GlProgram>(new GlProgram(program));
}

GlProgram::~GlProgram() { glDeleteProgram(id_); }

void GlProgram::Use() const { glUseProgram(id_); }

int GlProgram::Uniform(const char* name) const {
  auto it = uniforms_.find(name);
  if (it != uniforms_.end()) return it->second;
  const int location = glGetUniformLocation(id_, name);
  // A -1 is kept too, so a missing name is asked of GL only once.
  uniforms_.emplace(name, location);
  return location;
}

}  // namespace kb
