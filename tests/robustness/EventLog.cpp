/*
 * Records events as lines of text and prints the tail of them with the settings for a replay, on
 * request or when the process dies. The constructor registers the log in a file-wide pointer that
 * the crash handlers read, and the destructor clears it. Only one log can be registered: a later
 * one takes the place of an earlier one.
 */
#include "EventLog.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace robustness {

namespace {

constexpr int kEventsShownOnCrash = 60;

const EventLog* crashLog = nullptr;

void PrintOnCrash() {
    if (crashLog)
        crashLog->Print(kEventsShownOnCrash);
}

// Best effort: the log is printed from the signal handler, then the signal takes its course.
void OnFatalSignal(int signal) {
    PrintOnCrash();
    // The default action must be back before the signal is raised again, or this handler would be
    // entered once more instead of ending the process.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

}  // namespace

EventLog::EventLog(std::uint64_t seed, int events, bool echo)
    : seed_(seed), plannedEvents_(events), echo_(echo) {
    events_.reserve(static_cast<std::size_t>(events) + 16);
    std::fprintf(stderr, "seed %llu, %d events (GL_ROBUSTNESS_SEED, GL_ROBUSTNESS_EVENTS)\n",
                 static_cast<unsigned long long>(seed), events);
    crashLog = this;
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(PrintOnCrash);
#endif
    std::signal(SIGSEGV, OnFatalSignal);
    std::signal(SIGABRT, OnFatalSignal);
    std::signal(SIGFPE, OnFatalSignal);
}

EventLog::~EventLog() {
    crashLog = nullptr;
}

void EventLog::Add(std::string event) {
    if (echo_)
        std::fprintf(stderr, "#%zu %s\n", events_.size(), event.c_str());
    events_.push_back(std::move(event));
}

void EventLog::Note(const std::string& note) {
    if (echo_)
        std::fprintf(stderr, "   -> %s\n", note.c_str());
    // A note that comes before the first event gets an empty line to attach to, since back() needs
    // an element.
    if (events_.empty())
        events_.emplace_back();
    events_.back() += " -> " + note;
}

void EventLog::Print(int count) const {
    const int size = Size();
    // With 100 events and a count of 60 printing starts at event 40; with fewer events than the
    // count it starts at 0.
    const int first = size > count ? size - count : 0;
    std::fprintf(stderr,
                 "replay: GL_ROBUSTNESS_SEED=%llu GL_ROBUSTNESS_EVENTS=%d (of %d planned); "
                 "GL_ROBUSTNESS_TRACE=1 prints every event\n",
                 static_cast<unsigned long long>(seed_), size, plannedEvents_);
    for (int n = first; n < size; ++n)
        std::fprintf(stderr, "  #%d %s\n", n, events_[static_cast<std::size_t>(n)].c_str());
    std::fflush(stderr);
}

}  // namespace robustness
