/*
 * Writes a text report with time, process, thread, cause and backtrace when the process dies from
 * a fatal signal or through std::terminate. EnableCrashReporter prepares the folder path, the
 * alternate stack and the saved handlers in advance. After that the first of OnFatalSignal and
 * OnTerminate to set gReporting calls WriteReport, and later crashes add no report of their own.
 * The signal then goes on to its earlier action, while the terminate path ends in abort.
 * DisableCrashReporter puts the earlier handlers back; it and EnableCrashReporter share plain
 * globals, so they must not run at the same time.
 */
#include "engine/crash/crash_reporter.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/data_folder.h"

namespace engine {
namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(FW_SANITIZE)
// These builds leave the fatal signals to the sanitizer's own handling; the terminate handler is
// still installed.
constexpr bool kHandleSignals = false;
#else
constexpr bool kHandleSignals = true;
#endif

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];
constexpr int kMaxFrames = 64;

// Everything the signal handler reads is prepared at Enable time: it may neither allocate nor lock.
char gFolder[PATH_MAX];
// Parallel to kSignals: entry i holds the action that was replaced for signal i of that list.
struct sigaction gPrevious[kSignalCount];
std::terminate_handler gPreviousTerminate = nullptr;
void* gAltStackMemory = nullptr;
stack_t gPreviousAltStack{};
std::atomic<bool> gEnabled{false};
std::atomic<bool> gReporting{false};  // a report has been started; later crashes only die
std::atomic<bool> gReportDone{false};

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGABRT:
            return "SIGABRT";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        case SIGBUS:
            return "SIGBUS";
        default:
            return "signal";
    }
}

// Text built in a fixed buffer, with nothing that is unsafe inside a signal handler.
class Line {
public:
    Line& Text(const char* text) {
        while (*text != '\0' && mLength < sizeof mBuffer) {
            mBuffer[mLength++] = *text++;
        }
        return *this;
    }
    // Digits come out lowest first and are copied in reverse: 7 with minDigits 2 is held as '7',
    // '0' and appears as "07". Twenty digits hold the largest 64-bit value.
    Line& Number(std::uint64_t value, int minDigits = 1) {
        char digits[20];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0 && count < 20);
        while (count < minDigits && count < 20) {
            digits[count++] = '0';
        }
        while (count > 0 && mLength < sizeof mBuffer) {
            mBuffer[mLength++] = digits[--count];
        }
        return *this;
    }
    Line& Hex(std::uintptr_t value) {
        Text("0x");
        bool started = false;
        for (int shift = static_cast<int>(sizeof value * 8) - 4; shift >= 0; shift -= 4) {
            const unsigned digit = (value >> shift) & 0xf;
            // Leading zeros are skipped, but the last digit is kept so that 0 prints as 0x0.
            started = started || digit != 0 || shift == 0;
            if (started && mLength < sizeof mBuffer) {
                mBuffer[mLength++] = "0123456789abcdef"[digit];
            }
        }
        return *this;
    }
    const char* CString() {
        // The terminator isn't counted in mLength, so appending can go on; in a full buffer it
        // replaces the last character.
        mBuffer[mLength < sizeof mBuffer ? mLength : sizeof mBuffer - 1] = '\0';
        return mBuffer;
    }
    void WriteTo(int fd) const {
        std::size_t done = 0;
        while (done < mLength) {
            // write may take only part of the text, hence the loop; errors other than EINTR end it
            // quietly.
            const ssize_t written = ::write(fd, mBuffer + done, mLength - done);
            if (written <= 0) {
                if (written < 0 && errno == EINTR) {
                    continue;
                }
                return;
            }
            done += static_cast<std::size_t>(written);
        }
    }

private:
    char mBuffer[PATH_MAX + 128];
    std::size_t mLength = 0;
};

struct UtcTime {
    std::uint64_t year, month, day, hour, minute, second;
};

// Civil date from days since 1970 (H. Hinnant's algorithm); gmtime_r is not async-signal-safe.
UtcTime UtcFromUnix(std::int64_t seconds) {
    // Rounds down for times before 1970 too: second -1 is day -1, 23:59:59.
    const std::int64_t days = (seconds >= 0 ? seconds : seconds - 86399) / 86400;
    const std::int64_t secondOfDay = seconds - days * 86400;
    // Counts days from 1 March of year 0, so a leap day falls at the end of its year; an era is
    // 400 years or 146097 days. Day 0 gives era 4, yearOfEra 369, dayOfYear 306 and mp 10, hence 1
    // January 1970.
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<std::uint64_t>(year),
            static_cast<std::uint64_t>(month),
            static_cast<std::uint64_t>(day),
            static_cast<std::uint64_t>(secondOfDay / 3600),
            static_cast<std::uint64_t>(secondOfDay / 60 % 60),
            static_cast<std::uint64_t>(secondOfDay % 60)};
}

