/*
 * Searches the customer table Arcode and prints one immigration card per customer found.
 * searchCustomers reads rows either by a range of codes or by four name LIKE tests, and it types
 * the date columns as dates; emptyCustomers gives the same columns with no rows. cardJob widens
 * each customer row with four birthday-part columns and binds the dd, mm, yyyy and yy variables to
 * them. printCards checks the file name, the customer list and the template before it builds that
 * job.
 */
#include "tours/repimm/services/immigration.h"

#include "db/catalogue.h"
#include "printing/printjob.h"
#include "printing/templatereader.h"
#include "printtargets/sqlsource.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace mer::tours::immigration {

namespace {

const db::TableDef& customers() {
    return *db::findTable(u"Arcode");
}

// Date columns of Arcode are flagged so that they read as dates; customerColumns types every other
// column as text.
printing::TypeHints hints() {
    printing::TypeHints h;
    for (const db::ColumnDef& c : customers().columns)
        if (c.type == db::ColumnType::Date)
            h.insert(QString::fromLatin1(c.name), printing::FieldType::Date);
    return h;
}

std::vector<printing::Column> customerColumns() {
    std::vector<printing::Column> columns;
    const printing::TypeHints types = hints();
    for (const QString& name : db::columnNames(customers()))
        columns.push_back({name, types.value(name, printing::FieldType::Text)});
    return columns;
}

// Column names the birthday parts travel under beside the customer's columns.
QString partColumn(const QString& variable) {
    // For "yyyy" this gives "Birthday_yyyy", a column kept beside the customer's own columns.
    return u"Birthday_"_s + variable;
}

} // namespace

Outcome<std::shared_ptr<printing::DataTable>> searchCustomers(const db::Database& db, const Search& search) {
    QString sql;
    QVariantList params;
    if (search.mode == SearchMode::CodeRange) {
        // Between includes both ends, so a row equal to either code matches. Both codes are
        // trimmed and upper-cased before binding, so " a01 " becomes A01. When the begin code
        // sorts after the end code, no row matches.
        sql = u"Select * From Arcode Where Arcode Between ? And ? Order By Arcode"_s;
        params << search.codeBegin.trimmed().toUpper() << search.codeEnd.trimmed().toUpper();
    } else {
        const db::Dialect& d = db.dialect();
        // A customer matches when any one of its four names matches, which is why the same pattern
        // is bound once for each test.
        sql = u"Select * From Arcode Where %1 or %2 or %3 or %4 Order By Arcode"_s.arg(
            d.like(u"Arname"_s), d.like(u"Arcallname"_s), d.like(u"Arfirstname"_s),
            d.like(u"Arfamilyname"_s));
        // The text is not trimmed here. Begins gives a prefix match, Ends a suffix match and
        // Contains a match anywhere in the name.
        const QString pattern =
            db::likePattern(search.text, search.mode == SearchMode::Begins ? db::LikeMatch::Prefix
                                         : search.mode == SearchMode::Ends ? db::LikeMatch::Suffix
                                                                           : db::LikeMatch::Anywhere);
        params << pattern << pattern << pattern << pattern;
    }
    auto rows = printing::readStatement(db, sql, params, hints());
    if (!rows)
        return rows;
    // An empty result still carries the customer's columns, so that the grid
    // and the designer see them.
    if ((*rows)->columnCount() == 0)
        return emptyCustomers();
    return rows;
}

std::shared_ptr<printing::DataTable> emptyCustomers() {
    return std::make_shared<printing::DataTable>(customerColumns());
}

// For "05/11/1985" the cuts give dd "05", mm "11", yyyy "1985" and yy "85", the last two digits of
// the year.
BirthdayParts birthdayParts(const QString& birthday) {
    // An empty birthday gives four empty parts; cardJob also passes empty text for a null or
    // missing birthday.
    if (birthday.isEmpty())
        return {};
    // Cut by position as stored, not checked: a birthday in another form
    // gives whatever stands there.
    return {birthday.mid(0, 2), birthday.mid(3, 2), birthday.mid(6, 4), birthday.mid(8, 2)};
}

