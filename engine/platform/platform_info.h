#pragma once
// Which platform the program was built for, and the app's identity.
//
// Constants and pure functions: any thread.

#include <string_view>

namespace engine {

enum class RuntimePlatform { Desktop, Android, IPhone };

constexpr RuntimePlatform CurrentPlatform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#elif defined(__APPLE__) && defined(__ENVIRONMENT_IPHONE_OS_VERSION_MIN_REQUIRED__)
    return RuntimePlatform::IPhone;
#else
    return RuntimePlatform::Desktop;
#endif
}

constexpr bool IsAndroid() {
    return CurrentPlatform() == RuntimePlatform::Android;
}
constexpr bool IsIOS() {
    return CurrentPlatform() == RuntimePlatform::IPhone;
}
constexpr bool IsDesktop() {
    return CurrentPlatform() == RuntimePlatform::Desktop;
}

// The application's package identifier, as the stores and the e-mail feedback name it.
inline constexpr std::string_view kAppIdentifier = "com.nightsky.fireworks";
// The application's version: three numeric parts, the same as the CMake project version.
inline constexpr std::string_view kAppVersion = "1.0.0";

}  // namespace engine
