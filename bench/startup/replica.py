#!/usr/bin/env python3
"""A plain Qt window of the same widgets as the window program's, as C++.

    bench/startup/replica.py TREE.json OUT.cpp

TREE.json is what the window program's start-up benchmark writes with
STAVREX_WIDGET_TREE set (bench/startup/widget_tree.cpp): every widget of the shown
window with its Qt class, parent, geometry, font, colours and texts. OUT.cpp builds
the same tree of Qt's own widgets (our widget classes as the Qt classes they derive
from) in a QMainWindow with the same menus, under the Fusion style and with the
same application font files, and shows it. The pictures and sketches stay empty and
no icon is set: linked with the first-frame probe it measures what Qt's widgets alone
cost at start for this window (bench/startup/compare --replica).
"""
import json
import sys

# The application font files the window registers (registerApplicationFonts in
# src/drawing/fonts.cpp): Wine's Tahoma, when one of these folders holds it.
WINE_FONT_DIRS = ["/usr/share/wine/fonts", "/usr/lib/wine/fonts", "/opt/wine/fonts"]

HEADERS = ["QApplication", "QCheckBox", "QComboBox", "QFile", "QFontDatabase", "QGroupBox", "QLabel", "QLineEdit",
           "QMainWindow", "QMenu", "QMenuBar", "QPushButton", "QRadioButton", "QStyleFactory", "QToolButton"]


def cpp_string(text):
    return 'QString::fromUtf8("' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '")'


def generate(tree):
    out = [f"#include <{h}>" for h in HEADERS]
    out += ["", "int main(int argc, char** argv) {", "    QApplication app(argc, argv);",
            '    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));']
    for d in WINE_FONT_DIRS:
        out.append(f'    if (QFile::exists(QStringLiteral("{d}/tahoma.ttf"))) '
                   f'QFontDatabase::addApplicationFont(QStringLiteral("{d}/tahoma.ttf"));')
    out.append(f"    QWidget* w[{len(tree)}] = {{}};")
    window_font = tree[0]["font"]
    for i, o in enumerate(tree):
        cls = o["class"]
        parent = f"w[{o['parent']}]" if o["parent"] >= 0 else "nullptr"
        central = o["parent"] == 0 and cls == "QWidget" and not o["name"]
        if i == 0:
            out.append("    auto* main = new QMainWindow;")
            out.append("    w[0] = main;")
            out.append(f"    {{ QFont f; f.fromString({cpp_string(window_font)}); main->setFont(f); }}")
        elif cls == "QMenuBar":
            out.append(f"    w[{i}] = main->menuBar();")
            for menu in o.get("menus", []):
                out.append(f"    {{ QMenu* m = main->menuBar()->addMenu({cpp_string(menu['text'])});")
                for a in menu["actions"]:
                    out.append("      m->addSeparator();" if a == "-" else f"      m->addAction({cpp_string(a)});")
                out.append("    }")
            continue
        elif o["parent"] >= 0 and tree[o["parent"]]["class"] == "QMenuBar":
            continue  # the menu bar's own parts (its extension button) come with it
        elif central:
            out.append(f"    w[{i}] = new QWidget(main);")
            out.append(f"    main->setCentralWidget(w[{i}]);")
        else:
            known = cls in HEADERS or cls == "QWidget"
            out.append(f"    w[{i}] = new {cls if known else 'QWidget'}({parent});")
        out.append(f"    w[{i}]->setObjectName({cpp_string(o['name'])});")
        if i > 0 and o["font"] != window_font:
            out.append(f"    {{ QFont f; f.fromString({cpp_string(o['font'])}); w[{i}]->setFont(f); }}")
        text = o.get("text")
        if cls == "QLabel" and text is not None:
            out.append(f"    {{ auto* l = static_cast<QLabel*>(w[{i}]); l->setText({cpp_string(text)}); "
                       f"l->setAlignment(Qt::Alignment({o['alignment']})); "
                       f"l->setWordWrap({'true' if o['wordWrap'] else 'false'}); }}")
        if cls in ("QPushButton", "QRadioButton", "QCheckBox") and text is not None:
            out.append(f"    {{ auto* b = static_cast<QAbstractButton*>(w[{i}]); b->setText({cpp_string(text)}); "
                       f"b->setCheckable({'true' if o['checkable'] else 'false'}); "
                       f"b->setChecked({'true' if o['checked'] else 'false'}); }}")
        if cls == "QGroupBox":
            out.append(f"    static_cast<QGroupBox*>(w[{i}])->setTitle({cpp_string(text or '')});")
        if cls == "QLineEdit":
            out.append(f"    {{ auto* e = static_cast<QLineEdit*>(w[{i}]); e->setText({cpp_string(text or '')}); "
                       f"e->setAlignment(Qt::Alignment({o['alignment']})); }}")
        if cls == "QComboBox":
            items = ", ".join(cpp_string(t) for t in o["items"])
            out.append(f"    {{ auto* c = static_cast<QComboBox*>(w[{i}]); c->addItems({{{items}}}); "
                       f"c->setCurrentIndex({o['current']}); }}")
        if o["autoFill"]:
            out.append(f"    w[{i}]->setAutoFillBackground(true);")
        if o["opaque"]:
            out.append(f"    w[{i}]->setAttribute(Qt::WA_OpaquePaintEvent);")
        out.append(f"    {{ QPalette p = w[{i}]->palette(); "
                   f"p.setColor(w[{i}]->backgroundRole(), QColor(QStringLiteral(\"{o['background']}\"))); "
                   f"p.setColor(w[{i}]->foregroundRole(), QColor(QStringLiteral(\"{o['foreground']}\"))); "
                   f"if (p != w[{i}]->palette()) w[{i}]->setPalette(p); }}")
        if i > 0 and not central:
            out.append(f"    w[{i}]->setGeometry({o['x']}, {o['y']}, {o['w']}, {o['h']});")
        if not o["visible"] and i > 0:
            out.append(f"    w[{i}]->hide();")
    out += [f"    main->resize({tree[0]['w']}, {tree[0]['h']});", "    main->show();",
            "    return QApplication::exec();", "}", ""]
    return "\n".join(out)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    with open(sys.argv[1], encoding="utf-8") as f:
        tree = json.load(f)
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write(generate(tree))


if __name__ == "__main__":
    main()