QStringList variableNames() {
    // This order matches the order of the part columns that cardJob appends and of the values it
    // writes for each row.
    return {u"dd"_s, u"mm"_s, u"yyyy"_s, u"yy"_s};
}

printing::PrintJob cardJob(printing::ReportTemplate report, const printing::DataTable& customers,
                           const QString& pictureFolder, const QStringList& pictureRoots) {
    // The customers with their birthday parts beside them, which the four
    // variables follow row by row.
    std::vector<printing::Column> columns;
    // Customer columns keep their names and types; the four part columns follow them as text.
    for (int c = 0; c < customers.columnCount(); ++c)
        columns.push_back({customers.columnName(c), customers.columnType(c)});
    const QStringList variables = variableNames();
    for (const QString& v : variables)
        columns.push_back({partColumn(v), printing::FieldType::Text});
    auto table = std::make_shared<printing::DataTable>(std::move(columns));
    table->reserve(customers.rowCount());
    // Without an Arbirthday column the index is -1, and every row's parts stay empty.
    const int birthday = customers.columnIndex(u"Arbirthday");
    for (int r = 0; r < customers.rowCount(); ++r) {
        QVariantList values;
        for (int c = 0; c < customers.columnCount(); ++c)
            values << customers.value(r, c);
        const QVariant stored = birthday >= 0 ? customers.value(r, birthday) : QVariant();
        // A null birthday becomes empty text, so birthdayParts returns empty parts instead of
        // cutting the text of the null.
        const BirthdayParts parts = birthdayParts(stored.isNull() ? QString() : stored.toString());
        values << parts.dd << parts.mm << parts.yyyy << parts.yy;
        table->appendRow(values);
    }
    printing::PrintJob job(std::move(report));
    job.addSource(kSource, table);
    for (const QString& v : variables)
        job.variables.setColumn(v, kSource, partColumn(v));
    job.dateStyle = DateStyle::BuddhistEra;
    job.pictureFolder = pictureFolder;
    job.pictureRoots = pictureRoots;
    return job;
}

Outcome<printing::PrintOutcome> printCards(const printing::DataTable& customers, const QString& templateFile,
                                           const QString& pictureFolder, const QString& dataFolder) {
    using R = Outcome<printing::PrintOutcome>;
    // The checks run in order. An empty file name, and then an empty customer list, each give a
    // warning with nothing printed; a missing or unreadable file is a failure that names the file.
    if (templateFile.trimmed().isEmpty())
        return printing::PrintOutcome::nothing(kEmptyFileWarning);
    if (customers.rowCount() == 0)
        return printing::PrintOutcome::nothing(kNothingFound);
    if (!QFileInfo::exists(templateFile))
        return R::failed(u"ไม่พบแฟ้มแบบฟอร์ม \"%1\" จึงไม่ได้พิมพ์"_s.arg(templateFile));
    auto report = printing::readTemplateFile(templateFile);
    if (!report)
        return R::failed(u"แฟ้มแบบฟอร์ม \"%1\" ใช้พิมพ์ไม่ได้: %2"_s.arg(
            templateFile, printing::templateFaultForUser(report.error())));
    // Named by its whole path: in messages, and so that a card file named like
    // a built-in print is never taken for that print.
    report->name = QFileInfo(templateFile).absoluteFilePath();
    QStringList roots{dataFolder};
    // Pictures are looked for in the data folder, and in the picture folder only when one is set.
    if (!pictureFolder.isEmpty())
        roots << pictureFolder;
    printing::PrintJob job = cardJob(std::move(report).value(), customers, pictureFolder, roots);
    // Every expression is checked against the data before anything prints.
    return printing::PrintOutcome::of(std::move(job));
}

} // namespace mer::tours::immigration
