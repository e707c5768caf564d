#pragma once
// The Android game's native side: the JNI channel to the activity, installed as the NativeSide.
//
//   // JNI_OnLoad (where the app's classes are visible):
//   engine::JniChannelConfig config;
//   config.activityHolderClass = "<the app's player class>";   // holds the static "currentActivity"
//   InstallAndroidNativeSide(vm, config);
//
// Contracts: returns false (logged as "no native side: <reason>") when the activity or the message
// method cannot be found; nothing is installed then, and the bridge reports "no sdk" at init while the
// game runs on. A channel installed earlier is replaced. Call it before the game's bridge initialises.

#include <jni.h>

#include "engine/native/jni/jni_native_channel.h"

bool InstallAndroidNativeSide(JavaVM* vm, const engine::JniChannelConfig& config);