// Creates a new report file; a second crash within the same second gets a numbered name.
int CreateReportFile(const UtcTime& time, Line& path) {
    // O_EXCL keeps an earlier report from being overwritten: a taken name leads to "-2" up to
    // "-9", and any other error ends the search at once. path keeps the last name tried, which
    // WriteReport prints.
    for (int attempt = 1; attempt <= 9; ++attempt) {
        path = Line();
        path.Text(gFolder).Text("/crash-").Number(time.year, 4).Number(time.month, 2).Number(time.day, 2);
        path.Text("-").Number(time.hour, 2).Number(time.minute, 2).Number(time.second, 2);
        if (attempt > 1) {
            path.Text("-").Number(static_cast<std::uint64_t>(attempt));
        }
        path.Text(".txt");
        const int fd = ::open(path.CString(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// Writes the report: the header lines, the cause (`cause`, then `detail` when not null) and the
// backtrace. Async-signal-safe.
void WriteReport(const Line& cause, const char* detail) {
    const UtcTime time = UtcFromUnix(static_cast<std::int64_t>(::time(nullptr)));
    Line path;
    const int fd = gFolder[0] != '\0' ? CreateReportFile(time, path) : -1;

    Line header;
    header.Text("Fireworks crash report\ntime: ").Number(time.year, 4).Text("-").Number(time.month, 2);
    header.Text("-").Number(time.day, 2).Text(" ").Number(time.hour, 2).Text(":").Number(time.minute, 2);
    header.Text(":")
        .Number(time.second, 2)
        .Text(" UTC\nprocess: ")
        .Number(static_cast<std::uint64_t>(::getpid()));
    header.Text("\nthread: ").Number(static_cast<std::uint64_t>(::syscall(SYS_gettid))).Text("\n");

    // backtrace_symbols_fd below writes straight to the descriptor; backtrace_symbols would
    // allocate its result.
    void* frames[kMaxFrames];
    const int frameCount = ::backtrace(frames, kMaxFrames);
    const int target = fd >= 0 ? fd : STDERR_FILENO;
    header.WriteTo(target);
    cause.WriteTo(target);
    if (detail != nullptr) {
        Line rest;
        rest.Text(detail);
        rest.WriteTo(target);
    }
    Line frameTitle;
    frameTitle.Text("\nbacktrace:\n");
    frameTitle.WriteTo(target);
    ::backtrace_symbols_fd(frames, frameCount, target);

    Line notice;
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
        notice.Text("CRASH: report written to ").Text(path.CString()).Text("\n");
    } else {
        notice.Text("CRASH: no report file could be written (see above)\n");
    }
    notice.WriteTo(STDERR_FILENO);
    gReportDone.store(true);
}

int SignalIndex(int signal) {
    for (int i = 0; i < kSignalCount; ++i) {
        if (kSignals[i] == signal) {
            return i;
        }
    }
    return -1;
}

// Another thread that crashes while a report is being written waits for it (up to a few seconds)
// before dying, so that the report is complete.
void WaitForReport() {
    const timespec pause{0, 10L * 1000 * 1000};
    for (int i = 0; i < 300 && !gReportDone.load(); ++i) {
        ::nanosleep(&pause, nullptr);
    }
}

void OnFatalSignal(int signal, siginfo_t* info, void*) {
    // exchange lets exactly one thread write. The SIGABRT that follows OnTerminate's own report
    // also comes here, finds gReportDone set and passes on without a delay.
    if (gReporting.exchange(true)) {
        WaitForReport();
    } else {
        Line cause;
        cause.Text("signal: ").Number(static_cast<std::uint64_t>(signal)).Text(" (").Text(SignalName(signal));
        cause.Text(")");
        if (info != nullptr) {
            // Line prints no sign, so a negative code shows as its unsigned 32-bit value: -6 as
            // 4294967290.
            cause.Text(" code ").Number(
                static_cast<std::uint64_t>(static_cast<std::uint32_t>(info->si_code)));
            cause.Text(" address ").Hex(reinterpret_cast<std::uintptr_t>(info->si_addr));
        }
        WriteReport(cause, nullptr);
    }
    // Hand the signal to whoever had it before (a debugger's or the default action) and raise it
    // again; it is blocked until this handler returns, and then takes its course.
    const int index = SignalIndex(signal);
    struct sigaction next {};
    if (index >= 0) {
        next = gPrevious[index];
    }
    // raise would drop an ignored signal and the process would run on after its report, so the
    // default action takes its place.
    if (index < 0 || next.sa_handler == SIG_IGN) {
        next.sa_handler = SIG_DFL;
        next.sa_flags = 0;
        sigemptyset(&next.sa_mask);
    }
    ::sigaction(signal, &next, nullptr);
    ::raise(signal);
}

[[noreturn]] void OnTerminate() {
    // This runs outside the signal handler, so strings may allocate. If another thread is already
    // reporting, the abort below leads into OnFatalSignal, where signals are handled, and that
    // waits for the report.
    if (!gReporting.exchange(true)) {
        std::string detail = "std::terminate called without an active exception";
        // Null when terminate was called directly, for instance by destroying a joinable
        // std::thread; otherwise rethrowing is the way to reach the exception's type.
        if (const std::exception_ptr current = std::current_exception()) {
            try {
                std::rethrow_exception(current);
            } catch (const std::exception& error) {
                detail = std::string("uncaught exception: ") + error.what();
            } catch (...) {
                detail = "uncaught exception of a type not derived from std::exception";
            }
        }
        Line cause;
        cause.Text("reason: ");
        WriteReport(cause, detail.c_str());
    }
    std::abort();
}

bool InstallAltStack() {
    // SIGSTKSZ alone may be too small: WriteReport and its caller keep several Line buffers of
    // more than PATH_MAX bytes each on this stack.
    const std::size_t size = std::size_t{64} * 1024 + static_cast<std::size_t>(SIGSTKSZ);
    gAltStackMemory = std::malloc(size);
    if (gAltStackMemory == nullptr) {
        return false;
    }
    stack_t stack{};
    stack.ss_sp = gAltStackMemory;
    stack.ss_size = size;
    // An alternate stack belongs to the calling thread, so DisableCrashReporter must run on the
    // same thread as EnableCrashReporter.
    if (::sigaltstack(&stack, &gPreviousAltStack) != 0) {
        std::free(gAltStackMemory);
        gAltStackMemory = nullptr;
        return false;
    }
    return true;
}

}  // namespace

bool EnableCrashReporter() {
    // A repeated call must stop here: it would save the reporter's own handlers as the previous
    // ones and lose the real ones.
    if (gEnabled.load()) {
        return true;
    }
    bool folderReady = EnsureDataFolder();
    const std::string folder = DataFolder().string();
    // The margin of 40 covers the longest name, "/crash-YYYYMMDD-HHMMSS-9.txt", 28 characters plus
    // the terminator.
    if (folderReady && folder.size() + 40 < sizeof gFolder) {
        std::memcpy(gFolder, folder.c_str(), folder.size() + 1);
    } else {
        gFolder[0] = '\0';
        folderReady = false;
        LogLine(LogSeverity::Warning, "CRASH: crash reports go to stderr only (no usable data folder)");
    }
    gReporting.store(false);
    gReportDone.store(false);

    if (kHandleSignals) {
        // The first backtrace() loads the unwinder, which allocates; do that now, not in a handler.
        void* frames[2];
        ::backtrace(frames, 2);
        if (!InstallAltStack()) {
            LogLine(LogSeverity::Warning,
                    "CRASH: no alternate signal stack; a stack overflow will not be reported");
        }
        for (int i = 0; i < kSignalCount; ++i) {
            struct sigaction action {};
            action.sa_sigaction = OnFatalSignal;
            // SA_ONSTACK lets the handler run after a stack overflow, when the normal stack has no
            // room left.
            action.sa_flags = SA_SIGINFO | SA_ONSTACK;
            sigemptyset(&action.sa_mask);
            // Blocking all of kSignals keeps another of them from interrupting the handler on this
            // thread, and holds back the handler's own raise until it returns.
            for (const int blocked : kSignals) {
                sigaddset(&action.sa_mask, blocked);
            }
            ::sigaction(kSignals[i], &action, &gPrevious[i]);
        }
    }
    gPreviousTerminate = std::set_terminate(OnTerminate);
    gEnabled.store(true);
    return folderReady;
}

void DisableCrashReporter() {
    if (!gEnabled.exchange(false)) {
        return;
    }
    std::set_terminate(gPreviousTerminate);
    if (kHandleSignals) {
        for (int i = 0; i < kSignalCount; ++i) {
            ::sigaction(kSignals[i], &gPrevious[i], nullptr);
        }
        // The old stack is put back before the memory is freed; a handler could otherwise run on
        // freed memory.
        if (gAltStackMemory != nullptr) {
            ::sigaltstack(&gPreviousAltStack, nullptr);
            std::free(gAltStackMemory);
            gAltStackMemory = nullptr;
        }
    }
}

bool IsCrashReporterEnabled() {
    return gEnabled.load();
}

bool CrashReporterHandlesSignals() {
    return kHandleSignals;
}

}  // namespace engine
