/*
 * Resolves a report template against a print job once, then evaluates the resolved text repeatedly
 * while printing. Binder walks the template's bands, groups and detail lists and parses every text
 * and value-map expression. It replaces each field reference with a data-source pointer and column
 * index, each variable with its value and each text style with a document style. Any unknown
 * source, field, variable or number format throws Failure, which bindReport turns into a failed
 * Outcome naming the template, line and object. evaluate and objectText then read the bound
 * segments against an EvalContext, choosing the row per segment and optionally reporting one
 * numeric value.
 */
#include "printing/boundreport.h"

using namespace Qt::StringLiterals;

namespace mer::printing {

namespace {

using Kind = Segment::Kind;

class Binder {
public:
    Binder(const PrintJob& job, Document& doc)
        : m_job(job)
        , m_doc(doc)
        , m_report(job.report) {}

    // Bands are bound in the order title, page header, groups, master, details, summary and page
    // footer.
    BoundReport bind() {
        BoundReport r;
        if (m_report.master) {
            const SourceBinding* master = m_job.findSource(m_report.masterSource);
            if (!master || !master->source)
                fail(m_report.master->line, u"<master>"_s,
                     u"unknown data source \"%1\"%2"_s.arg(m_report.masterSource, knownSources()));
            r.masterSource = master->source.get();
        }
        // Set before the first bindBand call, because bindSegment compares each field's source
        // against it to mark master fields.
        m_master = r.masterSource;
        r.title = bindBand(m_report.title);
        r.pageHeader = bindBand(m_report.pageHeader);
        for (const Group& g : m_report.groups) {
            BoundGroup bg;
            QString condition = g.condition.trimmed();
            // A condition may be written with or without its brackets.
            if (!condition.contains(u'['))
                condition = u'[' + condition + u']';
            bg.condition = bindText(condition, g.line, u"<group>"_s);
            bg.keepTogether = g.keepTogether;
            bg.header = bindBand(g.header);
            bg.footer = bindBand(g.footer);
            r.groups.push_back(std::move(bg));
        }
        r.master = bindBand(m_report.master);
        for (const DetailList& d : m_report.details) {
            const SourceBinding* binding = m_job.findSource(d.source);
            if (!binding || !binding->source)
                fail(d.line, u"<detail>"_s, u"unknown data source \"%1\"%2"_s.arg(d.source, knownSources()));
            BoundDetail bd;
            bd.source = binding->source.get();
            bd.printEmpty = d.printEmpty;
            bd.header = bindBand(d.header);
            // Only the row band follows the list's rows; its header and footer
            // show the first row, as any other source does.
            m_detail = bd.source;
            bd.band = bindBand(d.band);
            // Cleared right after the row band, so the footer and every later band see the source
            // as a non-detail one.
            m_detail = nullptr;
            bd.footer = bindBand(d.footer);
            r.details.push_back(std::move(bd));
        }
        r.summary = bindBand(m_report.summary);
        r.pageFooter = bindBand(m_report.pageFooter);
        return r;
    }

    struct Failure {
        QString message;
    };

private:
    // Throws rather than returns, so any nested binding step can abandon the whole binding;
    // bindReport catches it.
    [[noreturn]] void fail(int line, const QString& where, const QString& message) const {
        throw Failure{u"%1, line %2: %3: %4"_s.arg(m_report.name).arg(line).arg(where, message)};
    }

    // Appended to unknown-source messages, for example '; the job has "frxDBDataset"'.
    QString knownSources() const {
        QStringList names;
        for (const SourceBinding& b : m_job.sources)
            names << u"\"%1\""_s.arg(b.alias);
        return names.isEmpty() ? u"; the job has no data sources"_s
                               : u"; the job has "_s + names.join(u", "_s);
    }

    std::optional<BoundBand> bindBand(const std::optional<Band>& band) {
        if (!band)
            return std::nullopt;
        return bindBand(*band);
    }

    BoundBand bindBand(const Band& band) {
        BoundBand b;
        // The bound band points into the job's template, so the job's report must outlive the
        // BoundReport.
        b.band = &band;
        for (const ReportObject& o : band.objects)
            b.objects.push_back(bindObject(o));
        return b;
    }

    static QString objectPlace(const ReportObject& o) {
        static const QString kinds[] = {u"text"_s, u"line"_s, u"rect"_s, u"picture"_s};
        const QString kind = kinds[static_cast<int>(o.kind)];
        return o.name.isEmpty() ? u"<%1>"_s.arg(kind) : u"<%1> \"%2\""_s.arg(kind, o.name);
    }

