#pragma once
// Counting the paint events of a widget, and the region they painted.
#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>

namespace stavrex {

class PaintCounter : public QObject {
public:
    explicit PaintCounter(QObject* watched) { watched->installEventFilter(this); }
    int paints = 0;
    QRegion painted;  // the region of every paint event

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

}  // namespace stavrex
