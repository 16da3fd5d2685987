/*
 * Builds the lookup SQL by text assembly and reads it with selectRows. Customer and supplier
 * searches go through both(), which runs one statement on the party table and one on its contact
 * table with the same parameters and returns the two lists together. The list statements read only
 * the columns the lookup shows, and partyRows or contactsOf then fetch full rows for a pick.
 * searchEmployees and the employee case of partyRows remove Password from each row they return.
 */
#include "parties/services/search.h"

#include "db/dialect.h"

using namespace Qt::StringLiterals;

namespace mer::parties {

namespace {

QString latin(const char* s) {
    return QString::fromLatin1(s);
}

// Assembles "SELECT * FROM t [WHERE c] ORDER BY k"; an empty condition leaves out the WHERE clause
// entirely.
QString selectWhere(const char* table, const QString& condition, const char* order) {
    return u"SELECT * FROM "_s + latin(table) + (condition.isEmpty() ? QString() : u" WHERE "_s + condition) +
           u" ORDER BY "_s + latin(order);
}

// The columns a lookup lists of a party. A search may find tens of thousands
// of parties; reading all forty columns of each made the lookup several times
// slower than the bare statement. The chosen party is read whole on a pick
// (partyRows).
QString listColumns(const PartyDef& def) {
    return def.party == Party::Customer ? u"Arcode, Artitle, Arname, Arcallname, Artel, Arbirthday"_s
                                        : u"Apcode, Aptitle, Apname, Apcallname, Aptel, Apbirthday"_s;
}

QString listWhere(const PartyDef& def, const QString& condition) {
    QString sql = selectWhere(def.table, condition, def.key);
    // selectWhere's output always begins with these eight characters, so replacing them swaps in
    // the column list and keeps the rest.
    sql.replace(0, 8, u"SELECT "_s + listColumns(def)); // "SELECT *"
    return sql;
}

QString contactListWhere(const PartyDef& def, const QString& condition) {
    QString sql = selectWhere(def.contactTable, condition, def.key);
    sql.replace(0, 8,
                def.party == Party::Customer
                    ? u"SELECT Arcode, Arcontacttitle, Arcontactname, Arcontactbirthday"_s
                    : u"SELECT Apcode, Apcontacttitle, Apcontactname, Apcontactposition, Apcontacttel, "
                      u"Apcontactbirthday"_s);
    return sql;
}

// The same params bind both statements, so both conditions must use the same placeholders; each of
// byText's conditions uses exactly one.
Outcome<SearchHits> both(const db::Database& db, const PartyDef& def, const QString& partyCondition,
                         const QString& contactCondition, const QVariantList& params) {
    SearchHits hits;
    auto parties = selectRows(db, tableDef(def.table), listWhere(def, partyCondition), params);
    if (!parties)
        return Outcome<SearchHits>::failed(parties.error());
    auto contacts =
        selectRows(db, tableDef(def.contactTable), contactListWhere(def, contactCondition), params);
    if (!contacts)
        return Outcome<SearchHits>::failed(contacts.error());
    hits.parties = *parties;
    hits.contacts = *contacts;
    return hits;
}

// The searches customers and suppliers share: the name or the call name
// begins with the text (contacts: their name), or the code is the text.
// Their columns are named after the key's prefix ("Ar", "Ap").
Outcome<SearchHits> byText(const db::Database& db, const PartyDef& def, SearchMode mode,
                           const QString& text) {
    const QString key = latin(def.key);
    const QString prefix = key.left(2);
    if (mode == SearchMode::Code)
        return both(db, def, key + u" = ?"_s, key + u" = ?"_s, {normalisedCode(text)});
    const db::Dialect& d = db.dialect();
    // For a customer, Name mode searches Arname and CallName mode searches Arcallname; contacts
    // always search Arcontactname.
    const QString party = prefix + (mode == SearchMode::CallName ? u"callname"_s : u"name"_s);
    // Both conditions take the same prefix pattern, built once by likePattern.
    return both(db, def, d.like(party), d.like(prefix + u"contactname"_s),
                {db::likePattern(text, db::LikeMatch::Prefix)});
}

QString two(int n) {
    // Pads to two digits, so 7 gives "07", matching the stored dd/mm text.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

Outcome<SearchHits> searchCustomers(const db::Database& db, const CustomerSearch& search) {
    const PartyDef& def = partyDef(Party::Customer);
    if (search.mode != SearchMode::Birthday)
        return byText(db, def, search.mode, search.text);
    // A day or month outside its range counts as 0, meaning any.
    const int day = search.day >= 1 && search.day <= 31 ? search.day : 0;
    const int month = search.month >= 1 && search.month <= 12 ? search.month : 0;
    SearchHits hits;
    // The customer's birthday is stored as its "dd/mm/yyyy" text.
    QString pattern;
    // Day 5 with month 3 gives "05/03/%", day 5 alone gives "05/%" and month 3 alone gives
    // "%/03/%"; with neither, the pattern stays empty and every customer is listed.
    if (day && month)
        pattern = two(day) + u'/' + two(month) + u"/%"_s;
    else if (day)
        pattern = two(day) + u"/%"_s;
    else if (month)
        pattern = u"%/"_s + two(month) + u"/%"_s;
    auto parties = pattern.isEmpty() ? selectRows(db, tableDef(def.table), listWhere(def, {}))
                                     : selectRows(db, tableDef(def.table),
                                                  listWhere(def, u"Arbirthday LIKE ?"_s), {pattern});
    if (!parties)
        return Outcome<SearchHits>::failed(parties.error());
    hits.parties = *parties;
    // A contact's birthday is a date: day and month are compared here rather
    // than through one engine's date functions.
    auto contacts = selectRows(db, tableDef(def.contactTable), selectWhere(def.contactTable, {}, def.key));
    if (!contacts)
        return Outcome<SearchHits>::failed(contacts.error());
    for (const Row& c : *contacts) {
        if (day || month) {
            const QDate b = c.date(u"Arcontactbirthday"_s);
            // Once any filter is set, a contact whose birthday does not read as a valid date is
            // dropped.
            if (!b.isValid() || (day && b.day() != day) || (month && b.month() != month))
                continue;
        }
        hits.contacts << c;
    }
    return hits;
}

Outcome<SearchHits> searchSuppliers(const db::Database& db, const SupplierSearch& search) {
    const PartyDef& def = partyDef(Party::Supplier);
    if (search.mode != SearchMode::Birthday)
        return byText(db, def, search.mode, search.text);
    // The two dates bind to BETWEEN, which includes both ends; the same pair of parameters serves
    // both tables.
    return both(db, def, u"Apbirthday BETWEEN ? AND ?"_s, u"Apcontactbirthday BETWEEN ? AND ?"_s,
                {search.from, search.to});
}

Outcome<QList<Row>> contactsOf(const db::Database& db, Party party, const QString& code) {
    const PartyDef& def = partyDef(party);
    // A party without a contact table gets an empty list, not a failure.
    if (!def.contactTable)
        return QList<Row>();
    return selectRows(db, tableDef(def.contactTable),
                      selectWhere(def.contactTable, latin(def.key) + u" = ?"_s, def.key),
                      {normalisedCode(code)});
}

Outcome<QList<Row>> partyRows(const db::Database& db, Party party, const QString& code) {
    const PartyDef& def = partyDef(party);
    auto rows =
        selectRows(db, tableDef(def.table), selectWhere(def.table, latin(def.key) + u" = ?"_s, def.key),
                   {normalisedCode(code)});
    // A failed read is returned as it is; only the rows of a successful employee read lose their
    // Password.
    if (rows && party == Party::Employee) {
        for (Row& r : *rows)
            r.remove(u"Password"_s);
    }
    return rows;
}

Outcome<QList<Row>> searchEmployees(const db::Database& db, int mode, const QString& text) {
    const PartyDef& def = partyDef(Party::Employee);
    if (mode == 4)
        return partyRows(db, Party::Employee, text);
    // Mode 2 matches from the back, mode 3 anywhere, and any other mode from the front.
    const QString pattern = db::likePattern(text, mode == 2   ? db::LikeMatch::Suffix
                                                  : mode == 3 ? db::LikeMatch::Anywhere
                                                              : db::LikeMatch::Prefix);
    auto rows = selectRows(db, tableDef(def.table),
                           selectWhere(def.table, db.dialect().like(u"Personname"_s), def.key), {pattern});
    if (rows) {
        for (Row& r : *rows)
            r.remove(u"Password"_s);
    }
    return rows;
}

} // namespace mer::parties
