#pragma once
// Renders images ahead of their first paint on a thread of its own: the window's
// pictures and sketches are drawn there, one after another, while the GUI thread
// paints the rest of the first frame (the font engines a picture needs are then
// made once, and the GUI thread meets one other thread at Qt's font database).
// The thread ends when it finds no more work; the next image starts another.
// When the application object goes, the thread is joined with every job given
// done, and a job given after is drawn by its caller.
//
// A job paints on a QImage only, and owns copies of what it draws with, so that
// nothing the GUI thread changes or lets go meanwhile is read by it.
#include <QImage>
#include <functional>
#include <future>
#include <utility>

class QWidget;

namespace stavrex {

std::future<QImage> renderAhead(std::function<QImage()> job);

// Whether rendering ahead can run beside the GUI thread: the process may run on
// more than one processor. On one, the image would only take turns with the GUI
// thread, and the widgets paint themselves.
bool renderAheadRunsBeside();

// Whether a widget's first paint may be rendered ahead: it has a size, one device
// pixel per logical one (an image of its logical size would be shown scaled up
// otherwise), and renderAheadRunsBeside().
bool renderAheadSuits(const QWidget& widget);

// A widget's first paint rendered ahead. Key is what the image is rendered for
// (the size, the device pixel ratio and whatever the picture is drawn from); the
// first paint shows the image only if the key then still holds, and every later
// paint is the widget's own. The widget may go before its job is done.
template <class Key>
class FirstPaintAhead {
public:
    bool painted() const { return painted_; }
    bool started() const { return image_.valid(); }
    // Whether the first paint showed the image rendered ahead.
    bool shown() const { return shown_; }

    // Renders ahead for the key, in place of what was rendered before.
    void start(Key key, std::function<QImage()> render) {
        key_ = std::move(key);
        image_ = renderAhead(std::move(render));
    }
    // For every paint: the image rendered ahead if this is the first paint and it
    // was rendered for `now` (waiting for it if need be), else a null image.
    QImage takeForPaint(const Key& now) {
        if (painted_) return QImage();
        painted_ = true;
        if (!image_.valid()) return QImage();
        QImage image = image_.get();
        if (!(key_ == now) || image.isNull()) return QImage();
        shown_ = true;
        return image;
    }

private:
    bool painted_ = false;
    bool shown_ = false;
    std::future<QImage> image_;
    Key key_{};
};

}  // namespace stavrex
