#include "ui/tab_order.h"

#include <algorithm>
#include <vector>

#include <QWidget>

namespace stavrex {

namespace {

bool takesTab(const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) != 0; }

// The children of `parent` that take the Tab or hold controls that do.
std::vector<QWidget*> tabChildren(QWidget* parent) {
    std::vector<QWidget*> out;
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow()) continue;
        if (takesTab(w) || !w->findChildren<QWidget*>().isEmpty()) out.push_back(w);
    }
    return out;
}

// Row by row from the top, each row from the left.
void sortAsRead(std::vector<QWidget*>& widgets) {
    std::stable_sort(widgets.begin(), widgets.end(),
                     [](const QWidget* a, const QWidget* b) { return a->geometry().top() < b->geometry().top(); });
    std::vector<QWidget*> sorted;
    std::size_t i = 0;
    while (i < widgets.size()) {
        int rowBottom = widgets[i]->geometry().bottom();
        std::size_t end = i + 1;
        while (end < widgets.size() && widgets[end]->geometry().center().y() <= rowBottom) {
            rowBottom = std::max(rowBottom, widgets[end]->geometry().bottom());
            ++end;
        }
        std::stable_sort(
            widgets.begin() + static_cast<std::ptrdiff_t>(i), widgets.begin() + static_cast<std::ptrdiff_t>(end),
            [](const QWidget* a, const QWidget* b) { return a->geometry().left() < b->geometry().left(); });
        i = end;
    }
}

void collect(QWidget* parent, std::vector<QWidget*>& chain) {
    std::vector<QWidget*> children = tabChildren(parent);
    sortAsRead(children);
    // A control that takes the Tab is one stop, whatever it is made of.
    for (QWidget* w : children) {
        if (takesTab(w))
            chain.push_back(w);
        else
            collect(w, chain);
    }
}

}  // namespace

void setTabOrderAsOnScreen(QWidget* root) {
    if (!root) return;
    std::vector<QWidget*> chain;
    collect(root, chain);
    for (std::size_t k = 1; k < chain.size(); ++k) QWidget::setTabOrder(chain[k - 1], chain[k]);
}

}  // namespace stavrex
