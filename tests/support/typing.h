#pragma once
// Typing into a field of a window as a user does: focus, select all, delete, type,
// then leave the field for another control (which runs the field's LostFocus work).
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace stavrex {

// Focus on the field, replace its text by `typed`, then move the focus to `leaveTo`.
inline void typeIn(QWidget& root, const char* field, const QString& typed, const char* leaveTo) {
    auto* edit = root.findChild<QLineEdit*>(QString::fromUtf8(field));
    ASSERT_NE(edit, nullptr) << field;
    edit->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(edit->hasFocus()) << field;
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, typed);
    auto* next = root.findChild<QWidget*>(QString::fromUtf8(leaveTo));
    ASSERT_NE(next, nullptr) << leaveTo;
    next->setFocus(Qt::TabFocusReason);
}

}  // namespace stavrex
