#pragma once
// A small material table for the tests of the design core: rows of the shipped
// material file, with C20 at index 3 as in the shipped order.
#include <cstdint>

#include "calc/design_state.h"
#include "calc/recalculate.h"

namespace stavrex::testing {

enum FixtureIndex : int16_t {
    kC14 = 0,
    kC16 = 1,
    kC18 = 2,
    kC20 = 3,
    kD60 = 4,
    kD70 = 5,
    kGL30C = 6,
    kGL24H = 7,
    kKertoS = 8,
    kKbjelke = 9,
    kC24 = 10
};

inline void fillFixtureMaterials(DesignInputs& s) {
    struct Row {
        const char* id;
        const char* type;
        float fmk, fc0k, fc90k, fvk, E0_mean, E0_05, G, dens;
    };
    static const Row rows[] = {
        {"C14", "T", 14, 16, 2, 3, 7000, 4700, 440, 290},
        {"C16", "T", 16, 17, 2.2f, 3.2f, 8000, 5400, 500, 310},
        {"C18", "T", 18, 18, 2.2f, 3.4f, 9000, 6000, 560, 320},
        {"C20", "T", 20, 19, 2.3f, 3.6f, 9500, 6400, 590, 330},
        {"D60", "T", 60, 32, 10.5f, 4.5f, 17000, 14300, 1060, 700},
        {"D70", "T", 70, 34, 13.5f, 5, 20000, 16800, 1250, 900},
        {"GL30C", "L", 30, 24.5f, 2.5f, 3.5f, 13000, 10800, 650, 390},
        {"GL24H", "L", 24, 24, 2.5f, 3.5f, 11500, 9600, 650, 385},
        {"Kerto-S", "Ke", 44, 35, 6, 4.1f, 13800, 11600, 600, 510},
        {"K-bjelke", "K", 24, 21, 2.5f, 3.5f, 11000, 7400, 690, 460},
        {"C24", "T", 24, 21, 2.5f, 4, 11000, 7400, 690, 350},
    };
    s.materials = MaterialTable{};
    int16_t n = 0;
    for (const Row& r : rows) {
        MaterialRecord& m = s.materials[static_cast<std::size_t>(n++)];
        m.Id = r.id;
        m.Type = r.type;
        m.fmk = r.fmk;
        m.fc0k = r.fc0k;
        m.fc90k = r.fc90k;
        m.fvk = r.fvk;
        m.E0_mean = r.E0_mean;
        m.E0_05 = r.E0_05;
        m.dens = r.dens;
        m.G_mean = r.G;  // the reader keeps G in G_mean (the record's G stays 0)
    }
    s.materials[kKertoS].s_fac = 0.12f;   // size-effect exponent of Kerto-S, as shipped
    s.materials[kKertoS].G0_05 = 400.0f;  // its declared edgewise G0,05, as shipped
    s.matLast = static_cast<int16_t>(n - 1);
}

// The default project as start-up leaves it: shipped partial factors, English.
inline DesignState defaultProject(const char* language = "Eng") {
    DesignState s;
    fillFixtureMaterials(s);
    s.gam_timb = 1.3f;
    s.gam_lam = 1.25f;
    s.gam_kerto = 1.2f;
    s.gam_kbjelke = 1.25f;
    s.language = language;
    s.loadingFlag = kTrue;
    SetDefaultProjectState(s);
    return s;
}

}  // namespace stavrex::testing
