#pragma once
// QR codes on printed forms (the PromptPay code of a sale's due). The page
// model prints pictures from files, so a code becomes a small PNG in a
// folder of this process, found again by its text.

#include "core/outcome.h"

#include <QImage>
#include <QString>

namespace mer::printing {

// The code of `text` (error correction M, byte mode) with a quiet zone of
// four modules, each module `moduleSize` pixels square, black on white. A
// null image when the text is empty or too long for a QR code.
QImage qrImage(const QString& text, int moduleSize = 8);

// The picture file of qrImage(text): written once per text into a folder
// only this user may read, which goes when the process ends. Empty for an
// empty text; an error when the code cannot be made or written.
Outcome<QString> qrPictureFile(const QString& text);

} // namespace mer::printing
