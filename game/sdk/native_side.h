#pragma once
// The native side the bridge talks to, chosen once by the program's entry point before the game
// starts:
//   - Android: the JNI channel to the activity (engine::JniNativeChannel), opened where the app's
//     classes are visible (JNI_OnLoad);
//   - desktop: the simulated native side (game/sdk/desktop), unless the game runs with --no-native;
//   - tests: an engine::RecordingNativeChannel.
// While one is installed, SDKManager::Instance() creates the Android bridge (SDK_Android) over it;
// without one it creates the base bridge, which has no native side at all (on Android the Android
// bridge is created anyway and reports "no sdk" when it initialises).
//
// Contracts: thread-safe. Installing another side (or null) affects only bridges that have not yet
// taken one: a bridge takes the installed side when it first initialises and keeps it.

#include <memory>

#include "engine/native/native_channel.h"

class NativeSide {
public:
    static void Install(std::shared_ptr<engine::NativeChannel> channel);
    static std::shared_ptr<engine::NativeChannel> Installed();
};
