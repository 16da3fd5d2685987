/*
 * Splits a template text into Segments: parseExpression walks the text, gathering literal
 * characters and passing each bracketed part to parseInner, which tries the keywords, then
 * SUM(...), then alias.column references, then variable names. Any malformed part fails the whole
 * text with a message naming that part.
 */
#include "printing/expression.h"

using namespace Qt::StringLiterals;

namespace mer::printing {

namespace {

using Kind = Segment::Kind;

// alias."Column" or alias.Column
std::optional<Segment> parseFieldRef(QStringView ref, Kind kind) {
    // Splits at the first dot, so the alias cannot hold a dot; one pair of quotes around the
    // column is removed and any other quote rejects: ` frx."Total" ` gives source frx, column
    // Total.
    ref = ref.trimmed();
    const qsizetype dot = ref.indexOf(u'.');
    if (dot <= 0)
        return std::nullopt;
    const QStringView alias = ref.left(dot).trimmed();
    QStringView column = ref.mid(dot + 1).trimmed();
    if (column.size() >= 2 && column.startsWith(u'"') && column.endsWith(u'"'))
        column = column.mid(1, column.size() - 2);
    if (alias.isEmpty() || column.isEmpty() || column.contains(u'"') || alias.contains(u'"'))
        return std::nullopt;
    Segment s;
    s.kind = kind;
    s.source = alias.toString();
    s.column = column.toString();
    return s;
}

// Letters, digits, marks, underscores and spaces are allowed, so a variable name may contain
// spaces; an empty name is rejected.
bool isName(QStringView text) {
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (!c.isLetterOrNumber() && c != u'_' && c != u' ' && !c.isMark())
            return false;
    }
    return true;
}

Outcome<Segment> parseInner(QStringView inner) {
    const QStringView body = inner.trimmed();
    auto fail = [&] {
        return Outcome<Segment>::failed(u"cannot read the expression [%1]"_s.arg(inner));
    };
    auto is = [&](QStringView word) {
        return body.compare(word, Qt::CaseInsensitive) == 0;
    };

    // Keywords match case-insensitively before anything else, so [date] is the Date keyword and
    // never a variable.
    if (is(u"Line") || is(u"Line#"))
        return Segment{Kind::LineNumber, {}, {}, {}};
    if (is(u"DATE"))
        return Segment{Kind::Date, {}, {}, {}};
    if (is(u"TIME"))
        return Segment{Kind::Time, {}, {}, {}};
    if (is(u"PAGE#"))
        return Segment{Kind::Page, {}, {}, {}};
    if (is(u"TOTALPAGES#"))
        return Segment{Kind::TotalPages, {}, {}, {}};

    // A body starting with SUM but not written as SUM(...) falls through: [Summary] becomes a
    // variable.
    if (body.startsWith(u"SUM", Qt::CaseInsensitive)) {
        QStringView rest = body.mid(3).trimmed();
        if (rest.startsWith(u'(') && rest.endsWith(u')')) {
            rest = rest.mid(1, rest.size() - 2).trimmed();
            // The angle brackets are optional: inside XML they must be written &lt; &gt;.
            if (rest.startsWith(u'<') && rest.endsWith(u'>'))
                rest = rest.mid(1, rest.size() - 2);
            if (auto s = parseFieldRef(rest, Kind::Sum))
                return *s;
            return fail();
        }
    }
    // Any dot outside SUM makes the part a field reference; if that fails the part is an error,
    // never a variable.
    if (body.contains(u'.')) {
        if (auto s = parseFieldRef(body, Kind::Field))
            return *s;
        return fail();
    }
    if (!isName(body))
        return fail();
    return Segment{Kind::Variable, body.toString(), {}, {}};
}

} // namespace

Outcome<std::vector<Segment>> parseExpression(QStringView text) {
    std::vector<Segment> out;
    QString literal;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        // There is no escape for brackets: a "]" outside an expression fails the text.
        if (c == u']')
            return Outcome<std::vector<Segment>>::failed(u"\"]\" without \"[\" in \"%1\""_s.arg(text));
        if (c != u'[') {
            literal.append(c);
            ++i;
            continue;
        }
        const qsizetype close = text.indexOf(u']', i + 1);
        if (close < 0)
            return Outcome<std::vector<Segment>>::failed(u"\"[\" without \"]\" in \"%1\""_s.arg(text));
        const QStringView inner = text.mid(i + 1, close - i - 1);
        // Nested brackets are rejected because the first "]" would otherwise end the outer part.
        if (inner.contains(u'['))
            return Outcome<std::vector<Segment>>::failed(u"\"[\" inside an expression in \"%1\""_s.arg(text));
        auto segment = parseInner(inner);
        if (!segment)
            return Outcome<std::vector<Segment>>::failed(segment.error());
        // Literal text is flushed only before a bracketed part or at the end, so each run of
        // literal characters becomes one segment: "No. [PAGE#] of" gives Literal "No. ", Page,
        // Literal " of".
        if (!literal.isEmpty()) {
            out.push_back(Segment{Kind::Literal, literal, {}, {}});
            literal.clear();
        }
        out.push_back(std::move(segment).value());
        i = close + 1;
    }
    if (!literal.isEmpty())
        out.push_back(Segment{Kind::Literal, literal, {}, {}});
    return out;
}

// True for one non-literal segment only; an empty text is not a single value.
bool isSingleValue(const std::vector<Segment>& segments) {
    return segments.size() == 1 && segments.front().kind != Kind::Literal;
}

} // namespace mer::printing
