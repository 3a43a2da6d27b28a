// Drawing the five pictures of the main window onto picture surfaces and painting
// them into images of their sizes at the designed window size.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "calc/design_state.h"
#include "calc/pictures/code_check_picture.h"
#include "calc/pictures/stability_pictures.h"
#include "drawing/fonts.h"
#include "drawing/picture_surface.h"
#include "ui/main_layout.h"

namespace {

using namespace stavrex;

DesignState defaultResults() {
    DesignState s;
    s.language = "Eng";
    s.lastRecalc = {RecalcOutcome::Completed, RecalcReason::None};
    s.memberGroup = MemberGroup::Eq623_624;
    s.lambda_y = 102.6f, s.lambda_rel_y = 1.78f, s.kc_y = 0.2746f;
    s.lambda_z = 153.9f, s.lambda_rel_z = 2.67f, s.kc_z = 0.1327f;
    s.u623_c = 0.1309f, s.u623_my = 0.2873f, s.Uf_623 = 0.4182f;
    s.u624_c = 0.2709f, s.u624_my = 0.2011f, s.Uf_624 = 0.4720f;
    s.sigma_c0d = 0.4115f, s.fc90d_top = s.fc90d_bunn = 1.4215f, s.Uf_top = s.Uf_bunn = 0.2895f;
    s.kcritComputed = s.ltbCheckComputed = true;
    s.sigma_mcrit = 27.9f, s.lambda_rel_m = 0.85f, s.kcrit = 0.81f;
    s.u635_m = 0.0846f, s.u635_c = 0.2727f, s.Uf_635 = 0.3573f;
    return s;
}

struct Picture {
    QSize size;
    PictureSurface surface;
    QImage image;
    explicit Picture(QSize sz) : size(sz), surface(sz), image(sz, QImage::Format_ARGB32_Premultiplied) {
        surface.SetScale(0, 100, 100, 0);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
    }
    void paint() {
        QPainter p(&image);
        surface.paint(p, size);
    }
};

void BM_FivePictures(benchmark::State& st) {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = QApplication::instance() ? nullptr : new QApplication(argc, argv);
    (void)app;
    registerApplicationFonts();
    const DesignState s = defaultResults();
    // The pictures' pixel sizes in the main window at its designed size.
    const MainLayout layout = layoutMainWindow(kDesignedClientWidth, kDesignedClientHeight);
    auto size = [&](const char* control) {
        const PixelRect r = toPixels(layout.rect(control), 96, 96);
        return QSize(r.width, r.height);
    };
    Picture kcy(size("Pic_kcy")), kcz(size("Pic_kcz")), vipping(size("Pic_vipping")), note(size("Pic_main_vip")),
        code(size("Pic_codesjekk"));
    for (auto _ : st) {
        DrawBucklingPicture(s, kcy.surface, Axis::Y, '.');
        DrawBucklingPicture(s, kcz.surface, Axis::Z, '.');
        DrawLTBPicture(s, vipping.surface, '.');
        DrawLTBNote(s, note.surface);
        RunCodeChecks(s, code.surface, '.');
        kcy.paint();
        kcz.paint();
        vipping.paint();
        note.paint();
        code.paint();
        benchmark::DoNotOptimize(code.image.constBits());
    }
}
BENCHMARK(BM_FivePictures)->Unit(benchmark::kMicrosecond);

}  // namespace
