#include "reports/services/reportfamily.h"

#include "core/money.h"
#include "core/thaitext.h"
#include "db/catalogue.h"
#include "db/sql.h"
#include "printing/printjob.h"
#include "printing/templatelibrary.h"
#include "services/codelookup.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace mer::reports {

namespace {

// The code of a drop-down item: "1" of "1 : Group", "CNF" of "CNF".
QString itemCode(const QString& item) {
    const qsizetype colon = item.indexOf(u" : "_s);
    return (colon >= 0 ? item.left(colon) : item).trimmed();
}

QString controlSuffix(const QString& control) {
    for (const QString& prefix : {u"Combo"_s, u"Ed"_s})
        if (control.startsWith(prefix))
            return control.mid(prefix.size());
    return control;
}

// The value of `name` for the report's variables: dates as dates (printed in
// the job's era), everything else as the screen shows it.
QVariant variableValue(const Criterion& c, const Criteria& criteria) {
    switch (c.kind) {
    case CriterionKind::Date:
        return criteria.date(c.name);
    case CriterionKind::Code:
        return criteria.text(c.name).trimmed().toUpper();
    case CriterionKind::Choice:
    case CriterionKind::Year:
        return criteria.text(c.name).trimmed();
    }
    return {};
}

bool shows(const ReportChoice& choice, const QString& criterion) {
    return choice.shows.contains(criterion, Qt::CaseInsensitive);
}

} // namespace

Variable Variable::text(QString name, QString text) {
    return {std::move(name), [text = std::move(text)](const Criteria&) {
                return QVariant(text);
            }};
}

Variable Variable::words(QString name, QString criterion, QList<QPair<QString, QString>> words,
                         QString otherwise) {
    return {std::move(name), [criterion = std::move(criterion), words = std::move(words),
                              otherwise = std::move(otherwise)](const Criteria& criteria) {
                const QString code = criteria.text(criterion).trimmed().left(1);
                for (const auto& [value, text] : words)
                    if (!code.isEmpty() && code.compare(value, Qt::CaseInsensitive) == 0)
                        return QVariant(text);
                return QVariant(otherwise);
            }};
}

QString ReportChoice::labelOf(const Criterion& criterion) const {
    const CriterionLook look = lookOf(criterion);
    return look.label;
}

CriterionLook ReportChoice::lookOf(const Criterion& criterion) const {
    CriterionLook own{criterion.name, criterion.label, criterion.lookup, criterion.lookupColumn,
                      criterion.nameColumn};
    for (const CriterionLook& look : looks) {
        if (look.criterion.compare(criterion.name, Qt::CaseInsensitive) != 0)
            continue;
        if (!look.label.isEmpty())
            own.label = look.label;
        if (!look.lookup.isEmpty()) {
            own.lookup = look.lookup;
            own.lookupColumn = look.lookupColumn;
            own.nameColumn = look.nameColumn;
        }
    }
    return own;
}

ScratchFiller firstRowOfEach(QString key) {
    return [key = std::move(key)](const printing::DataSource& rows) {
        std::vector<printing::Column> columns;
        for (int c = 0; c < rows.columnCount(); ++c)
            columns.push_back({rows.columnName(c), rows.columnType(c)});
        auto table = std::make_shared<printing::DataTable>(columns);
        const int k = rows.columnIndex(key);
        QSet<QString> seen;
        for (int r = 0; r < rows.rowCount(); ++r) {
            const QString value = k >= 0 ? db::text(rows.value(r, k)).trimmed() : QString();
            if (seen.contains(value))
                continue;
            seen.insert(value);
            QVariantList row;
            row.reserve(rows.columnCount());
            for (int c = 0; c < rows.columnCount(); ++c)
                row << rows.value(r, c);
            table->appendRow(row);
        }
        return table;
    };
}

