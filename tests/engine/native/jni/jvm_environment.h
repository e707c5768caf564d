#pragma once
// The one Java VM of the JNI test program (a process can create only one), started before the first
// test with -Xcheck:jni and the Java stand-in of the activity on its class path.

#include <jni.h>

#include <string>

namespace fwtest {

// The running VM; valid from the first test's set-up to the end of the program.
JavaVM* Jvm();
// The main thread's environment (the VM was created on it).
JNIEnv* MainEnv();

// Everything the VM printed (its warnings included) since the last call, and forgets it.
std::string TakeJvmOutput();

}  // namespace fwtest
