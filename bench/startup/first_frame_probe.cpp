// Linked into a window program, ends it as soon as its first frame is painted:
// once the first paint event has been handled (with the rest of its frame, which
// is painted while the same expose event or update request is handled) and the
// window system has what was painted, the process exits at once. What it would
// spend on taking its windows down is not start-up and is left out. The
// probe hooks in when the application object is made, so the program's own
// main() runs unchanged. A program that paints nothing within ten seconds exits
// with status 3, so a run that painted nothing can never pass for a figure.
#include <QGuiApplication>
#include <QEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

namespace {

class FirstFrameProbe : public QObject {
public:
    explicit FirstFrameProbe(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && !quitting_) {
            quitting_ = true;
            // Runs once the frame that this paint belongs to is done.
            QTimer::singleShot(0, qApp, [] {
                QGuiApplication::sync();  // the frame is with the window system
                std::fflush(nullptr);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool quitting_ = false;
};

void installFirstFrameProbe() {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new FirstFrameProbe(app));
    QTimer::singleShot(10000, app, [] {
        std::fputs("first-frame probe: nothing was painted within 10 s\n", stderr);
        std::fflush(nullptr);
        std::_Exit(3);
    });
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installFirstFrameProbe)
