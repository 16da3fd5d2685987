/*
 * Implements the pieces report screens are declared with: criteria named after their controls,
 * factories for date-range, code and choice criteria and for report choices, and the
 * rvalue-qualified setters that chain onto a ReportChoice or Criterion in a declaration. Criteria
 * stores its values under lower-cased names, so every read and write ignores case. A Variable
 * holds a lambda that captures its text or word table and is evaluated against the Criteria when a
 * job is built. A choice's view of a criterion starts from the criterion's own label and lookup,
 * then takes overrides from its matching looks in order.
 */
#include "reports/services/reporttypes.h"

#include "db/sql.h"

using namespace Qt::StringLiterals;

namespace mer::reports {

namespace {

// Strips the first matching prefix, checking "Combo" before "Ed", case-sensitively: "ComboStatus"
// becomes "Status", and "Tourcode" has no prefix and comes back whole.
QString controlSuffix(const QString& control) {
    for (const QString& prefix : {u"Combo"_s, u"Ed"_s})
        if (control.startsWith(prefix))
            return control.mid(prefix.size());
    return control;
}

// A criterion named after its control ("EdTourcode" → "tourcode").
Criterion namedAfter(const QString& control, CriterionKind kind, const QString& label) {
    Criterion c;
    // The name is lower-cased so that it matches the keys Criteria::set stores.
    c.name = controlSuffix(control).toLower();
    c.control = control;
    c.kind = kind;
    c.label = label;
    return c;
}

} // namespace

// The captured text is returned on every evaluation, whatever the criteria hold.
Variable Variable::text(QString name, QString text) {
    return {std::move(name), [text = std::move(text)](const Criteria&) {
                return QVariant(text);
            }};
}

Variable Variable::words(QString name, QString criterion, QList<QPair<QString, QString>> words,
                         QString otherwise) {
    return {std::move(name), [criterion = std::move(criterion), words = std::move(words),
                              otherwise = std::move(otherwise)](const Criteria& criteria) {
                // Only the first non-blank character of the criterion's text is compared with each
                // word's value, ignoring case, and the first match wins. For example, " a : All"
                // gives "a", which matches a value "A". A value longer than one character never
                // matches. Blank text matches nothing and yields `otherwise`.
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

// Each look whose criterion name matches, ignoring case, replaces the label when it has one. When
// it names a lookup, it replaces the lookup and both of its columns together. With several
// matches, the last non-empty one wins.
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

// Rvalue-qualified so that it chains onto a temporary in a declaration. It records the name's
// control and column, marks the name hidden and moves the criterion out.
Criterion Criterion::withHiddenName(QString control, QString column) && {
    nameControl = std::move(control);
    nameColumn = std::move(column);
    nameHidden = true;
    return std::move(*this);
}

Criterion Criterion::keptAfterReset() && {
    keptOnReset = true;
    return std::move(*this);
}

QStringList dateRangeNames() {
    return {u"daybegin"_s, u"dayend"_s};
}

// Each listed column gets a Number hint, which is handed to readStatement with the statement.
// Names are read as Latin-1.
ReportChoice ReportChoice::numbers(std::initializer_list<const char*> columns) && {
    for (const char* c : columns)
        hints.insert(QString::fromLatin1(c), printing::FieldType::Number);
    return std::move(*this);
}

ReportChoice ReportChoice::filledBy(ScratchFiller filler) && {
    fill = std::move(filler);
    return std::move(*this);
}

ReportChoice ReportChoice::filledFor(CriteriaFiller filler) && {
    fillFor = std::move(filler);
    return std::move(*this);
}

ReportChoice ReportChoice::withVariables(QList<Variable> list) && {
    variables = std::move(list);
    return std::move(*this);
}

ReportChoice ReportChoice::focusing(QString criterion) && {
    focus = std::move(criterion);
    return std::move(*this);
}

// Linear search ignoring case: the first criterion with the name is returned, or nullptr when
// there is none.
const Criterion* ReportScreenDef::criterion(QStringView name) const {
    for (const Criterion& c : criteria)
        if (name.compare(c.name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// Keys are lower-cased here and in every read below, so "DayBegin" and "daybegin" are one entry.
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
    // Only a value stored as a QDate counts. A date stored as text, or a missing value, gives an
    // invalid QDate; it is not parsed.
    return v.metaType() == QMetaType::fromType<QDate>() ? v.toDate() : QDate();
}

bool Criteria::contains(QStringView name) const {
    return m_values.contains(name.toString().toLower());
}

// The exclusive end of a range whose last day is `last`: the day after it, so a "< ?" bound still
// takes in the whole last day. An invalid date stays invalid.
QDate rangeEndAfter(const QDate& last) {
    if (!last.isValid())
        return {};
    // 31/12/9999, the last day of the date fields, has no day after it that
    // is written with four figures: neither back end takes 10000-01-01.
    static const QDate lastDay(9999, 12, 31);
    return last >= lastDay ? lastDay : last.addDays(1);
}

QString labelName(const Criterion& c) {
    // Without an explicit label name, "Label" plus the control's suffix is used, e.g. "EdTourcode"
    // gives "LabelTourcode".
    return c.labelName.isEmpty() ? u"Label"_s + controlSuffix(c.control) : c.labelName;
}

QList<Criterion> dateRange() {
    Criterion begin;
    begin.name = u"daybegin"_s;
    begin.control = u"EdDaybegin"_s;
    begin.kind = CriterionKind::Date;
    begin.label = u"ตั้งแต่วันที่"_s;
    begin.labelName = u"Labelbegin"_s;
    // The end is copied from the begin so that it keeps the Date kind; only its name, control,
    // label and label name are replaced. These names are the ones dateRangeNames and
    // dateRangeParams use.
    Criterion end = begin;
    end.name = u"dayend"_s;
    end.control = u"EdDayend"_s;
    end.label = u"ถึงวันที่"_s;
    end.labelName = u"LabelEnd"_s;
    return {begin, end};
}

Criterion codeCriterion(const QString& control, const QString& label, const QString& lookup,
                        const QString& seekButton, const QString& lookupColumn, const QString& checkTable) {
    Criterion c = namedAfter(control, CriterionKind::Code, label);
    c.lookup = lookup;
    c.seekButton = seekButton;
    c.lookupColumn = lookupColumn;
    c.checkTable = checkTable;
    return c;
}

Criterion choiceCriterion(const QString& control, const QString& label, const QStringList& items,
                          ChoicePasses passes, int resetItem) {
    Criterion c = namedAfter(control, CriterionKind::Choice, label);
    c.items = items;
    c.passes = passes;
    c.resetItem = resetItem;
    return c;
}

ReportChoice reportChoice(QString caption, QStringList shows, QStringList lines, QList<Param> params,
                          QString templateName, QString title) {
    ReportChoice c;
    // The title falls back to the caption, so it is read before the caption is moved out; swapping
    // these two lines would leave the title empty.
    c.title = title.isEmpty() ? caption : std::move(title);
    c.caption = std::move(caption);
    c.shows = std::move(shows);
    c.lines = std::move(lines);
    c.params = std::move(params);
    c.templateName = std::move(templateName);
    return c;
}

QList<Param> dateRangeParams() {
    // Pairs with statements of the form ">= ? And < ?", as dailyReceipts writes: the begin day is
    // bound as is, and the end through Param::dayAfter.
    return {Param::value(u"daybegin"_s), Param::dayAfter(u"dayend"_s)};
}

} // namespace mer::reports
