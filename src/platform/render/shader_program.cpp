/*
 * Builds a GL program entirely in the constructor: each stage is compiled on its own, then both
 * are attached and linked. The status is checked after each compile and after the link, and on
 * failure the driver's log is flattened to one line for the exception. An object that finished
 * construction therefore holds a linked program, which its destructor deletes.
 */
#include "platform/render/shader_program.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include <string>

#include "platform/render/render_error.h"

namespace velkor::platform {
namespace {

constexpr std::string_view kDesktopHeader = "#version 330 core\n";

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // The reported length counts the terminating null, so a 5-character log gives 6. With no log one
  // byte is still allocated, and the trimming below leaves an empty string.
  std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, log.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, log.data());
  }
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  for (char& c : log) {
    if (c == '\n') c = ' ';
  }
  return log;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string name, std::string_view vertexSource,
                             std::string_view fragmentSource)
    : name_(std::move(name)) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, "vertex");
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, "fragment");
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glLinkProgram(program_);
  // While attached, the shaders are only marked for deletion; they go when the program does.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint linked = GL_FALSE;
  glGetProgramiv(program_, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    const std::string log = InfoLog(program_, true);
    // The destructor does not run when a constructor throws, so the program is deleted here.
    glDeleteProgram(program_);
    throw RenderError(fmt::format("shader \"{}\" failed to link: {}", name_, log));
  }
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

unsigned ShaderProgram::Compile(unsigned stage, std::string_view source,
                                const char* stageName) const {
  const GLuint shader = glCreateShader(stage);
  const char* parts[] = {kDesktopHeader.data(), source.data()};
  // A string_view need not end in a null, so GL is given explicit lengths.
  const GLint lengths[] = {static_cast<GLint>(kDesktopHeader.size()),
                           static_cast<GLint>(source.size())};
  glShaderSource(shader, 2, parts, lengths);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled != GL_TRUE) {
    const std::string log = InfoLog(shader, false);
    glDeleteShader(shader);
    throw RenderError(fmt::format("{} shader \"{}\" failed to compile: {}", stageName, name_, log));
  }
  return shader;
}

void ShaderProgram::Use() const { glUseProgram(program_); }

int ShaderProgram::Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

}  // namespace velkor::platform
