#pragma once
// The font faces the PDF writer embeds, loaded once per file for the life of
// the program and shared by every writer on every thread.

#include <QByteArray>

typedef struct _cairo_font_face cairo_font_face_t;

namespace mer::printing {

// The face at `index` in the font file `file`; nullptr when it cannot be loaded.
cairo_font_face_t* pdfFace(const QByteArray& file, int index);

} // namespace mer::printing
