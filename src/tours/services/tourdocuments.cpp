#include "tours/services/tourdocuments.h"

#include "db/cursor.h"
#include "db/sql.h"

using namespace Qt::StringLiterals;

namespace mer::tours {

Outcome<QList<QVariantMap>> searchTourDocuments(const db::Database& db, const db::TableDef& head,
                                                TourDocumentSearch mode, const QString& typed,
                                                const QDate& from, const QDate& to) {
    using R = Outcome<QList<QVariantMap>>;
    QString where;
    QVariantList params;
    switch (mode) {
    case TourDocumentSearch::ByDate:
        where = u"Days BETWEEN ? AND ?"_s;
        params = {db::param(from), db::param(to)};
        break;
    case TourDocumentSearch::ByTourName:
        where = db.dialect().like(u"Tourname"_s);
        params = {db::likePattern(typed, db::LikeMatch::Prefix)};
        break;
    case TourDocumentSearch::ByTourCode:
        where = db.dialect().like(u"Tourcode"_s);
        params = {db::likePattern(typed, db::LikeMatch::Whole)};
        break;
    case TourDocumentSearch::ByNumber:
        where = u"Docno = ?"_s;
        params = {typed.trimmed().toUpper()};
        break;
    }
    // The table's name is the catalogue's, never anything typed.
    auto c =
        db::Cursor::open(db,
                         u"SELECT Docno, Days, Tourcode, Tourname FROM "_s + QString::fromLatin1(head.name) +
                             u" WHERE "_s + where + u" ORDER BY Docno"_s,
                         params);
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
