// Linked into the window program's start-up benchmark: with STAVREX_WIDGET_TREE set
// to a path, writes the tree of widgets of the shown window there as JSON when its
// first paint event arrives (the window is then whole: built, laid out and shown).
// bench/startup/replica.py builds a plain Qt window of the same widgets from it, the
// yardstick of what Qt's own widgets cost at start for this window.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <cstdlib>

namespace {

// The Qt class a widget is or derives from (our own classes are named for theirs).
QString qtClass(const QWidget* w) {
    const QMetaObject* meta = w->metaObject();
    while (meta && QByteArray(meta->className()).startsWith("stavrex::")) meta = meta->superClass();
    return meta ? QString::fromLatin1(meta->className()) : QStringLiteral("QWidget");
}

void describe(const QWidget* w, int parent, QJsonArray& out) {
    QJsonObject o;
    o["class"] = qtClass(w);
    o["parent"] = parent;
    o["name"] = w->objectName();
    const QRect g = w->geometry();
    o["x"] = g.x();
    o["y"] = g.y();
    o["w"] = g.width();
    o["h"] = g.height();
    o["visible"] = w->isVisibleTo(w->window());
    o["autoFill"] = w->autoFillBackground();
    o["opaque"] = w->testAttribute(Qt::WA_OpaquePaintEvent);
    o["font"] = w->font().toString();
    const QPalette palette = w->palette();
    o["background"] = palette.color(w->backgroundRole()).name();
    o["foreground"] = palette.color(w->foregroundRole()).name();
    if (auto* label = qobject_cast<const QLabel*>(w)) {
        o["text"] = label->text();
        o["alignment"] = static_cast<int>(label->alignment());
        o["wordWrap"] = label->wordWrap();
    }
    if (auto* button = qobject_cast<const QAbstractButton*>(w)) {
        o["text"] = button->text();
        o["checkable"] = button->isCheckable();
        o["checked"] = button->isChecked();
    }
    if (auto* box = qobject_cast<const QGroupBox*>(w)) o["text"] = box->title();
    if (auto* edit = qobject_cast<const QLineEdit*>(w)) {
        o["text"] = edit->text();
        o["alignment"] = static_cast<int>(edit->alignment());
    }
    if (auto* combo = qobject_cast<const QComboBox*>(w)) {
        QJsonArray items;
        for (int i = 0; i < combo->count(); ++i) items.append(combo->itemText(i));
        o["items"] = items;
        o["current"] = combo->currentIndex();
    }
    if (auto* bar = qobject_cast<const QMenuBar*>(w)) {
        QJsonArray menus;
        for (QAction* menu : bar->actions()) {
            QJsonObject m;
            m["text"] = menu->text();
            QJsonArray actions;
            if (menu->menu())
                for (QAction* a : menu->menu()->actions()) actions.append(a->isSeparator() ? QStringLiteral("-") : a->text());
            m["actions"] = actions;
            menus.append(m);
        }
        o["menus"] = menus;
    }
    const int id = out.size();
    out.append(o);
    for (const QObject* child : w->children()) {
        auto* cw = qobject_cast<const QWidget*>(child);
        if (cw && !cw->isWindow()) describe(cw, id, out);
    }
}

class WidgetTreeWriter : public QObject {
public:
    WidgetTreeWriter(QObject* parent, QString path) : QObject(parent), path_(std::move(path)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (done_ || event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        done_ = true;
        QWidget* window = static_cast<QWidget*>(watched)->window();
        QJsonArray tree;
        describe(window, -1, tree);
        QFile file(path_);
        if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(tree).toJson()) < 0)
            qFatal("widget tree: cannot write %s", qPrintable(path_));
        return false;
    }

private:
    QString path_;
    bool done_ = false;
};

void installWidgetTreeWriter() {
    const QString path = qEnvironmentVariable("STAVREX_WIDGET_TREE");
    if (path.isEmpty()) return;
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(new WidgetTreeWriter(app, path));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installWidgetTreeWriter)
