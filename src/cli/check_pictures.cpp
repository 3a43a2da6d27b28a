#include "cli/check_pictures.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>

#include "calc/pictures/code_check_picture.h"
#include "calc/pictures/stability_pictures.h"
#include "cli/checker_application.h"
#include "drawing/fonts.h"
#include "drawing/picture_box.h"
#include "files/save_file.h"
#include "layout/main_layout.h"

namespace stavrex::cli {

namespace {

constexpr double kDesignedDpi = 96;  // 15 twips per pixel

}  // namespace

std::string writeCheckPictures(const DesignState& s, const std::string& dir) {
    // The picture widget needs an application object.
    const auto app = makeApplicationIfNone<QApplication>();
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return "pictures need a graphical application object";
    }
    registerApplicationFonts();

    const QString folder = QString::fromStdString(dir);
    if (const QFileInfo info(folder); info.exists() && !info.isDir()) {
        return dir + ": it is not a folder, and was left untouched";
    }
    // The folders made here, innermost first, so that a failed run takes them away again.
    QStringList made;
    for (QString f = QDir::cleanPath(QFileInfo(folder).absoluteFilePath()); !QFileInfo::exists(f);
         f = QFileInfo(f).path())
        made << f;
    auto unmake = [&] {
        for (const QString& f : made) QDir().rmdir(f);  // only ever an empty folder
    };
    if (!QDir().mkpath(folder)) {
        unmake();
        return dir + ": the folder cannot be made";
    }

    const MainLayout layout = layoutMainWindow(kDesignedClientWidth, kDesignedClientHeight);
    const char sep = '.';
    struct Picture {
        const char* control;
        const char* file;
        std::function<void(DrawingSurface&)> draw;
    };
    // A column the recalculation refused has no results of its own (the window would
    // still show those of the previous inputs): its stability pictures stay empty.
    const bool computed = s.lastRecalc.ok();
    const Picture pictures[] = {
        {"Pic_kcy", "kcy.png",
         [&](DrawingSurface& g) {
             if (computed)
                 DrawBucklingPicture(s, g, Axis::Y, sep);
             else
                 g.Clear();
         }},
        {"Pic_kcz", "kcz.png",
         [&](DrawingSurface& g) {
             if (computed)
                 DrawBucklingPicture(s, g, Axis::Z, sep);
             else
                 g.Clear();
         }},
        {"Pic_vipping", "vipping.png",
         [&](DrawingSurface& g) {
             // Without lateral torsional buckling the window leaves this picture empty.
             if (computed && s.kcritComputed)
                 DrawLTBPicture(s, g, sep);
             else
                 g.Clear();
         }},
        {"Pic_main_vip", "main_vip.png", [&](DrawingSurface& g) { DrawLTBNote(s, g); }},
        {"Pic_codesjekk", "codesjekk.png",
         [&](DrawingSurface& g) {
             if (s.lastRecalc.ok())
                 RunCodeChecks(s, g, sep);
             else
                 DrawStaleNotice(s, g);
         }},
    };
    // All five are made in memory and then saved together: a failed write (a full
    // disk) leaves every earlier picture of the folder as it was, never a short PNG.
    std::vector<std::pair<QString, std::string>> files;
    for (const Picture& p : pictures) {
        const PixelRect r = toPixels(layout.rect(p.control), kDesignedDpi, kDesignedDpi);
        PictureBox box;
        box.resize(r.width, r.height);
        box.SetBackgroundColour(kWhite);
        box.SetScale(0, 100, 100, 0);
        p.draw(box);
        const QString path = QDir(folder).filePath(QString::fromLatin1(p.file));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!box.renderImage(QSize(r.width, r.height)).save(&buffer, "PNG")) {
            unmake();
            return path.toStdString() + ": the picture cannot be made";
        }
        files.emplace_back(path, png.toStdString());
    }
    QString why;
    if (!SaveWholeFiles(files, &why)) {
        unmake();
        return why.toStdString();
    }
    return {};
}

}  // namespace stavrex::cli
