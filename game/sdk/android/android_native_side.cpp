/*
 * Opens the JNI channel and, only on success, hands it to NativeSide under shared ownership; a
 * failed opening leaves an earlier installed channel in place.
 */
#include "game/sdk/android/android_native_side.h"

#include <memory>

#include "framework/log/debuger.h"
#include "game/sdk/native_side.h"

bool InstallAndroidNativeSide(JavaVM* vm, const engine::JniChannelConfig& config) {
    auto opened = engine::JniNativeChannel::Open(vm, config);
    if (!opened.Ok()) {
        Debuger::LogError("no native side: ", opened.Error());
        return false;
    }
    NativeSide::Install(std::shared_ptr<engine::NativeChannel>(std::move(opened).Value()));
    return true;
}
