#pragma once
// The search behind every lookup of stored documents (sales, tour documents,
// goods documents): one mode matches one column of the head table against
// the typed text or the dates, and the heads found come back by number.

#include "core/outcome.h"
#include "db/database.h"
#include "db/record.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace mer::services {

struct SearchBy {
    enum class Match {
        Dates,      // `column` from..to, both ends included
        StartsWith, // `column` begins with the text, in any case
        Whole,      // `column` is the whole text in any case (% and _ are plain characters)
        Equals      // `column` holds the text as a code: trimmed, upper case
    };
    Match match = Match::Dates;
    const char* column = "Days";
};

// The heads of `head` (a table keyed by Docno) that `by` finds, in number
// order: `columns` of them (catalogue spelling; empty: every column).
Outcome<QList<db::Row>> searchDocuments(const db::Database& db, const db::TableDef& head, const SearchBy& by,
                                        const QString& text, const QDate& from = {}, const QDate& to = {},
                                        const QStringList& columns = {});

} // namespace mer::services
