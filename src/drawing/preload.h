#pragma once
// Work that the caller would otherwise wait for later, each job started on a thread
// of its own while the caller goes on. wait() (or the end of the object) joins the
// threads; Qt or a library doing the same work meanwhile on the caller's thread is
// harmless, only work done twice.
#include <initializer_list>
#include <thread>
#include <vector>

namespace stavrex {

class Preload {
public:
    explicit Preload(std::initializer_list<void (*)()> jobs) {
        for (void (*job)() : jobs) threads_.emplace_back(job);
    }
    ~Preload() { wait(); }
    Preload(const Preload&) = delete;
    Preload& operator=(const Preload&) = delete;

    void wait() {
        for (std::thread& t : threads_)
            if (t.joinable()) t.join();
    }

private:
    std::vector<std::thread> threads_;
};

}  // namespace stavrex
