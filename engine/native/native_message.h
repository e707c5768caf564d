#pragma once
// A message from the native side: a method name addressed to a named scene object, with one payload.
//
// Plain values and pure functions: any thread.

#include <string>

namespace engine {

struct NativeMessage {
    std::string target;   // the name of the scene object the message addresses
    std::string method;   // the operation it names
    std::string payload;  // free text or JSON, as the operation defines; may be empty
};

}  // namespace engine
