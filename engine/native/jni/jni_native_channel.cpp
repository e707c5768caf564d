/*
 * Calls methods on a Java activity through JNI and passes messages from Java into the open
 * channel's inbox. Open resolves the activity and message class, registers the native method and
 * publishes the inbox in a process-wide slot guarded by one mutex. Invoke gets an environment for
 * the calling thread, builds a JNI signature from the argument kinds, finds the method through a
 * cache, then converts arguments and result inside a local frame. SendMessageFromJava and the
 * destructor share the slot's mutex, so an inbox cannot be torn down in the middle of a post.
 * Exceptions raised by a call become failure texts through TakeException.
 */
#include "engine/native/jni/jni_native_channel.h"

#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/native/native_text.h"

namespace engine {
namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

void LogWarning(const std::string& line) {
    LogLine(LogSeverity::Warning, "NATIVE: " + line);
}

// The inbox of the open channel, which the registered native method posts into from Java's threads.
std::mutex& OpenInboxMutex() {
    // A function-local static is built on first use, and that initialization is itself
    // thread-safe.
    static std::mutex mutex;
    return mutex;
}

// Null while no channel is open. The pointer is not owned, and it is read and written only with
// OpenInboxMutex held.
NativeInbox*& OpenInbox() {
    static NativeInbox* inbox = nullptr;
    return inbox;
}

// Detaches, at thread exit, a thread the channel attached. Threads the JVM or Java started are never
// detached by us.
struct ThreadDetacher {
    // Stays null on threads that were already attached, so their exit detaches nothing; CurrentEnv
    // sets it after attaching a thread itself.
    JavaVM* vm = nullptr;
    ~ThreadDetacher() {
        if (vm != nullptr) {
            vm->DetachCurrentThread();
        }
    }
};
thread_local ThreadDetacher tDetacher;

// Holds every local reference made in its scope; they are freed together when it ends. If pushing the
// frame fails, an OutOfMemoryError is pending and Ok() is false.
class LocalFrame {
public:
    // The capacity is the number of local references the JVM must make room for.
    LocalFrame(JNIEnv* env, jint capacity) : mEnv(env), mOk(env->PushLocalFrame(capacity) == JNI_OK) {}
    ~LocalFrame() {
        // Popping after a failed push would release a frame that belongs to the caller.
        if (mOk) {
            mEnv->PopLocalFrame(nullptr);
        }
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    bool Ok() const { return mOk; }

private:
    JNIEnv* mEnv;
    bool mOk;
};

// A Java string as UTF-8, read as UTF-16 code units. Null reads as "". Leaves any exception pending.
std::string ReadString(JNIEnv* env, jstring text) {
    if (text == nullptr) {
        return {};
    }
    // Counts UTF-16 code units, not characters: an emoji outside the basic plane counts as 2.
    const jsize length = env->GetStringLength(text);
    if (length <= 0) {
        return {};  // no buffer to hand over: some checked JNI modes refuse a null one
    }
    std::vector<jchar> units(static_cast<std::size_t>(length));
    env->GetStringRegion(text, 0, length, units.data());
    // The next JNI call must not run with an exception pending, so callers check for one after
    // reading; the empty result alone does not tell a failure from an empty string.
    if (env->ExceptionCheck()) {
        return {};
    }
    return Utf16ToUtf8(std::u16string(units.begin(), units.end()));
}

// A new local Java string from UTF-8; null with an exception pending if the JVM is out of memory.
jstring NewString(JNIEnv* env, std::string_view text) {
    const std::u16string utf16 = Utf8ToUtf16(text);
    // jchar and char16_t are distinct types even where both are 16 bits wide, so the units are
    // copied rather than the pointer cast.
    const std::vector<jchar> units(utf16.begin(), utf16.end());
    static constexpr jchar kNoUnits[1] = {0};  // a valid pointer even for the empty string
    return env->NewString(units.empty() ? kNoUnits : units.data(), static_cast<jsize>(units.size()));
}

// The JNI descriptor of one kind, used for arguments and results alike.
const char* TypeSignature(NativeType type) {
    switch (type) {
        case NativeType::Void:
            return "V";
        case NativeType::String:
            return "Ljava/lang/String;";
        case NativeType::Bool:
            return "Z";
        case NativeType::Int:
            return "I";
        case NativeType::Long:
            return "J";
    }
    return "V";
}

// Joins the argument descriptors without separators, as JNI expects. A String and two Ints with a
// Void result give "(Ljava/lang/String;II)V".
std::string MethodSignature(NativeType result, std::span<const NativeArg> args) {
    std::string signature = "(";
    for (const NativeArg& arg : args) {
        signature += TypeSignature(arg.Type());
    }
    return signature + ")" + TypeSignature(result);
}

// Java method names are plain identifiers. Anything else cannot name a method and must not reach
// GetMethodID, which expects modified UTF-8.
bool IsJavaIdentifier(std::string_view name) {
    if (name.empty()) {
        return false;
    }
    for (char c : name) {
        // Only ASCII letters are let through, which is narrower than Java's own rule but keeps
        // plain and modified UTF-8 identical. "_a1" passes; "1a" fails on its first character
        // below, and "<init>" fails here.
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
        if (!letter && !(c >= '0' && c <= '9')) {
            return false;
        }
    }
    return !(name.front() >= '0' && name.front() <= '9');
}

// Runs on whichever Java thread called sendMessage. Each string is read only if the previous read
// left no exception, because JNI allows few calls while one is pending.
void JNICALL SendMessageFromJava(JNIEnv* env, jclass, jstring target, jstring method, jstring payload) {
    NativeMessage message;
    message.target = ReadString(env, target);
    if (!env->ExceptionCheck()) {
        message.method = ReadString(env, method);
    }
    if (!env->ExceptionCheck()) {
        message.payload = ReadString(env, payload);
    }
    if (env->ExceptionCheck()) {
        return;  // the Java caller sees the exception
    }
    // Held through Post: the channel's destructor takes the same mutex before its inbox goes away,
    // so the pointer stays valid until the message is queued.
    std::lock_guard lock(OpenInboxMutex());
    if (OpenInbox() == nullptr) {
        LogWarning("dropped message \"" + PrintableForLog(message.method, 64) + "\": no channel is open");
        return;
    }
    OpenInbox()->Post(std::move(message));
}

}  // namespace

NativeResult<std::unique_ptr<JniNativeChannel>> JniNativeChannel::Open(JavaVM* vm,
                                                                       const JniChannelConfig& config) {
    using Result = NativeResult<std::unique_ptr<JniNativeChannel>>;
    if (vm == nullptr) {
        return Result::Failure("no Java VM");
    }
    // The constructor is private, so std::make_unique could not call it. From here on, an early
    // return destroys the half-built channel, whose destructor skips the references still null.
    std::unique_ptr<JniNativeChannel> channel(new JniNativeChannel(vm));
    JNIEnv* env = channel->CurrentEnv();
    if (env == nullptr) {
        return Result::Failure("this thread cannot reach the Java VM");
    }
    // Declared after the channel, so it is popped before a failed channel is destroyed. Ten slots
    // cover the classes and activity found below plus an exception and its text.
    LocalFrame frame(env, 10);
    if (!frame.Ok()) {
        env->ExceptionClear();
        return Result::Failure("out of Java memory");
    }
    // Fails the open: clears the pending exception (if any) and logs what was missing.
    auto fail = [&](std::string what) {
        if (env->ExceptionCheck()) {
            // Until Throwable.toString has been found, an exception cannot be described, only
            // cleared.
            if (channel->mThrowableToString != nullptr) {
                what += " (" + channel->TakeException(env) + ")";
            } else {
                env->ExceptionClear();
            }
        }
        LogWarning("cannot open the JNI channel: " + what);
        return Result::Failure(std::move(what));
    };

    jclass throwable = env->FindClass("java/lang/Throwable");
    if (throwable == nullptr || env->ExceptionCheck()) {
        return fail("no class java/lang/Throwable");
    }
    // Looked up first so that the later failures can include the Java exception's text.
    channel->mThrowableToString = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
    if (channel->mThrowableToString == nullptr || env->ExceptionCheck()) {
        return fail("no method Throwable.toString");
    }

    jobject activity = config.activity;
    // A directly supplied activity skips the holder lookup, so activityHolderClass may then be
    // empty as long as messageClass is set.
    if (activity == nullptr) {
        const std::string& holderName = config.activityHolderClass;
        if (holderName.empty()) {
            return fail("neither an activity nor its holder class given");
        }
        jclass holder = env->FindClass(holderName.c_str());
        if (holder == nullptr || env->ExceptionCheck()) {
            return fail("no class " + holderName);
        }
        jfieldID field = env->GetStaticFieldID(holder, config.activityField.c_str(),
                                               config.activityFieldSignature.c_str());
        if (field == nullptr || env->ExceptionCheck()) {
            return fail("no static field " + holderName + "." + config.activityField + " of type " +
                        config.activityFieldSignature);
        }
        activity = env->GetStaticObjectField(holder, field);
        if (env->ExceptionCheck()) {
            return fail("cannot read " + holderName + "." + config.activityField);
        }
        // The field can exist and still be unset, for example when the channel is opened before
        // the Java side has stored its activity.
        if (activity == nullptr) {
            return fail(holderName + "." + config.activityField + " is null");
        }
    }
    jclass activityClass = env->GetObjectClass(activity);
    // The local references die with the frame, while Invoke needs the activity later and on other
    // threads. The global class reference also keeps the class loaded, which the cached method IDs
    // depend on.
    channel->mActivity = env->NewGlobalRef(activity);
    channel->mActivityClass = static_cast<jclass>(env->NewGlobalRef(activityClass));
    if (channel->mActivity == nullptr || channel->mActivityClass == nullptr) {
        return fail("out of global references");
    }

    const std::string& messageName =
        config.messageClass.empty() ? config.activityHolderClass : config.messageClass;
    if (messageName.empty()) {
        return fail("no message class named");
    }
    jclass messageClass = env->FindClass(messageName.c_str());
    if (messageClass == nullptr || env->ExceptionCheck()) {
        return fail("no class " + messageName);
    }
    // The JNINativeMethod fields are char* in some jni.h versions; RegisterNatives only reads them.
    JNINativeMethod entry{const_cast<char*>(kMessageMethod), const_cast<char*>(kMessageSignature),
                          reinterpret_cast<void*>(&SendMessageFromJava)};
    // Fails when the class does not declare a native method with exactly this name and signature.
    if (env->RegisterNatives(messageClass, &entry, 1) != JNI_OK || env->ExceptionCheck()) {
        return fail("no method static native void " + messageName + "." + kMessageMethod + kMessageSignature);
    }

    // Published last, when nothing can fail any more, so a failed open leaves an earlier channel's
    // inbox in place.
    std::lock_guard lock(OpenInboxMutex());
    OpenInbox() = &channel->Inbox();
    return Result::Success(std::move(channel));
}

JniNativeChannel::~JniNativeChannel() {
    {
        std::lock_guard lock(OpenInboxMutex());
        // A channel opened later may have taken the slot; destroying the older one must not cut
        // off the newer one's messages.
        if (OpenInbox() == &Inbox()) {
            OpenInbox() = nullptr;
        }
    }
    // Without an environment the references cannot be deleted, so they are left alone.
    if (JNIEnv* env = CurrentEnv()) {
        if (mActivity != nullptr) {
            env->DeleteGlobalRef(mActivity);
        }
        if (mActivityClass != nullptr) {
            env->DeleteGlobalRef(mActivityClass);
        }
    }
}

JNIEnv* JniNativeChannel::CurrentEnv() const {
    JNIEnv* env = nullptr;
    // JNI_OK means the thread is already attached, including by an earlier call here, so a thread
    // is attached at most once until it detaches.
    const jint state = mVm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (state == JNI_OK) {
        return env;
    }
    if (state != JNI_EDETACHED) {
        LogWarning("the Java VM refused this thread (GetEnv " + std::to_string(state) + ")");
        return nullptr;
    }
    // The last field is the thread group; null selects the default one.
    JavaVMAttachArgs attach{kJniVersion, const_cast<char*>(kThreadName), nullptr};
#if defined(__ANDROID__)
    // Android's jni.h declares this parameter as JNIEnv**, the JDK's as void**.
    const jint attached = mVm->AttachCurrentThread(&env, &attach);
#else
    const jint attached = mVm->AttachCurrentThread(reinterpret_cast<void**>(&env), &attach);
#endif
    if (attached != JNI_OK) {
        LogWarning("cannot attach this thread to the Java VM (" + std::to_string(attached) + ")");
        return nullptr;
    }
    // Set only after a successful attach, so the thread's exit balances exactly this one.
    tDetacher.vm = mVm;
    return env;
}

std::string JniNativeChannel::TakeException(JNIEnv* env) const {
    jthrowable thrown = env->ExceptionOccurred();
    // The exception must be cleared before toString can be called; the local reference in thrown
    // keeps the object available.
    env->ExceptionClear();
    if (thrown == nullptr) {
        return "unknown Java failure";
    }
    std::string description;
    auto text = static_cast<jstring>(env->CallObjectMethod(thrown, mThrowableToString));
    if (env->ExceptionCheck()) {
        env->ExceptionClear();  // describing the exception failed too; keep the generic text
    } else {
        // A toString that returns null reads as "", which ends up as the generic text below.
        description = ReadString(env, text);
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
            description.clear();
        }
    }
    // Deleted here rather than left to a frame: FindMethod runs outside any frame.
    if (text != nullptr) {
        env->DeleteLocalRef(text);
    }
    env->DeleteLocalRef(thrown);
    return description.empty() ? "Java exception" : description;
}

