/*
 * Answers each call with the same failure, whatever the method, result kind or arguments.
 */
#include "engine/native/null_native_channel.h"

namespace engine {

NativeResult<NativeValue> NullNativeChannel::Invoke(std::string_view, NativeType,
                                                    std::span<const NativeArg>) {
    return NativeResult<NativeValue>::Failure(kError);
}

}  // namespace engine
