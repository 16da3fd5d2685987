#pragma once
// The documents kept for a tour departure (cost sheets, rooming lists) are
// found alike: by their date, the start of the tour's name, the tour code as
// typed (whole, in any case; % and _ are plain characters) or their number.

#include "core/outcome.h"
#include "db/catalogue.h"
#include "db/database.h"

#include <QDate>
#include <QList>
#include <QVariantMap>

namespace mer::tours {

enum class TourDocumentSearch {
    ByDate,     // dated from..to, both ends included
    ByTourName, // the tour name starts with the text
    ByTourCode, // the tour code like the text as typed
    ByNumber    // the number as typed
};

// Docno, Days, Tourcode and Tourname of the heads of `head` (a table keyed by
// Docno with those columns) found, by number.
Outcome<QList<QVariantMap>> searchTourDocuments(const db::Database& db, const db::TableDef& head,
                                                TourDocumentSearch mode, const QString& text,
                                                const QDate& from = {}, const QDate& to = {});

} // namespace mer::tours