jmethodID JniNativeChannel::FindMethod(JNIEnv* env, std::string_view method, const std::string& signature,
                                       std::string& error) {
    // A string_view need not be null-terminated, and GetMethodID needs a C string.
    const std::string name(method);
    // The signature is part of the key, so overloads of one name are cached separately.
    const std::string key = name + signature;
    // Covers both lookup and insertion, so two threads asking for the same missing method log it
    // once.
    std::lock_guard lock(mMethodsMutex);
    auto found = mMethods.find(key);
    if (found == mMethods.end()) {
        jmethodID id = nullptr;
        if (!IsJavaIdentifier(name)) {
            LogWarning("\"" + PrintableForLog(name, 64) + "\" is not a Java method name");
        } else {
            id = env->GetMethodID(mActivityClass, name.c_str(), signature.c_str());
            // A failed lookup leaves an exception such as NoSuchMethodError pending; TakeException
            // clears it while building the log line.
            if (env->ExceptionCheck() || id == nullptr) {
                id = nullptr;
                LogWarning("the activity has no method " + key + " (" + TakeException(env) + ")");
            }
        }
        // A null ID is stored as well, so later calls fail from the cache without another lookup
        // or log line.
        found = mMethods.emplace(key, id).first;
    }
    if (found->second == nullptr) {
        error = "no Java method " + PrintableForLog(key, 200);
    }
    return found->second;
}