ScratchFiller commissionFiller(QStringList identity) {
    return [identity = std::move(identity)](const printing::DataSource& grouped) {
        using printing::FieldType;
        auto valueOf = [&](int row, const QString& column) {
            const int c = grouped.columnIndex(column);
            return c >= 0 ? grouped.value(row, c) : QVariant();
        };
        std::vector<printing::Column> columns;
        for (const QString& name : identity) {
            const int c = grouped.columnIndex(name);
            columns.push_back({name, c >= 0 ? grouped.columnType(c) : FieldType::Text});
        }
        for (const char* name : {"Salequan", "Totalall", "Commitrate", "Commitsale", "Commitcenter"})
            columns.push_back({QString::fromLatin1(name), FieldType::Number});
        auto table = std::make_shared<printing::DataTable>(columns);
        for (int r = 0; r < grouped.rowCount(); ++r) {
            const QString type = db::text(valueOf(r, u"Committype"_s)).trimmed();
            if (type != u"1" && type != u"2")
                continue;
            const double places = db::number(valueOf(r, u"Salequans"_s));
            const Money total = db::money(valueOf(r, u"Totalalls"_s));
            auto share = [&](const QString& column) {
                const double rate = db::number(valueOf(r, column));
                return type == u"1" ? Money::fromDouble(rate) * places : total.percent(rate);
            };
            QVariantList row;
            for (const QString& name : identity)
                row << valueOf(r, name);
            row << places << QVariant::fromValue(total) << QVariant::fromValue(share(u"Commitrate"_s))
                << QVariant::fromValue(share(u"Commitsale"_s))
                << QVariant::fromValue(share(u"Commitcenter"_s));
            table->appendRow(row);
        }
        return table;
    };
}