    BoundObject bindObject(const ReportObject& o) {
        BoundObject b;
        b.object = &o;
        const QString place = objectPlace(o);
        // Only text and picture objects carry a bound expression; other kinds have none.
        if (o.kind == ObjectKind::Text || o.kind == ObjectKind::Picture)
            b.text = bindText(o.text, o.line, place);
        // Every object's format is parsed, whatever its kind, and one that does not parse fails
        // the binding.
        if (auto format = NumberFormat::parse(o.format))
            b.format = *format;
        else
            fail(o.line, place, u"unknown number format \"%1\""_s.arg(o.format));
        // A value map is bound only when it has a key expression, and each entry's text is bound
        // as an expression of its own.
        if (!o.mapKey.isEmpty()) {
            b.mapKey = bindText(o.mapKey, o.line, place);
            for (const ValueMapEntry& e : o.valueMap)
                b.valueMap.emplace_back(e.value, bindText(e.text, o.line, place));
        }
        if (o.kind == ObjectKind::Text) {
            TextStyle style;
            // An empty family or a non-positive size falls back to the report's defaults.
            style.family = o.fontFamily.isEmpty() ? m_report.fontFamily : o.fontFamily;
            style.pointSize = o.fontSize > 0 ? o.fontSize : m_report.fontSize;
            style.bold = o.bold;
            style.italic = o.italic;
            style.alignment = o.alignment;
            style.wordWrap = o.wordWrap;
            b.style = m_doc.addStyle(style);
        }
        return b;
    }

    BoundText bindText(const QString& text, int line, const QString& place) {
        auto parsed = parseExpression(text);
        if (!parsed)
            fail(line, place, parsed.error());
        BoundText out;
        for (const Segment& s : parsed.value())
            out.segments.push_back(bindSegment(s, line, place));
        return out;
    }

    BoundSegment bindSegment(const Segment& s, int line, const QString& place) {
        BoundSegment b;
        b.kind = s.kind;
        b.text = s.text;
        if (s.kind == Kind::Variable) {
            // A variable that follows the row prints as the column it stands for.
            if (auto ref = m_job.variables.column(s.text)) {
                Segment field = s;
                field.kind = Kind::Field;
                field.source = ref->alias;
                field.column = ref->column;
                return bindSegment(field, line, place);
            }
        }
        if (s.kind == Kind::Field || s.kind == Kind::Sum) {
            const SourceBinding* binding = m_job.findSource(s.source);
            if (!binding || !binding->source)
                fail(line, place, u"unknown data source \"%1\"%2"_s.arg(s.source, knownSources()));
            const DataSource* source = binding->source.get();
            QString column = s.column;
            // The binding's column aliases are matched case-insensitively; the first match renames
            // the column, and with no match the written name is used.
            for (auto it = binding->columns.cbegin(); it != binding->columns.cend(); ++it) {
                if (it.key().compare(column, Qt::CaseInsensitive) == 0) {
                    column = it.value();
                    break;
                }
            }
            b.source = source;
            b.column = source->columnIndex(column);
            // A source is a detail source only while a detail list's row band is being bound;
            // otherwise it is a master source when it equals m_master. Inside a row band whose
            // source is also the master, the detail marking wins.
            b.isDetail = m_detail && source == m_detail;
            b.isMaster = !b.isDetail && source == m_master;
            if (b.column < 0)
                fail(line, place, u"unknown field \"%1\" in data source \"%2\""_s.arg(s.column, s.source));
        } else if (s.kind == Kind::Variable) {
            // A value the job gives comes first; otherwise the template's declaration supplies its
            // default, and a variable found in neither fails.
            if (auto value = m_job.variables.find(s.text)) {
                b.value = *value;
            } else {
                const VariableDeclaration* declared = nullptr;
                // The loop goes on after a match, so among names differing only in case the last
                // declaration is used.
                for (const VariableDeclaration& v : m_report.variables) {
                    if (v.name.compare(s.text, Qt::CaseInsensitive) == 0)
                        declared = &v;
                }
                if (!declared)
                    fail(line, place, u"unknown variable [%1]: the job does not give it"_s.arg(s.text));
                b.value = declared->defaultValue;
            }
        }
        return b;
    }

