#pragma once
// A linked GL shader program. Shader bodies are written in the subset shared by GLSL
// 3.30 core and GLSL ES 3.00 (explicit attribute locations, one output, no
// desktop-only built-ins); only the version header differs between the two.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kb {

class GlProgram {
 public:
  // Null with the compiler's log when a stage fails to compile or link.
  static std::unique_ptr<GlProgram> Build(std::string_view name, std::string_view vertexBody,
                                          std::string_view fragmentBody);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const;
  // -1 for uniforms the compiler dropped; setting those is a no-op in GL.
  int Uniform(const char* name) const;
  unsigned id() const { return id_; }

 private:
  explicit GlProgram(unsigned id) : id_(id) {}
  unsigned id_ = 0;
  mutable std::unordered_map<std::string, int> uniforms_;
};

}  // namespace kb
