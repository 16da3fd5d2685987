/*
 * Turns the values given for a report screen's criteria into checked values and into the parameter
 * list of the chosen report's statement. resetCriteria gives each criterion its default, and
 * criteriaFromOptions lays command-line options over those defaults. criteriaWarning checks the
 * dates and years that the chosen report shows, and statementParams then yields one value per
 * Param of that report. Years are kept as Buddhist-era text and pass through christianYear
 * wherever they are read. reportHelp describes the same choices and criteria as text, and
 * checkCode looks up a typed code in the criterion's check table.
 */
#include "reports/services/reportcriteria.h"

#include "core/thaitext.h"
#include "db/catalogue.h"
#include "db/sql.h"
#include "services/codelookup.h"

using namespace Qt::StringLiterals;

namespace mer::reports {

namespace {

// The code of a drop-down item: "1" of "1 : Group", "CNF" of "CNF".
QString itemCode(const QString& item) {
    // "1 : Group" has its separator at index 1 and gives "1"; "CNF" has no separator and gives the
    // whole item, trimmed.
    const qsizetype colon = item.indexOf(u" : "_s);
    return (colon >= 0 ? item.left(colon) : item).trimmed();
}

bool shows(const ReportChoice& choice, const QString& criterion) {
    return choice.shows.contains(criterion, Qt::CaseInsensitive);
}

} // namespace

// Empty or non-numeric text gives nullopt, which criteriaWarning and criteriaFromOptions treat as
// a bad year. A number is handed on to mer::christianYear.
std::optional<int> christianYear(const QString& buddhistYear) {
    bool ok = false;
    const int year = buddhistYear.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return mer::christianYear(year);
}

// A code goes out upper-cased and trimmed, so " ab12 " becomes "AB12". For a drop-down,
// FirstCharacter turns "N : Open" into "N" and FirstCharacterPattern turns it into "N%". Code
// keeps the part before " : " and gives an empty string for an item without one. A year is passed
// as christianYear's result plus 543, or as an empty QVariant when the text is not a number.
QVariant passedValue(const Criterion& c, const Criteria& criteria) {
    const QString text = criteria.text(c.name);
    switch (c.kind) {
    case CriterionKind::Date:
        return db::param(criteria.date(c.name));
    case CriterionKind::Code:
        return text.trimmed().toUpper();
    case CriterionKind::Choice:
        switch (c.passes) {
        case ChoicePasses::ItemText:
            return text.trimmed();
        case ChoicePasses::FirstCharacter:
            return text.trimmed().left(1);
        case ChoicePasses::FirstCharacterPattern:
            return QString(text.trimmed().left(1) + u'%');
        case ChoicePasses::Code:
            return text.contains(u" : "_s) ? itemCode(text) : QString();
        }
        break;
    case CriterionKind::Year:
        if (auto year = christianYear(text))
            return *year + 543;
        return {};
    }
    return {};
}

// Checks only the criteria the chosen report shows, in the screen's order, and returns the first
// complaint. An out-of-range choice, or a screen with no bad date or year, gives an empty string.
QString criteriaWarning(const ReportScreenDef& screen, int choice, const Criteria& criteria) {
    if (choice < 0 || choice >= screen.choices.size())
        return {};
    const ReportChoice& chosen = screen.choices.at(choice);
    for (const Criterion& c : screen.criteria) {
        if (!shows(chosen, c.name))
            continue;
        if (c.kind == CriterionKind::Date && !criteria.date(c.name).isValid())
            return reportText::badDate.arg(c.label);
        if (c.kind == CriterionKind::Year && !christianYear(criteria.text(c.name)))
            return reportText::badYear.arg(c.label);
    }
    return {};
}

// Yields one value per Param of the choice, in the order of the Param list, which has to match the
// statement's placeholders. A Param that names no criterion asserts in debug builds and otherwise
// passes a null value.
QVariantList statementParams(const ReportScreenDef& screen, int choice, const Criteria& criteria) {
    QVariantList params;
    if (choice < 0 || choice >= screen.choices.size())
        return params;
    for (const Param& p : screen.choices.at(choice).params) {
        const Criterion* c = p.kind == Param::Kind::Fixed ? nullptr : screen.criterion(p.criterion);
        Q_ASSERT_X(p.kind == Param::Kind::Fixed || c, "statementParams", "a parameter names no criterion");
        switch (p.kind) {
        case Param::Kind::Fixed:
            params << p.fixed;
            break;
        case Param::Kind::Value:
            params << (c ? passedValue(*c, criteria) : QVariant());
            break;
        case Param::Kind::DayAfter:
            // The end of a range goes through rangeEndAfter, to suit statements whose end bound is
            // exclusive, such as Days < ?.
            params << db::param(rangeEndAfter(c ? criteria.date(c->name) : QDate()));
            break;
        case Param::Kind::YearBegin:
        case Param::Kind::YearAfter:
        case Param::Kind::MonthBegin: {
            const auto year = c ? christianYear(criteria.text(c->name)) : std::nullopt;
            // Year kinds become the first day of a month. YearBegin of 2024 gives 2024-01-01;
            // YearAfter uses month 13, so addMonths(12) gives 2025-01-01; MonthBegin with month 4
            // gives 2024-04-01. A year that does not parse passes a null date.
            const int month = p.kind == Param::Kind::MonthBegin  ? p.month
                              : p.kind == Param::Kind::YearAfter ? 13
                                                                 : 1;
            params << db::param(year ? QDate(*year, 1, 1).addMonths(month - 1) : QDate());
            break;
        }
        }
    }
    return params;
}

// Dates start at today, and years start at today's year plus 543 as text, so 2024 gives "2567".
// Codes start empty. A drop-down starts at its resetItem, or empty when that index lies outside
// its items.
Criteria resetCriteria(const ReportScreenDef& screen, const QDate& today) {
    Criteria criteria;
    for (const Criterion& c : screen.criteria) {
        switch (c.kind) {
        case CriterionKind::Date:
            criteria.set(c.name, today);
            break;
        case CriterionKind::Code:
            criteria.set(c.name, QString());
            break;
        case CriterionKind::Choice:
            criteria.set(c.name, c.resetItem >= 0 && c.resetItem < c.items.size() ? c.items.at(c.resetItem)
                                                                                  : QString());
            break;
        case CriterionKind::Year:
            criteria.set(c.name, QString::number(today.year() + 543));
            break;
        }
    }
    return criteria;
}

// Starts from resetCriteria, so any criterion not named in the options keeps its default. Fails on
// the first option the chosen report does not show. The error for a bad choice counts reports from
// 1.
Outcome<Criteria> criteriaFromOptions(const ReportScreenDef& screen, int choice,
                                      const QList<QPair<QString, QString>>& options, const QDate& today) {
    using R = Outcome<Criteria>;
    if (choice < 0 || choice >= screen.choices.size())
        return R::failed(
            u"--choice is a report of %1 from 1 to %2"_s.arg(screen.screen).arg(screen.choices.size()));
    const ReportChoice& chosen = screen.choices.at(choice);
    Criteria criteria = resetCriteria(screen, today);
    for (const auto& [option, given] : options) {
        const Criterion* c = screen.criterion(option);
        if (!c || !shows(chosen, c->name))
            return R::failed(u"--%1 is not a criterion of report %2 of %3 (see --help)"_s.arg(option)
                                 .arg(choice + 1)
                                 .arg(screen.screen));
        switch (c->kind) {
        case CriterionKind::Date: {
            // Only ISO dates are accepted, for example 2024-03-31.
            const QDate d = QDate::fromString(given.trimmed(), Qt::ISODate);
            if (!d.isValid())
                return R::failed(u"--%1: "_s.arg(c->name) + reportText::badDate.arg(c->label) +
                                 u" (yyyy-mm-dd)"_s);
            criteria.set(c->name, d);
            break;
        }
        case CriterionKind::Code:
            criteria.set(c->name, given.trimmed().toUpper());
            break;
        case CriterionKind::Year:
            if (!christianYear(given))
                return R::failed(u"--%1: "_s.arg(c->name) + reportText::badYear.arg(c->label));
            // The year is only checked here and is kept as trimmed text; the conversion waits for
            // passedValue or statementParams.
            criteria.set(c->name, given.trimmed());
            break;
        case CriterionKind::Choice: {
            const QString wanted = given.trimmed();
            QString item;
            bool found = false;
            // Items are tried in this order: the whole text, then the code before " : ", both
            // without regard to case, then a number from 1 to the item count, then, for an
            // editable drop-down, the typed text itself. With items "A : All" and "N : Open", "n"
            // picks the second item by code and "2" picks it by number. A code that equals a
            // number wins over the position.
            for (const QString& i : c->items) {
                if (i.trimmed().compare(wanted, Qt::CaseInsensitive) == 0 ||
                    (!wanted.isEmpty() && itemCode(i).compare(wanted, Qt::CaseInsensitive) == 0)) {
                    item = i;
                    found = true;
                    break;
                }
            }
            bool isNumber = false;
            const int n = wanted.toInt(&isNumber);
            if (!found && isNumber && n >= 1 && n <= c->items.size()) {
                item = c->items.at(n - 1);
                found = true;
            }
            if (!found && c->editable) {
                item = wanted;
                found = true;
            }
            if (!found) {
                QStringList listed;
                for (int i = 0; i < c->items.size(); ++i)
                    listed << u"%1 \"%2\""_s.arg(i + 1).arg(c->items.at(i));
                return R::failed(
                    u"--%1: no item \"%2\"; the items are %3"_s.arg(c->name, given, listed.join(u", "_s)));
            }
            criteria.set(c->name, item);
            break;
        }
        }
    }
    return criteria;
}

QString reportHelp(const ReportScreenDef& screen) {
    QString out = u"%1 \"%2\"\n\nReports (--choice N):\n"_s.arg(screen.screen, screen.caption);
    for (int i = 0; i < screen.choices.size(); ++i) {
        const ReportChoice& c = screen.choices.at(i);
        QStringList options;
        for (const Criterion& criterion : screen.criteria)
            if (shows(c, criterion.name))
                options << u"--"_s + criterion.name +
                               (c.labelOf(criterion) != criterion.label ? u" (%1)"_s.arg(c.labelOf(criterion))
                                                                        : QString());
        // Report numbers are 1-based and right-aligned in two columns, as --choice expects. An
        // option shows the choice's own label in brackets when it differs from the criterion's
        // label.
        out += u"  %1  %2\n"_s.arg(i + 1, 2).arg(c.caption);
        out += u"      %1\n"_s.arg(options.isEmpty() ? u"(no criteria)"_s : options.join(u' '));
    }
    out += u"\nCriteria:\n"_s;
    for (const Criterion& c : screen.criteria) {
        QString how;
        switch (c.kind) {
        case CriterionKind::Date:
            how = u"a date, yyyy-mm-dd (default: today)"_s;
            break;
        case CriterionKind::Code:
            how = u"a code, at most %1 characters"_s.arg(c.maxLength);
            break;
        case CriterionKind::Year:
            how = u"a year of the Buddhist era (default: this year)"_s;
            break;
        case CriterionKind::Choice: {
            QStringList items;
            for (int i = 0; i < c.items.size(); ++i)
                items << u"%1 \"%2\""_s.arg(i + 1).arg(c.items.at(i));
            how = u"an item's text, code or number: %1"_s.arg(items.join(u", "_s));
            if (c.editable)
                how += u", or any text"_s;
            break;
        }
        }
        out += u"  --%1  %2: %3\n"_s.arg(c.name, c.label, how);
    }
    return out;
}

// Fails when the criterion's check table is unknown or has no key, and passes a lookup error
// through. A code that is not found is a success holding an empty optional. A found code returns
// the text of the first key column and, when nameColumn is set, the name.
Outcome<std::optional<FoundCode>> checkCode(const db::Database& db, const Criterion& criterion,
                                            const QString& code) {
    using R = Outcome<std::optional<FoundCode>>;
    const db::TableDef* table = db::findTable(criterion.checkTable);
    if (!table || table->key.empty())
        return R::failed(u"no table %1 to check the code in"_s.arg(criterion.checkTable));
    auto row = services::findCode(db, *table, code);
    if (!row)
        return R::failed(row.error());
    if (!row->has_value())
        return std::optional<FoundCode>();
    const db::Row& found = **row;
    return std::optional<FoundCode>(
        FoundCode{found.text(QString::fromLatin1(table->key.front())),
                  criterion.nameColumn.isEmpty() ? QString() : found.text(criterion.nameColumn)});
}

} // namespace mer::reports
