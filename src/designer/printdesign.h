#pragma once
// The designer on the program's own prints: "ออกแบบ" in the print preview opens
// the print's template in the designer and saves the agency's copy into the
// data folder's templates folder, which the engine prefers to the built-in
// one; "คืนค่าเดิม" removes that copy. Both are offered only to users who may
// open the company settings screen.

#include <QString>

class QWidget;

namespace mer::designer {

// The screen whose rights gate the design of prints follows.
inline const QString kDesignRightsScreen = QStringLiteral("Frm_company");

// Installs the preview's design hook (once, at start).
void installPrintDesign();

} // namespace mer::designer
