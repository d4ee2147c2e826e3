#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace render {

// A second thread that runs one task at a time while the caller goes on with its own share.
class BackgroundWorker {
public:
    BackgroundWorker();
    ~BackgroundWorker();
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    // Hands `task` to the thread; the caller must Wait() before handing over the next one.
    void Start(std::function<void()> task);
    // Returns once the task handed over last has finished.
    void Wait();

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> task_;
    std::atomic<bool> busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace render
