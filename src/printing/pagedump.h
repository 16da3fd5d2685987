#pragma once
// The page model as plain text, one line per item with its position, for golden
// files and for looking at a layout without drawing it.

#include "printing/pagemodel.h"

#include <QString>

namespace mer::printing {

QString dumpPages(const Document& doc);

} // namespace mer::printing
