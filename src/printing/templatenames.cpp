/*
 * Turns band kinds and alignment flags into the template's words through the shared name tables.
 */
#include "printing/templatenames.h"

namespace mer::printing {

QString alignmentName(std::span<const Named<Qt::AlignmentFlag>> table, Qt::Alignment alignment,
                      QStringView fallback) {
    // The table's first flag that `alignment` holds wins.
    for (const Named<Qt::AlignmentFlag>& n : table)
        if (alignment & n.value)
            return n.name.toString();
    return fallback.toString();
}

QString bandKindName(BandKind kind) {
    return nameOf(kBandNames, kind);
}

} // namespace mer::printing
