#pragma once
// The crash reporter: when the program dies of a fatal signal (SIGSEGV, SIGABRT, SIGFPE, SIGILL,
// SIGBUS) or of std::terminate (an uncaught exception), it writes a report into the data folder,
// "crash-<yyyyMMdd-HHmmss>.txt" (UTC), with the time, the cause and a backtrace, prints one line to
// stderr, and then lets the signal take its usual course (the process still dies, and a handler
// installed before, such as a debugger's, still runs).
//
// Switched on by one call at start-up, after the data folder is chosen. In builds with
// AddressSanitizer the sanitizer keeps the signals for its own reports; only std::terminate is
// reported then. Enable and Disable are for the main thread; the handlers run on any thread (the
// alternate signal stack that lets a stack overflow be reported is set up for the calling thread).

namespace engine {

// Installs the handlers. Returns false (logged) when the data folder cannot be created; crashes
// are then still reported on stderr. Calling it again while enabled does nothing.
bool EnableCrashReporter();

// Restores the handlers that were there before (tests switch the reporter off again).
void DisableCrashReporter();

bool IsCrashReporterEnabled();

// Whether this build reports fatal signals (false when a sanitizer owns them).
bool CrashReporterHandlesSignals();

}  // namespace engine
