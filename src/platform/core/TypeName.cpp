#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/core/ContentFault.h"

namespace kb {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                        &std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  // Drop namespaces and template arguments' noise down to the class's own name.
  if (name.find('<') == std::string::npos) {
    if (auto pos = name.rfind("::"); pos != std::string::npos) name = name.substr(pos + 2);
  }
  return name;
}

}  // namespace kb