NativeResult<NativeValue> JniNativeChannel::Invoke(std::string_view method, NativeType result,
                                                   std::span<const NativeArg> args) {
    using Result = NativeResult<NativeValue>;
    JNIEnv* env = CurrentEnv();
    if (env == nullptr) {
        return Result::Failure("this thread cannot reach the Java VM");
    }
    const std::string signature = MethodSignature(result, args);
    std::string error;
    jmethodID id = FindMethod(env, method, signature, error);
    if (id == nullptr) {
        return Result::Failure(std::move(error));
    }
    // Clears the pending exception, logs it against this call and fails the call with its text.
    auto fail = [&]() {
        std::string thrown = TakeException(env);
        LogWarning(std::string(method) + signature + " threw " + PrintableForLog(thrown));
        return Result::Failure(std::move(thrown));
    };

    // Room for the argument strings, the answer and an exception with its text.
    LocalFrame frame(env, static_cast<jint>(args.size()) + 4);
    if (!frame.Ok()) {
        return fail();
    }
    std::vector<jvalue> values(args.size());
    for (std::size_t i = 0; i < args.size(); ++i) {
        switch (args[i].Type()) {
            case NativeType::String:
                values[i].l = NewString(env, args[i].Text());
                // Checked after each string, since creating the next one with an exception pending
                // is not allowed.
                if (env->ExceptionCheck()) {
                    return fail();
                }
                break;
            case NativeType::Bool:
                values[i].z = args[i].Flag() ? JNI_TRUE : JNI_FALSE;
                break;
            case NativeType::Int:
                values[i].i = args[i].Int();
                break;
            case NativeType::Long:
                values[i].j = args[i].Long();
                break;
            case NativeType::Void:
                break;
        }
    }

    // A Void call leaves this as constructed, and CallVoid expects std::monostate there.
    NativeValue answer;
    switch (result) {
        case NativeType::Void:
            env->CallVoidMethodA(mActivity, id, values.data());
            break;
        case NativeType::String: {
            auto text = static_cast<jstring>(env->CallObjectMethodA(mActivity, id, values.data()));
            // Checked before ReadString, which makes further JNI calls on the returned text.
            if (env->ExceptionCheck()) {
                return fail();
            }
            answer = ReadString(env, text);
            break;
        }
        case NativeType::Bool:
            // The comparison yields a real bool; a raw jboolean is an unsigned 8-bit integer, not
            // the type CallBool looks for.
            answer = env->CallBooleanMethodA(mActivity, id, values.data()) != JNI_FALSE;
            break;
        case NativeType::Int:
            answer = static_cast<std::int32_t>(env->CallIntMethodA(mActivity, id, values.data()));
            break;
        case NativeType::Long:
            // Refused before any Java method runs.
            return Result::Failure("long results are not part of the channel");
    }
    // Catches exceptions from the Void, Bool and Int calls, and from reading the String answer.
    // After a throw the returned value means nothing, so the answer is discarded.
    if (env->ExceptionCheck()) {
        return fail();
    }
    return Result::Success(std::move(answer));
}

}  // namespace engine
