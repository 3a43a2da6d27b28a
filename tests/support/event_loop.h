#pragma once
// Letting a test's windows be painted: the event loop runs for a while.
#include <QCoreApplication>
#include <QElapsedTimer>

namespace stavrex {

// Runs the event loop for 50 ms, long enough for a shown window to be painted and
// for any pending repaint.
inline void settle() {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 50) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

}  // namespace stavrex
