#pragma once

#include <string>
#include <string_view>

namespace velkor::platform {

// One compiled and linked GL program. Sources are written without a #version line
// so they compile both as GLSL 3.30 core and as GLSL ES 3.00; the desktop header is
// put in front here. Requires a current GL context.
class ShaderProgram {
 public:
  // Throws RenderError naming the shader and the driver's message on failure.
  ShaderProgram(std::string name, std::string_view vertexSource, std::string_view fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const;
  // The location of a uniform; −1 when the program has none of that name.
  int Uniform(const char* name) const;

 private:
  unsigned Compile(unsigned stage, std::string_view source, const char* stageName) const;

  std::string name_;
  unsigned program_ = 0;
};

}  // namespace velkor::platform