    const PrintJob& m_job;
    Document& m_doc;
    const ReportTemplate& m_report;
    const DataSource* m_master = nullptr;
    const DataSource* m_detail = nullptr; // while binding a detail list's row band
};

// The row a field reads: the master source follows the current row, a detail
// list's source in its row band the list's row, any other source shows its
// first row.
int rowFor(const BoundSegment& s, const EvalContext& ctx) {
    if (s.isDetail)
        return ctx.detailRow;
    if (s.isMaster)
        return ctx.row;
    // Gives -1 when the source has no rows.
    return s.source->rowCount() > 0 ? 0 : -1;
}

// Sums every row of a non-master source, but for the master only the rows from ctx.sumFirst to
// ctx.sumLast, clamped to the source: sumFirst -2 and sumLast 9 on 5 rows sum rows 0 to 4. Values
// exactNumber rejects are skipped.
Money sumOf(const BoundSegment& s, const EvalContext& ctx) {
    int first = 0;
    int last = s.source->rowCount() - 1;
    if (s.isMaster) {
        first = qMax(ctx.sumFirst, 0);
        last = qMin(ctx.sumLast, last);
    }
    Money total;
    for (int r = first; r <= last; ++r) {
        if (auto n = exactNumber(s.source->value(r, s.column)))
            total += *n;
    }
    return total;
}

bool isNumericType(const QVariant& v) {
    return numericFieldType(v.metaType()) || v.metaType() == QMetaType::fromType<Money>();
}

// A value counts as a number for a spreadsheet when it is one or its column is
// numeric; a code such as "001" in a text column stays text.
std::optional<double> asNumber(const QVariant& value, FieldType type, const NumberFormat& format) {
    // A null value gives no number, even in a numeric column.
    if (value.isNull())
        return std::nullopt;
    const bool numericColumn = type == FieldType::Integer || type == FieldType::Number;
    if (!numericColumn && !isNumericType(value))
        return std::nullopt;
    // exactNumber is tried first, and its result is converted to double; other numeric types fall
    // back to QVariant's own conversion.
    if (auto exact = exactNumber(value))
        return exact->toDouble();
    if (isNumericType(value))
        return value.toDouble();
    return std::nullopt;
}

} // namespace

Outcome<BoundReport> bindReport(const PrintJob& job, Document& doc) {
    try {
        // Binder lives only for this call, and its Failure never leaves the function.
        return Binder(job, doc).bind();
    } catch (const Binder::Failure& f) {
        return Outcome<BoundReport>::failed(f.message);
    }
}

QString evaluate(const BoundText& text, const EvalContext& ctx, const NumberFormat& format,
                 std::optional<double>* number) {
    QString out;
    // A number is written only when the text is a single value and the caller passed a non-null
    // pointer; otherwise *number is left as it was.
    const bool single = text.isSingleValue();
    for (const BoundSegment& s : text.segments) {
        switch (s.kind) {
        case Kind::Literal:
            out += s.text;
            break;
        case Kind::Field: {
            const QVariant value = s.source->value(rowFor(s, ctx), s.column);
            const FieldType type = s.source->columnType(s.column);
            out += formatValue(value, type, format, ctx.dateStyle);
            // Date fields never report a number.
            if (single && number && type != FieldType::Date)
                *number = asNumber(value, type, format);
            break;
        }
        case Kind::Sum: {
            const Money total = sumOf(s, ctx);
            out += formatNumber(total, format);
            if (single && number)
                *number = total.toDouble();
            break;
        }
        case Kind::LineNumber:
            out += QString::number(ctx.lineNumber);
            if (single && number)
                *number = ctx.lineNumber;
            break;
        case Kind::Date:
            out += mer::formatDate(ctx.printedAt.date(), ctx.dateStyle);
            break;
        case Kind::Time:
            out += ctx.printedAt.time().toString(u"HH:mm:ss"_s);
            break;
        case Kind::Page:
            out += QString::number(ctx.page);
            break;
        case Kind::TotalPages:
            out += kTotalPagesMark;
            break;
        case Kind::Variable: {
            // Only QDate values are formatted as dates; every other variable value is formatted as
            // text.
            const FieldType type =
                s.value.metaType().id() == QMetaType::QDate ? FieldType::Date : FieldType::Text;
            out += formatValue(s.value, type, format, ctx.dateStyle);
            if (single && number && type != FieldType::Date)
                *number = asNumber(s.value, type, format);
            break;
        }
        }
    }
    return out;
}

QString objectText(const BoundObject& object, const EvalContext& ctx, std::optional<double>* number) {
    if (object.mapKey) {
        // The entries name values as stored ("1"), not as the object's format would print them.
        const QString key = evaluate(*object.mapKey, ctx, NumberFormat()).trimmed();
        // The first entry equal to the trimmed key wins; with no match, the object's own text is
        // printed.
        for (const auto& [value, text] : object.valueMap) {
            if (value == key)
                return evaluate(text, ctx, object.format, number);
        }
    }
    return evaluate(object.text, ctx, object.format, number);
}

} // namespace mer::printing
