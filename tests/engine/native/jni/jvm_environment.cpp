#include "tests/engine/native/jni/jvm_environment.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

#if defined(FW_SANITIZE)
// HotSpot uses SIGSEGV itself (implicit null checks, safepoint polls) and installs its own handler,
// which AddressSanitizer must leave alone. The VM keeps memory from its own allocator (os::malloc,
// os::strdup) until the process ends; only those stacks are suppressed, so a leak in our code, even one
// called from a Java thread, is still reported.
extern "C" const char* __asan_default_options() {
    return "handle_segv=0:allow_user_segv_handler=1";
}
extern "C" const char* __lsan_default_suppressions() {
    return "leak:os::malloc\nleak:os::strdup\n";
}
#endif

namespace fwtest {
namespace {

JavaVM* gVm = nullptr;
JNIEnv* gEnv = nullptr;

std::mutex& OutputMutex() {
    static std::mutex mutex;
    return mutex;
}

std::string& Output() {
    static std::string output;
    return output;
}

// The VM prints everything (warnings of -Xcheck:jni included) through this hook instead of stdout.
jint JNICALL CaptureVmOutput(FILE*, const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) {
        return 0;
    }
    std::vector<char> text(static_cast<std::size_t>(length) + 1);
    std::vsnprintf(text.data(), text.size(), format, args);
    std::lock_guard lock(OutputMutex());
    Output().append(text.data(), static_cast<std::size_t>(length));
    return length;
}

class JvmEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Appended rather than concatenated: g++ 12 reports a false array-bounds error for the
        // temporary of operator+ here.
        std::string classPath = "-Djava.class.path=";
        classPath += FW_STANDIN_CLASS_PATH;
        JavaVMOption options[] = {
            {const_cast<char*>("-Xcheck:jni"), nullptr},
            {classPath.data(), nullptr},
            {const_cast<char*>("-Xrs"), nullptr},  // leave SIGINT, SIGTERM and SIGQUIT to the test runner
            {const_cast<char*>("-Xmx64m"), nullptr},
            {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
            {const_cast<char*>("-XX:-UsePerfData"), nullptr},
            {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(&CaptureVmOutput)},
        };
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_6;
        args.nOptions = static_cast<jint>(std::size(options));
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        const jint created = JNI_CreateJavaVM(&gVm, reinterpret_cast<void**>(&gEnv), &args);
        ASSERT_EQ(created, JNI_OK) << TakeJvmOutput();
    }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new JvmEnvironment);

}  // namespace

JavaVM* Jvm() {
    return gVm;
}
JNIEnv* MainEnv() {
    return gEnv;
}

std::string TakeJvmOutput() {
    std::lock_guard lock(OutputMutex());
    std::string output;
    output.swap(Output());
    return output;
}

}  // namespace fwtest
