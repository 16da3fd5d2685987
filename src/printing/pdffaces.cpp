#include "printing/pdffaces.h"

#include <QHash>
#include <QMutex>

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace mer::printing {

namespace {

struct Faces {
    QMutex mutex;
    FT_Library library = nullptr;
    bool failed = false;
    // Kept for the life of the program: cairo caches the fonts it scaled from
    // these faces, and a report uses a handful of them.
    QHash<QPair<QByteArray, int>, cairo_font_face_t*> byFile;
};

Faces& faces() {
    static Faces* const all = new Faces;
    return *all;
}

} // namespace

cairo_font_face_t* pdfFace(const QByteArray& file, int index) {
    if (file.isEmpty())
        return nullptr;
    Faces& all = faces();
    QMutexLocker lock(&all.mutex);
    const QPair<QByteArray, int> key(file, index);
    auto it = all.byFile.constFind(key);
    if (it != all.byFile.cend())
        return it.value();
    if (!all.library && !all.failed)
        all.failed = FT_Init_FreeType(&all.library) != 0;
    cairo_font_face_t* face = nullptr;
    FT_Face ftFace = nullptr;
    if (all.library && FT_New_Face(all.library, file.constData(), index, &ftFace) == 0) {
        face = cairo_ft_font_face_create_for_ft_face(ftFace, FT_LOAD_NO_HINTING);
        if (cairo_font_face_status(face) != CAIRO_STATUS_SUCCESS) {
            cairo_font_face_destroy(face);
            FT_Done_Face(ftFace);
            face = nullptr;
        }
    }
    all.byFile.insert(key, face);
    return face;
}

} // namespace mer::printing
