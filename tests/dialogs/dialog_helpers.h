#pragma once
// Small helpers of the dialog tests: show a dialog as the active window, type into
// one of its fields, and run a modal window while a test looks at it.
#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "../support/typing.h"

namespace stavrex {

inline void showActive(QWidget& w) {
    w.show();
    QApplication::setActiveWindow(&w);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

template <class T>
T* child(QWidget& root, const char* name) {
    T* w = root.findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Runs `open` (which shows a modal window and returns when it closes); while the
// window is up, `look` receives it, then it is closed.
inline void whileModal(const std::function<void()>& open, const std::function<void(QWidget*)>& look) {
    bool seen = false;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        seen = modal != nullptr;
        look(modal);
        if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
    });
    open();
    EXPECT_TRUE(seen) << "no modal window was shown";
}

}  // namespace stavrex
