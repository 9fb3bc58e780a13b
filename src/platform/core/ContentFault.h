#pragma once
// A fault of the scene content or the data assets (a missing reference, a malformed
// asset). The engine catches it around every lifecycle call and sequence step, logs
// it with the component and call, and carries on with the next call.
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace kb {

class ContentFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "GamePlayManager" for kb::GamePlayManager: the readable name of a type, for messages.
std::string TypeName(const std::type_info& type);
template <class T>
std::string TypeName() {
  return TypeName(typeid(T));
}

}  // namespace kb
