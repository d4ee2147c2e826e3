#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace robustness {

// The events sent so far, one short line each, so that a failure or a crash can say how to
// replay the run: the seed, how many events led there, and the last of them.
class EventLog {
public:
    EventLog(std::uint64_t seed, int events, bool echo);
    ~EventLog();

    void Add(std::string event);
    // Adds what followed from the last event to its line.
    void Note(const std::string& note);
    // Writes the replay line and the last `count` events to standard error.
    void Print(int count) const;

    int Size() const { return static_cast<int>(events_.size()); }

private:
    std::uint64_t seed_;
    int plannedEvents_;
    bool echo_;
    std::vector<std::string> events_;
};

}  // namespace robustness
