/*
 * Maps each CodeTable value to its catalogue table by name, then fetches a code's row by key
 * through db::findByKey. The enum overload only resolves the table and passes on to the TableDef
 * overload.
 */
#include "services/codelookup.h"

using namespace Qt::StringLiterals;

namespace mer::services {

const db::TableDef& codeTableDef(CodeTable table) {
    // The switch has no default, so any value not listed falls back to Departcode.
    const char16_t* name = u"Departcode";
    switch (table) {
    case CodeTable::CustomerGroup:
        name = u"Argroupcode";
        break;
    case CodeTable::Level:
        name = u"Levelcode";
        break;
    case CodeTable::Occupation:
        name = u"occcode";
        break;
    case CodeTable::Position:
        name = u"Positioncode";
        break;
    case CodeTable::Option:
        name = u"optioncode";
        break;
    case CodeTable::SupplierGroup:
        name = u"Apgroupcode";
        break;
    case CodeTable::City:
        name = u"citycode";
        break;
    case CodeTable::Country:
        name = u"countrycode";
        break;
    case CodeTable::Department:
        name = u"Departcode";
        break;
    case CodeTable::Income:
        name = u"recvcode";
        break;
    case CodeTable::PackagePrice:
        name = u"Packagepricecode";
        break;
    case CodeTable::Cost:
        name = u"costcode";
        break;
    case CodeTable::Commission:
        name = u"commitcode";
        break;
    case CodeTable::Staff:
        name = u"Personcode";
        break;
    case CodeTable::Supplier:
        name = u"Apcode";
        break;
    case CodeTable::Customer:
        name = u"Arcode";
        break;
    case CodeTable::Goods:
        name = u"stcode";
        break;
    case CodeTable::Souvenir:
        name = u"surcode";
        break;
    }
    return db::tableDef(QStringView(name));
}

Outcome<std::optional<db::Row>> findCode(const db::Database& db, const db::TableDef& table,
                                         const QString& code) {
    // A blank or all-space code returns an empty optional without a query. Otherwise the code as
    // given is the single key value.
    if (code.trimmed().isEmpty())
        return std::optional<db::Row>();
    return db::findByKey(db, table, {code});
}

Outcome<std::optional<db::Row>> findCode(const db::Database& db, CodeTable table, const QString& code) {
    return findCode(db, codeTableDef(table), code);
}

} // namespace mer::services
