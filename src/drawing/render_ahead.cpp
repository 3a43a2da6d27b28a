#include "drawing/render_ahead.h"

#include <deque>
#include <mutex>
#include <thread>

#include <QThread>

namespace stavrex {

namespace {

class AheadRenderer {
public:
    std::future<QImage> render(std::function<QImage()> draw) {
        std::packaged_task<QImage()> job(std::move(draw));
        std::future<QImage> image = job.get_future();
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!running_) {
            running_ = true;
            if (thread_.joinable()) thread_.join();  // it has left its loop
            thread_ = std::thread([this] { run(); });
        }
        return image;
    }
    ~AheadRenderer() {
        if (thread_.joinable()) thread_.join();
    }

private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!jobs_.empty()) {
            std::packaged_task<QImage()> job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
        running_ = false;
    }
    std::mutex mutex_;
    std::deque<std::packaged_task<QImage()>> jobs_;
    bool running_ = false;
    std::thread thread_;
};

}  // namespace

std::future<QImage> renderAhead(std::function<QImage()> job) {
    static AheadRenderer renderer;
    return renderer.render(std::move(job));
}

bool renderAheadRunsBeside() {
    static const bool beside = QThread::idealThreadCount() > 1;  // the processors this process may use
    return beside;
}

}  // namespace stavrex
