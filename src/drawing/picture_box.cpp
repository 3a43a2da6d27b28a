#include "drawing/picture_box.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <QCoreApplication>
#include <QPainter>
#include <QResizeEvent>

namespace stavrex {

namespace {
// Posted to a picture whose display list changed; handled before the window's
// next frame, which the update requests wait for.
const QEvent::Type kCompareDrawing = static_cast<QEvent::Type>(QEvent::registerEventType());
// Renders pictures ahead of their first paint, one after another on one thread
// (the font engines a picture needs are then made once, and the GUI thread meets
// one other thread at Qt's font database). The thread ends when it finds no more
// work; the next picture starts another.
class AheadRenderer {
public:
    static AheadRenderer& instance() {
        static AheadRenderer renderer;
        return renderer;
    }
    std::future<QImage> render(PictureSurface picture, QSize size) {
        std::packaged_task<QImage()> job([picture = std::move(picture), size] {
            return picture.renderImage(size, PictureSurface::TextCache::Off);
        });
        std::future<QImage> image = job.get_future();
        std::lock_guard<std::mutex> lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!running_) {
            running_ = true;
            if (thread_.joinable()) thread_.join();
            thread_ = std::thread([this] { work(); });
        }
        return image;
    }
    ~AheadRenderer() {
        if (thread_.joinable()) thread_.join();
    }

private:
    void work() {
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

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    syncMetrics();
}

PictureBox::~PictureBox() {
    // The thread that renders ahead may not outlive what it draws with.
    if (ahead_.valid()) ahead_.wait();
}

void PictureBox::syncMetrics() {
    if (surface_.pixelSize() == size() && surface_.dotsPerInch() == logicalDpiY()) return;
    ++changes_;
    surface_.setPixelSize(size());
    surface_.setDotsPerInch(logicalDpiY());
}

QImage PictureBox::renderImage(QSize size) const { return surface_.renderImage(size.isEmpty() ? this->size() : size); }

void PictureBox::SetScale(double x1, double y1, double x2, double y2) {
    surface_.SetScale(x1, y1, x2, y2);
    ++changes_;
    update();
}

void PictureBox::Clear() {
    surface_.Clear();
    drawingChanged();
}

void PictureBox::SetBackgroundColour(ColourValue colour) {
    surface_.SetBackgroundColour(colour);
    ++changes_;
    update();
}

void PictureBox::DrawText(std::string_view text) {
    syncMetrics();
    surface_.DrawText(text);
    drawingChanged();
}

double PictureBox::TextWidth(std::string_view text) {
    syncMetrics();
    return surface_.TextWidth(text);
}

void PictureBox::DrawLine(double x1, double y1, double x2, double y2) {
    surface_.DrawLine(x1, y1, x2, y2);
    drawingChanged();
}

void PictureBox::DrawLine(double x1, double y1, double x2, double y2, ColourValue colour) {
    surface_.DrawLine(x1, y1, x2, y2, colour);
    drawingChanged();
}

void PictureBox::DrawImage(const ImageRef& image, double x, double y, double width, double height) {
    surface_.DrawImage(image, x, y, width, height);
    drawingChanged();
}

void PictureBox::drawingChanged() {
    ++changes_;
    if (comparePosted_) return;
    comparePosted_ = true;
    QCoreApplication::postEvent(this, new QEvent(kCompareDrawing));
}

bool PictureBox::event(QEvent* event) {
    if (event->type() != kCompareDrawing) return QWidget::event(event);
    comparePosted_ = false;
    if (!surface_.sameDrawing(shown_)) {
        shown_ = surface_.items();
        update();
        if (!painted_ && !size().isEmpty()) {
            aheadSize_ = size();
            aheadChanges_ = changes_;
            ahead_ = AheadRenderer::instance().render(surface_.paintingCopy(), aheadSize_);
        }
    }
    return true;
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QImage ahead;
    if (!painted_) {
        painted_ = true;
        if (ahead_.valid()) ahead = ahead_.get();
    }
    // The drawing rendered ahead is shown while it is still the one to show.
    if (!ahead.isNull() && aheadSize_ == size() && aheadChanges_ == changes_) {
        firstAhead_ = true;
        p.drawImage(0, 0, ahead);
    } else {
        surface_.paint(p, size());
    }
    if (!isEnabled()) {
        // A disabled picture shows values that no longer hold: veiled like a
        // disabled label's text.
        QColor veil = palette().color(QPalette::Window);
        veil.setAlpha(160);
        p.fillRect(rect(), veil);
    }
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    syncMetrics();
}

}  // namespace stavrex
