#include "drawing/render_ahead.h"

#include <deque>
#include <mutex>
#include <thread>

#include <QCoreApplication>
#include <QThread>
#include <QWidget>

namespace stavrex {

namespace {

class AheadRenderer {
public:
    std::future<QImage> render(std::function<QImage()> draw) {
        std::packaged_task<QImage()> job(std::move(draw));
        std::future<QImage> image = job.get_future();
        std::unique_lock<std::mutex> lock(mutex_);
        if (closed_ || QCoreApplication::instance() == nullptr) {
            // No thread may outlive the application object: drawn here and now.
            lock.unlock();
            job();
            return image;
        }
        if (!joinsAtExit_) {
            joinsAtExit_ = true;
            // The thread ends before the application object does: a thread that
            // drew with fonts must be gone before Qt's per-thread data is.
            qAddPostRoutine([] { instance().close(); });
        }
        jobs_.push_back(std::move(job));
        if (!running_) {
            running_ = true;
            if (thread_.joinable()) thread_.join();  // it has left its loop
            thread_ = std::thread([this] { run(); });
        }
        return image;
    }
    static AheadRenderer& instance() {
        static AheadRenderer renderer;
        return renderer;
    }
    // Waits for the work given and the thread's end; what is given after is drawn
    // by its caller.
    void close() {
        std::unique_lock<std::mutex> lock(mutex_);
        closed_ = true;
        joinsAtExit_ = false;
        std::thread finishing = std::move(thread_);
        lock.unlock();
        if (finishing.joinable()) finishing.join();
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
    bool closed_ = false;
    bool joinsAtExit_ = false;
    std::thread thread_;
};

}  // namespace

std::future<QImage> renderAhead(std::function<QImage()> job) {
    return AheadRenderer::instance().render(std::move(job));
}

bool renderAheadRunsBeside() {
    static const bool beside = QThread::idealThreadCount() > 1;  // the processors this process may use
    return beside;
}

bool renderAheadSuits(const QWidget& widget) {
    return !widget.size().isEmpty() && widget.devicePixelRatio() == 1.0 && renderAheadRunsBeside();
}

}  // namespace stavrex
