#pragma once
// The channel where there is no native side (the desktop's --no-native runs, tests that need none).
//
// Any thread, like every NativeChannel (native_channel.h).

#include "engine/native/native_channel.h"

namespace engine {

// Every call fails quietly with the error "no native side" and the type's default value (nothing is
// logged: this is the expected state, not a fault). Nothing ever arrives in its inbox except what the
// program posts itself.
class NullNativeChannel final : public NativeChannel {
public:
    static constexpr const char* kError = "no native side";

protected:
    NativeResult<NativeValue> Invoke(std::string_view method, NativeType result,
                                     std::span<const NativeArg> args) override;
};

}  // namespace engine
