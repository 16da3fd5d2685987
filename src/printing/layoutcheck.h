#pragma once
// Faults of a laid-out report that a reader sees on paper but that no template
// reader can tell: a text that does not fit its box (measured with the font's
// metrics, as it will be drawn), two boxes of one band printed over each other, and
// anything printed above the page header. Tests run every built-in template through
// it; a site can run its own templates the same way.

#include "printing/pagemodel.h"

#include <QStringList>

namespace mer::printing {

// One line per fault: "<template> page <n>: <object> ...". Empty when the report is
// clean. Needs a QGuiApplication for the fonts.
QStringList checkLayout(const Document& doc);

} // namespace mer::printing
