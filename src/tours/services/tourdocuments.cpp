#include "tours/services/tourdocuments.h"

#include "db/cursor.h"
#include "db/select.h"
#include "db/sql.h"

using namespace Qt::StringLiterals;

namespace mer::tours {

Outcome<QList<QVariantMap>> searchTourDocuments(const db::Database& db, const db::TableDef& head,
                                                TourDocumentSearch mode, const QString& typed,
                                                const QDate& from, const QDate& to) {
    using R = Outcome<QList<QVariantMap>>;
    const db::Condition by = [&] {
        switch (mode) {
        case TourDocumentSearch::ByDate:
            return db::between(u"Days"_s, from, to);
        case TourDocumentSearch::ByTourName:
            return db::like(db, u"Tourname"_s, typed, db::LikeMatch::Prefix);
        case TourDocumentSearch::ByTourCode:
            return db::like(db, u"Tourcode"_s, typed, db::LikeMatch::Whole);
        case TourDocumentSearch::ByNumber:
            break;
        }
        return db::equals(u"Docno"_s, typed.trimmed().toUpper());
    }();
    // The table's name is the catalogue's, never anything typed.
    auto c =
        db::Cursor::open(db,
                         u"SELECT Docno, Days, Tourcode, Tourname FROM "_s + QString::fromLatin1(head.name) +
                             u" WHERE "_s + by.where + u" ORDER BY Docno"_s,
                         by.params);
    if (!c)
        return R::failed(c.error());
    QList<QVariantMap> rows;
    while (c->next())
        rows.append({{u"Docno"_s, c->text(0)},
                     {u"Days"_s, db::date(c->value(1))},
                     {u"Tourcode"_s, c->text(2)},
                     {u"Tourname"_s, c->text(3)}});
    if (!c->error().isEmpty())
        return R::failed(c->error());
    return rows;
}

} // namespace mer::tours
