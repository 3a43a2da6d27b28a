#include "calc/recalculate.h"
#include "calc/texts.h"

namespace stavrex {

// The inputs of a new project, in the order the start-up sets them. The controls
// that show them are filled by the main window.
void SetDefaultProjectState(DesignState& s) {
    // 1. Identity texts by language; any other language code leaves them as they are.
    if (s.language == "Eng" || s.language == "Nor") {
        const bool nor = s.language == "Nor";
        s.fileName = textFor("project.new_file", nor);
        s.projectName = textFor("project.project_1", nor);
        s.columnId = textFor("project.column_1", nor);
    }
    // 2. Materials: index 3 for the column and the members at top and base; a table
    // with fewer rows gives its last one, as the window's lists select it.
    s.matCol = s.matTop = s.matBottom = (s.matLast >= 0 && s.matLast < 3) ? s.matLast : int16_t(3);
    // 3. Bearing factors.
    s.kc90_top = 1;
    s.kc90_bunn = 1;
    // 4.-6. Classes and factors; the recalculation renames the class by language.
    s.loadDurationClass = 3;
    s.loadDurationText = "Halvårslast";
    s.serviceClass = 1;
    s.ksys = 1;
    // 7. Rectangle 90 x 135 mm; the circle keeps d = 120 mm.
    s.sectionType = "Firk";
    s.b = 90;
    s.h = 135;
    s.d = 120;
    // 8.-9. Buckling about y and z: 4 m, case 2 (pinned - held), factor 1.0.
    s.Ly = 4;
    s.bucklingCaseY = 2;
    s.beta_y = 1.0f;
    s.Lz = 4;
    s.bucklingCaseZ = 2;
    s.beta_z = 1.0f;
    s.caseBeforeZeroY = s.caseBeforeZeroZ = 0;
    // 10.-11. Lateral torsional buckling on, over the length Ly, load on the compression side.
    s.noLTB = kFalse;
    s.L_vipp = s.Ly;
    s.lef_factor = 1;
    s.loadPoint = 0;
    // 12. Loads; Mz keeps its value (0 in a fresh state).
    s.N = 5;
    s.My = 1;
    // No shear force: the default project has no shear check.
    s.Vy = 0;
    s.Vz = 0;
}

}  // namespace stavrex
