#pragma once

#include <QString>
#include <QtGlobal>

namespace mer {

// Prefix followed by n, zero-padded to `width` when the width is one of the company's
// choices (3, 4, 5 or 7). A number longer than the width is written in full rather than
// cut, and any other width (0 when no company row exists) writes it without padding.
// Negative numbers, which only a hand-set counter produces, are never padded.
QString formatRunningNumber(const QString& prefix, qint64 n, int width);

// Whether a screen draws running numbers under the company's numbering setting. Code
// screens need an explicit "Y"; document screens draw unless it is "N", so an unset
// value keeps them numbering.
bool numberingOn(const QString& rundoc, bool documentScreen);

} // namespace mer
