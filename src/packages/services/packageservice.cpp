/*
 * Stores and reads packages and their supplier price lists, keyed by normalised codes. Package
 * saves and changes go through the document helpers with shape(), which covers the description
 * lines and cities. Delete uses withPriceLists(), which also takes the price heads and price
 * lines. Each price-list command runs in one transaction: checkPriceList first, then the head,
 * then the lines, and a change replaces them. Both saves as new first hold numbering, so two
 * workstations adding the same key take turns.
 */
#include "packages/services/packageservice.h"
#include "core/code.h"

#include "db/cursor.h"
#include "db/document.h"
#include "db/select.h"
#include "db/sql.h"
#include "services/numbering.h"

using namespace Qt::StringLiterals;

namespace mer::packages {

namespace {

const db::TableDef& table(const char16_t* name) {
    return db::tableDef(QStringView(name));
}

// Every key is put through normalisedCode, so codes typed differently but normalising alike name
// the same package.
QString packageCodeOf(const db::Row& head) {
    return normalisedCode(head.text(u"Packagecode"_s));
}

// A package with its description lines and cities.
const db::DocumentShape& shape() {
    // Memo lines are loaded ordered by Item and cities by Citycode; load relies on lines[0] being
    // the memo and lines[1] the cities.
    static const db::DocumentShape s{
        &table(u"Packagemain"),
        "Packagecode",
        {{&table(u"Packagememo"), u"Item"_s}, {&table(u"Packagecity"), u"Citycode"_s}}};
    return s;
}

// All a package's rows go with it: its lines and its suppliers' price lists.
const db::DocumentShape& withPriceLists() {
    static const db::DocumentShape s{&table(u"Packagemain"),
                                     "Packagecode",
                                     {{&table(u"Packagememo")},
                                      {&table(u"Packagepricehead")},
                                      {&table(u"Packagepricedetail")},
                                      {&table(u"Packagecity")}}};
    return s;
}

// Description lines with text, numbered as they stand; cities with a code.
Status insertLines(const db::Database& db, const Package& p, const QString& code) {
    // Memo lines without text and cities with a blank code are skipped; the first failed insert
    // stops and is returned.
    if (Status s =
            db::insertLines(db, table(u"Packagememo"), "Packagecode", code, p.memo,
                            [](const db::Row& line) { return !line.text(u"Packagememo"_s).isEmpty(); });
        !s)
        return s;
    return db::insertLines(db, table(u"Packagecity"), "Packagecode", code, p.cities,
                           [](const db::Row& line) { return !line.text(u"Citycode"_s).trimmed().isEmpty(); });
}

// Returns the first warning found or an empty text; on a read error it returns an empty text and
// sets `failure`, so callers must check both.
QString priceListWarning(const db::Database& db, const PriceList& list, bool checkLines, Status& failure) {
    const QString code = packageCodeOf(list.head);
    if (code.isEmpty())
        return text::noPackageCode;
    if (normalisedCode(list.head.text(u"Apcode"_s)).isEmpty())
        return text::noSupplier;
    // Only the first line must carry a price code; later lines without one are skipped when
    // inserting.
    if (checkLines && (list.lines.isEmpty() || list.lines.first().text(u"Pricecode"_s).trimmed().isEmpty()))
        return text::noPriceLines;
    auto found = db::existsByKey(db, table(u"Packagemain"), {code});
    if (!found) {
        failure = Status::failure(found.error());
        return {};
    }
    return *found ? QString() : text::packageNotFound;
}

// What every price-list command checks first: the package named and stored,
// the supplier named, lines when they are to be stored, and the supplier's
// list stored already (`stored`) or not yet.
Outcome<> checkPriceList(const db::Database& db, const PriceList& list, bool checkLines, bool stored) {
    Status failure;
    if (QString w = priceListWarning(db, list, checkLines, failure); !w.isEmpty())
        return Outcome<>::refused(w);
    // A failed read of the package's existence ends the check as an error, not as a refusal.
    if (!failure)
        return failure;
    auto exists = db::existsByKey(db, table(u"Packagepricehead"),
                                  {packageCodeOf(list.head), normalisedCode(list.head.text(u"Apcode"_s))});
    if (!exists)
        return Outcome<>::failed(exists.error());
    // A save needs the list absent, while a change or a removal needs it present; for example, a
    // second list for the same package and supplier is refused as a duplicate.
    if (*exists != stored)
        return Outcome<>::refused(stored ? text::supplierNotFound : text::duplicateSupplier);
    return Outcome<>::done();
}

// The package and the supplier a price list belongs to, as stored.
std::pair<QString, QString> priceListKey(const db::Row& head) {
    return {packageCodeOf(head), normalisedCode(head.text(u"Apcode"_s))};
}

Status insertPriceLines(const db::Database& db, const PriceList& list, const QString& code,
                        const QString& apcode) {
    // Each line is copied so that the keys can be stamped on it without touching the caller's
    // list; lines without a price code are skipped.
    for (db::Row line : list.lines) {
        if (line.text(u"Pricecode"_s).trimmed().isEmpty())
            continue;
        line.set(u"Packagecode"_s, code);
        line.set(u"Apcode"_s, apcode);
        if (Status s = db::insertRow(db, table(u"Packagepricedetail"), line); !s)
            return s;
    }
    return {};
}

Status deletePriceLines(const db::Database& db, const QString& code, const QString& apcode) {
    return db::deleteWhere(db, table(u"Packagepricedetail"), {{"Packagecode", code}, {"Apcode", apcode}});
}

} // namespace

Outcome<> saveNew(const db::Database& db, Package package) {
    const QString code = packageCodeOf(package.head);
    if (code.isEmpty())
        return Outcome<>::refused(text::noPackageCode);
    package.head.set(u"Packagecode"_s, code);
    return db::inTransaction(db, [&]() -> Outcome<> {
        // Two workstations adding one code take turns: the second is refused.
        if (Status s = numbering::holdNumbers(db); !s)
            return Outcome<>::carry(s);
        auto exists = db::existsByKey(db, table(u"Packagemain"), {code});
        if (!exists)
            return Outcome<>::failed(exists.error());
        if (*exists)
            return Outcome<>::refused(text::duplicate);
        if (Status s = db::insertRow(db, table(u"Packagemain"), package.head); !s)
            return s;
        return insertLines(db, package, code);
    });
}

Outcome<> saveChanges(const db::Database& db, Package package) {
    if (packageCodeOf(package.head).isEmpty())
        return Outcome<>::refused(text::noPackageCode);
    return withoutValue(
        db::changeDocument(db, shape(), package.head, text::notStoredForChange,
                           [&](const QString& code) { return insertLines(db, package, code); }));
}

Outcome<> remove(const db::Database& db, const QString& typed, const QVariant& version) {
    return withoutValue(db::deleteDocument(db, withPriceLists(), typed, version, text::noPackageCode,
                                           text::notStoredForDelete));
}

Outcome<std::optional<db::Row>> findPackage(const db::Database& db, const QString& packagecode) {
    // A blank code gives nothing without reading the database.
    if (normalisedCode(packagecode).isEmpty())
        return std::optional<db::Row>();
    return db::findByKey(db, table(u"Packagemain"), {normalisedCode(packagecode)});
}

Outcome<std::optional<Package>> load(const db::Database& db, const QString& packagecode) {
    const QString code = normalisedCode(packagecode);
    if (code.isEmpty())
        return std::optional<Package>();
    // The indices follow the order of the line tables in shape().
    return db::documentAs(db::loadDocument(db, shape(), code), [](db::StoredDocument&& d) {
        return Package{std::move(d.head), std::move(d.lines[0]), std::move(d.lines[1])};
    });
}

Outcome<QList<db::Row>> suppliers(const db::Database& db, const QString& packagecode) {
    return db::selectWhere(db, table(u"Packagepricehead"), "Packagecode", normalisedCode(packagecode),
                           u"Apcode"_s);
}

Outcome<QList<db::Row>> priceLines(const db::Database& db, const QString& packagecode,
                                   const QString& apcode) {
    return db::selectWhere(db, table(u"Packagepricedetail"),
                           {{"Packagecode", packagecode}, {"Apcode", apcode}}, u"Pricecode"_s);
}

Outcome<> savePriceList(const db::Database& db, PriceList list) {
    return db::inTransaction(db, [&]() -> Outcome<> {
        // Two workstations adding one supplier take turns: the second is refused.
        if (Status s = numbering::holdNumbers(db); !s)
            return Outcome<>::carry(s);
        // The checks run inside the transaction, after numbering is held, so the existence test
        // and the insert belong to one transaction.
        if (Outcome<> checked = checkPriceList(db, list, true, false); !checked.ok())
            return checked;
        const auto [code, apcode] = priceListKey(list.head);
        if (Status s = db::insertRow(db, table(u"Packagepricehead"), list.head); !s)
            return s;
        return insertPriceLines(db, list, code, apcode);
    });
}

Outcome<> changePriceList(const db::Database& db, PriceList list) {
    return db::inTransaction(db, [&]() -> Outcome<> {
        if (Outcome<> checked = checkPriceList(db, list, true, true); !checked.ok())
            return checked;
        const auto [code, apcode] = priceListKey(list.head);
        if (Status s = db::updateRow(db, table(u"Packagepricehead"), list.head); !s)
            return s;
        // A change replaces all of this supplier's lines: the old ones are deleted, then the
        // current ones inserted, inside the one transaction.
        if (Status s = deletePriceLines(db, code, apcode); !s)
            return s;
        return insertPriceLines(db, list, code, apcode);
    });
}

Outcome<> removePriceList(const db::Database& db, const QString& packagecode, const QString& apcode,
                          const QVariant& version) {
    // A head with only the two keys is enough, since the lines are not checked for a removal.
    PriceList list;
    list.head.set(u"Packagecode"_s, packagecode);
    list.head.set(u"Apcode"_s, apcode);
    return db::inTransaction(db, [&]() -> Outcome<> {
        if (Outcome<> checked = checkPriceList(db, list, false, true); !checked.ok())
            return checked;
        const QString code = normalisedCode(packagecode), supplier = normalisedCode(apcode);
        if (Status s = db::deleteByKey(db, table(u"Packagepricehead"), {code, supplier}, version); !s)
            return s;
        return deletePriceLines(db, code, supplier);
    });
}

Outcome<std::optional<PriceList>> loadPriceList(const db::Database& db, const QString& packagecode,
                                                const QString& apcode) {
    using R = Outcome<std::optional<PriceList>>;
    auto head =
        db::findByKey(db, table(u"Packagepricehead"), {normalisedCode(packagecode), normalisedCode(apcode)});
    if (!head)
        return R::failed(head.error());
    // A missing head gives nothing, and no lines are read.
    if (!*head)
        return std::optional<PriceList>();
    auto lines = priceLines(db, packagecode, apcode);
    if (!lines)
        return R::failed(lines.error());
    return std::optional<PriceList>(PriceList{std::move(**head), std::move(*lines)});
}

Outcome<QList<db::Row>> search(const db::Database& db, PackageSearch mode, const QString& typed) {
    // The default condition is a LIKE on Packagename; ByCode replaces it with equality on the
    // normalised code, and every mode binds one parameter.
    QString where = db.dialect().like(u"Packagename"_s);
    QVariant param;
    switch (mode) {
    case PackageSearch::NameEndsWith:
        param = db::likePattern(typed, db::LikeMatch::Suffix);
        break;
    case PackageSearch::NameStartsWith:
        param = db::likePattern(typed, db::LikeMatch::Prefix);
        break;
    case PackageSearch::NameContains:
        param = db::likePattern(typed, db::LikeMatch::Anywhere);
        break;
    case PackageSearch::ByCode:
        where = u"Packagecode = ?"_s;
        param = normalisedCode(typed);
        break;
    }
    // Only four columns are returned, ordered by package code.
    return db::selectRows(
        db, table(u"Packagemain"),
        u"SELECT Packagecode, Packagename, Packagestatus, Commitcode FROM Packagemain WHERE "_s + where +
            u" ORDER BY Packagecode"_s,
        {param});
}

} // namespace mer::packages