const Criterion* ReportScreenDef::criterion(QStringView name) const {
    for (const Criterion& c : criteria)
        if (name.compare(c.name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

void Criteria::set(const QString& name, const QVariant& value) {
    m_values.insert(name.toLower(), value);
}

QVariant Criteria::value(QStringView name) const {
    return m_values.value(name.toString().toLower());
}

QString Criteria::text(QStringView name) const {
    return value(name).toString();
}

QDate Criteria::date(QStringView name) const {
    const QVariant v = value(name);
    return v.metaType() == QMetaType::fromType<QDate>() ? v.toDate() : QDate();
}

bool Criteria::contains(QStringView name) const {
    return m_values.contains(name.toString().toLower());
}

QDate rangeEndAfter(const QDate& last) {
    if (!last.isValid())
        return {};
    // 31/12/9999, the last day of the date fields, has no day after it that
    // is written with four figures: neither back end takes 10000-01-01.
    static const QDate lastDay(9999, 12, 31);
    return last >= lastDay ? lastDay : last.addDays(1);
}

std::optional<int> christianYear(const QString& buddhistYear) {
    bool ok = false;
    const int year = buddhistYear.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return mer::christianYear(year);
}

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
        }
        break;
    case CriterionKind::Year:
        if (auto year = christianYear(text))
            return *year + 543;
        return {};
    }
    return {};
}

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
            params << db::param(rangeEndAfter(c ? criteria.date(c->name) : QDate()));
            break;
        case Param::Kind::YearBegin:
        case Param::Kind::YearAfter:
        case Param::Kind::MonthBegin: {
            const auto year = c ? christianYear(criteria.text(c->name)) : std::nullopt;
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

Outcome<printing::PrintOutcome> reportJob(const ReportScreenDef& screen, int choice, const Criteria& criteria,
                                          const ReportRequest& request) {
    using R = Outcome<printing::PrintOutcome>;
    if (choice < 0 || choice >= screen.choices.size())
        return R::failed(u"%1 has no report %2"_s.arg(screen.screen).arg(choice + 1));
    if (const QString warning = criteriaWarning(screen, choice, criteria); !warning.isEmpty())
        return printing::PrintOutcome::nothing(warning);
    const ReportChoice& chosen = screen.choices.at(choice);

    auto rows = printing::readStatement(request.db, chosen.statement(),
                                        statementParams(screen, choice, criteria), chosen.hints);
    if (!rows)
        return R::failed(rows.error());
    std::shared_ptr<printing::DataTable> source = *rows;
    std::shared_ptr<printing::DataTable> scratch;
    if (chosen.scratchOnly && chosen.fill)
        source = chosen.fill(**rows);
    else if (chosen.fill && (*rows)->rowCount() > 0)
        scratch = chosen.fill(**rows);
    // The empty-result test looks at what the template prints as its master
    // source: the statement's rows, unless the choice prints only its scratch table.
    if (source->rowCount() == 0)
        return printing::PrintOutcome::nothing(reportText::nothingToReport);

    auto report = printing::loadTemplate(chosen.templateName, request.dataFolder);
    if (!report)
        return R::failed(report.error());
    printing::PrintJob job(*report);
    job.addSource(u"frxDBDataset"_s, source);
    if (scratch)
        job.addSource(u"frxDBDataset1"_s, scratch);
    job.setVariable(u"CompanyName"_s, request.companyName);
    for (const Criterion& c : screen.criteria)
        job.setVariable(c.name, variableValue(c, criteria));
    job.setVariable(u"Title"_s, chosen.title);
    for (const Variable& v : chosen.variables)
        job.setVariable(v.name, v.value(criteria));
    return printing::PrintOutcome::of(std::move(job));
}

Outcome<std::shared_ptr<printing::DataTable>> reportRows(const ReportScreenDef& screen, int choice,
                                                         const Criteria& criteria, const db::Database& db) {
    using R = Outcome<std::shared_ptr<printing::DataTable>>;
    if (choice < 0 || choice >= screen.choices.size())
        return R::failed(u"%1 has no report %2"_s.arg(screen.screen).arg(choice + 1));
    const ReportChoice& chosen = screen.choices.at(choice);
    auto rows = printing::readStatement(db, chosen.statement(), statementParams(screen, choice, criteria),
                                        chosen.hints);
    if (!rows)
        return R::failed(rows.error());
    if (chosen.scratchOnly && chosen.fill)
        return chosen.fill(**rows);
    return *rows;
}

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
            criteria.set(c->name, given.trimmed());
            break;
        case CriterionKind::Choice: {
            const QString wanted = given.trimmed();
            QString item;
            bool found = false;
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

QString labelName(const Criterion& c) {
    return c.labelName.isEmpty() ? u"Label"_s + controlSuffix(c.control) : c.labelName;
}

QList<Criterion> dateRange() {
    Criterion begin;
    begin.name = u"daybegin"_s;
    begin.control = u"EdDaybegin"_s;
    begin.kind = CriterionKind::Date;
    begin.label = u"ตั้งแต่วันที่"_s;
    begin.labelName = u"Labelbegin"_s;
    Criterion end = begin;
    end.name = u"dayend"_s;
    end.control = u"EdDayend"_s;
    end.label = u"ถึงวันที่"_s;
    end.labelName = u"LabelEnd"_s;
    return {begin, end};
}

Criterion codeCriterion(const QString& control, const QString& label, const QString& lookup,
                        const QString& seekButton, const QString& lookupColumn, const QString& checkTable) {
    Criterion c;
    c.name = controlSuffix(control).toLower();
    c.control = control;
    c.kind = CriterionKind::Code;
    c.label = label;
    c.lookup = lookup;
    c.seekButton = seekButton;
    c.lookupColumn = lookupColumn;
    c.checkTable = checkTable;
    return c;
}

Criterion choiceCriterion(const QString& control, const QString& label, const QStringList& items,
                          ChoicePasses passes, int resetItem) {
    Criterion c;
    c.name = controlSuffix(control).toLower();
    c.control = control;
    c.kind = CriterionKind::Choice;
    c.label = label;
    c.items = items;
    c.passes = passes;
    c.resetItem = resetItem;
    return c;
}

ReportChoice reportChoice(QString caption, QStringList shows, QStringList lines, QList<Param> params,
                          QString templateName, QString title) {
    ReportChoice c;
    c.title = title.isEmpty() ? caption : std::move(title);
    c.caption = std::move(caption);
    c.shows = std::move(shows);
    c.lines = std::move(lines);
    c.params = std::move(params);
    c.templateName = std::move(templateName);
    return c;
}

QList<Param> dateRangeParams() {
    return {Param::value(u"daybegin"_s), Param::dayAfter(u"dayend"_s)};
}

} // namespace mer::reports
