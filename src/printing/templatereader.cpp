/*
 * Parses the XML template format into a ReportTemplate and refuses anything unexpected. Unknown or
 * repeated elements, unknown attributes, misordered groups, master and detail lists, out-of-range
 * numbers and content after the root all end the read. Reader walks the document depth first, with
 * one read function per element. Each function builds an Attributes that records the attributes it
 * consumed, and done() refuses the rest. Any failure throws ReadError carrying "name, line N:
 * message", which readTemplate turns into a failed Outcome. readTemplateFile opens the file under
 * the template size limit before parsing it.
 */
#include "printing/templatereader.h"

#include "printing/safefile.h"
#include "printing/templatenames.h"
#include "printing/valueformat.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <set>

using namespace Qt::StringLiterals;

namespace mer::printing {

namespace {

// A named paper size in millimetres, portrait way round.
struct Paper {
    QStringView name;
    double width;
    double height;
};

// The page sizes a template may give, in millimetres.
constexpr double kMinPaperMm = 10;
// These bounds apply only to a width and height given outright; the named papers lie inside them.
constexpr double kMaxPaperMm = 2000;

// paperSizeMm matches these names in any case, so "a4" gives 210 x 297.
constexpr Paper kPapers[] = {
    {u"Letter", 215.9, 279.4}, {u"Legal", 215.9, 355.6}, {u"A4", 210, 297},
    {u"A5", 148, 210},         {u"A3", 297, 420},
};

// The bands a report holds once, other than the master band, by their element.
std::optional<Band> ReportTemplate::*reportBand(QStringView element) {
    // The element words come from bandKindName, so they stay those of kBandNames.
    static constexpr std::pair<BandKind, std::optional<Band> ReportTemplate::*> kBands[] = {
        {BandKind::Title, &ReportTemplate::title},
        {BandKind::PageHeader, &ReportTemplate::pageHeader},
        {BandKind::Summary, &ReportTemplate::summary},
        {BandKind::PageFooter, &ReportTemplate::pageFooter},
    };
    for (const auto& [kind, member] : kBands)
        if (element == bandKindName(kind))
            return member;
    // Any other element gives a null member pointer, "master" and the group bands included, so
    // read() handles them itself.
    return nullptr;
}

// Thrown inside the reader only, caught in readTemplate: the XML is read by nested
// functions and a failure anywhere ends the whole read.
struct ReadError {
    QString message;
};

class Reader {
public:
    Reader(const QByteArray& xml, QString name)
        : m_xml(xml)
        , m_name(std::move(name)) {}

    // Reads from the root's start element to its end. Afterwards the XML reader stands just past
    // </report>.
    ReportTemplate read() {
        ReportTemplate t;
        t.name = m_name;
        if (!nextElement())
            fail(u"the file holds no <report> element"_s);
        if (m_xml.name() != "report"_L1)
            fail(u"the root element is <%1>, not <report>"_s.arg(m_xml.name()));
        {
            // The attributes are copied when Attributes is built, so the checks see the report's
            // own attributes.
            Attributes a(*this, u"report"_s);
            t.fontFamily = a.text(u"font"_s, t.fontFamily);
            // The report's size may not be 0, since an object's size of 0 means the report's size.
            t.fontSize = a.points(u"size"_s, t.fontSize, false);
            a.done();
        }
        // Every element but variable, group and detail may appear once. A second <page> or <title>
        // fails.
        std::set<QString> seen;
        while (nextElement()) {
            const QString element = m_xml.name().toString();
            const bool single = element != "variable"_L1 && element != "group"_L1 && element != "detail"_L1;
            if (single && !seen.insert(element).second)
                fail(u"<%1> appears twice"_s.arg(element));
            if (element == "page"_L1) {
                t.page = readPage();
            } else if (element == "variable"_L1) {
                Attributes a(*this, element);
                VariableDeclaration v{a.required(u"name"_s), a.text(u"default"_s)};
                a.done();
                t.variables.push_back(v);
                // A variable holds no elements.
                skipToEnd();
            } else if (std::optional<Band> ReportTemplate::*band = reportBand(element)) {
                // The dereference holds because reportBand only returns a member for names found
                // in kBandNames.
                t.*band = readBand(*valueNamed(kBandNames, element, Qt::CaseSensitive));
            } else if (element == "group"_L1) {
                // The order enforced is groups, then master, then detail lists; other elements may
                // come anywhere.
                if (t.master)
                    fail(u"<group> must come before <master>"_s);
                t.groups.push_back(readGroup());
            } else if (element == bandKindName(BandKind::Master)) {
                if (!t.details.empty())
                    fail(u"<master> must come before <detail>"_s);
                // The master band alone requires "source", stored in masterSource.
                t.master = readBand(BandKind::Master, &t.masterSource);
            } else if (element == "detail"_L1) {
                t.details.push_back(readDetail());
            } else {
                fail(u"unknown element <%1> in <report>"_s.arg(element));
            }
        }
        if (!t.groups.empty() && !t.master)
            fail(u"groups need a <master> band"_s);
        return t;
    }

    // Uses the XML reader's current line unless one is given. templateFaultForUser parses the
    // "name, line N: " prefix written here.
    [[noreturn]] void fail(const QString& message, qint64 line = -1) const {
        throw ReadError{
            u"%1, line %2: %3"_s.arg(m_name).arg(line >= 0 ? line : m_xml.lineNumber()).arg(message)};
    }

    QXmlStreamReader& xml() { return m_xml; }

private:
    // Reads the attributes of the current element and refuses any it did not ask
    // for, so that a misspelt attribute is reported instead of silently ignored.
    class Attributes {
    public:
        Attributes(Reader& r, QString element, QString object = {})
            : m_r(r)
            , m_attrs(r.xml().attributes())
            , m_element(std::move(element))
            , m_object(std::move(object)) {}

        bool has(const QString& key) const { return m_attrs.hasAttribute(key); }
        // A key is marked used even when absent, so done() accepts an optional attribute that was
        // asked for and not given.
        QString text(const QString& key, const QString& fallback = {}) {
            m_used.insert(key);
            return m_attrs.hasAttribute(key) ? m_attrs.value(key).toString() : fallback;
        }
        QString required(const QString& key) {
            if (!has(key))
                fail(u"\"%1\" is missing"_s.arg(key));
            return text(key);
        }
        // Values must parse as non-negative numbers: "12.5" gives 12.5, while "-1" and "12mm"
        // fail. A missing attribute that is not mandatory gives `fallback`.
        double number(const QString& key, double fallback = 0, bool mandatory = false) {
            if (!has(key)) {
                if (mandatory)
                    fail(u"\"%1\" is missing"_s.arg(key));
                m_used.insert(key);
                return fallback;
            }
            const QString value = text(key).trimmed();
            bool ok = false;
            const double d = value.toDouble(&ok);
            if (!ok || d < 0)
                fail(u"\"%1\" must be a number of millimetres or points, not \"%2\""_s.arg(key, value));
            return d;
        }
        // A font size in points; 0 (the report's size) only where `zeroAllowed`.
        double points(const QString& key, double fallback, bool zeroAllowed) {
            // The fallback goes through the range check too. A missing size with zeroAllowed gives
            // 0 and is accepted.
            const double size = number(key, fallback);
            if (!(zeroAllowed && size == 0) && (size < kMinFontPoints || size > kMaxFontPoints))
                fail(u"ขนาดอักษร \"%1\" = %2 พอยต์ เกินกว่าที่หน้ากระดาษรับได้ (%3 ถึง %4 พอยต์)"_s.arg(key)
                         .arg(size)
                         .arg(kMinFontPoints)
                         .arg(kMaxFontPoints));
            return size;
        }
        // Compared after trimming and lower-casing, so " Yes " is true.
        bool flag(const QString& key, bool fallback = false) {
            if (!has(key)) {
                m_used.insert(key);
                return fallback;
            }
            const QString value = text(key).trimmed().toLower();
            if (value == "true"_L1 || value == "yes"_L1 || value == "1"_L1)
                return true;
            if (value == "false"_L1 || value == "no"_L1 || value == "0"_L1)
                return false;
            fail(u"\"%1\" must be true or false, not \"%2\""_s.arg(key, value));
        }
        // Words are matched in any case, so "LANDSCAPE" is accepted. A refusal lists the table's
        // words in table order.
        template <typename T> T choice(const QString& key, std::span<const Named<T>> options, T fallback) {
            if (!has(key)) {
                m_used.insert(key);
                return fallback;
            }
            const QString value = text(key).trimmed();
            if (const auto v = valueNamed(options, value))
                return *v;
            QStringList names;
            for (const Named<T>& n : options)
                names << n.name.toString();
            fail(u"\"%1\" must be one of %2, not \"%3\""_s.arg(key, names.join(u", "_s), value));
        }
        // has() alone does not mark a key used; only text() and the readers built on it do.
        void done() {
            for (const auto& a : m_attrs) {
                if (!m_used.contains(a.name().toString()))
                    fail(u"unknown attribute \"%1\""_s.arg(a.name()));
            }
        }
        // Prefixes the element, plus the object's name when one was given, before Reader::fail
        // adds the file and line.
        [[noreturn]] void fail(const QString& message) {
            const QString where =
                m_object.isEmpty() ? u"<%1>"_s.arg(m_element) : u"<%1> \"%2\""_s.arg(m_element, m_object);
            m_r.fail(where + u": "_s + message);
        }

    private:
        Reader& m_r;
        QXmlStreamAttributes m_attrs;
        QString m_element;
        QString m_object;
        std::set<QString> m_used;
    };

    // Moves to the next start element inside the current one; false at its end.
    bool nextElement() {
        while (!m_xml.atEnd()) {
            const auto token = m_xml.readNext();
            if (token == QXmlStreamReader::StartElement)
                return true;
            if (token == QXmlStreamReader::EndElement)
                return false;
            if (token == QXmlStreamReader::Characters && !m_xml.isWhitespace())
                fail(u"unexpected text \"%1\""_s.arg(m_xml.text().trimmed()));
        }
        // A parse error reaching the end of the input is reported instead of being taken as a
        // clean end.
        if (m_xml.hasError())
            fail(m_xml.errorString());
        return false;
    }

    // Used for elements that may hold nothing.
    void skipToEnd() {
        if (nextElement())
            fail(u"unexpected element <%1>"_s.arg(m_xml.name()));
    }

    // A named paper sets the size. A width or height replaces it with "Custom" and then needs
    // both.
    PageSetup readPage() {
        PageSetup p;
        Attributes a(*this, u"page"_s);
        if (a.has(u"paper"_s)) {
            p.paper = a.text(u"paper"_s).trimmed();
            const auto size = paperSizeMm(p.paper);
            if (!size)
                a.fail(u"unknown paper \"%1\"; give width and height instead"_s.arg(p.paper));
            p.paperSizeMm = *size;
        }
        if (a.has(u"width"_s) || a.has(u"height"_s)) {
            p.paper = u"Custom"_s;
            // QSizeF::isEmpty is true when either side is 0.
            p.paperSizeMm = QSizeF(a.number(u"width"_s, 0, true), a.number(u"height"_s, 0, true));
            if (p.paperSizeMm.isEmpty())
                a.fail(u"the paper has no area"_s);
            // Smaller than a label or larger than a plotter's roll is a typing
            // error (or a number of points taken as millimetres); a PDF writer
            // would silently make such a page 0 x 0.
            const auto fits = [](double mm) {
                return mm >= kMinPaperMm && mm <= kMaxPaperMm;
            };
            if (!fits(p.paperSizeMm.width()) || !fits(p.paperSizeMm.height()))
                a.fail(u"the paper of %1 x %2 mm is outside %3 mm to %4 m"_s.arg(p.paperSizeMm.width())
                           .arg(p.paperSizeMm.height())
                           .arg(kMinPaperMm)
                           .arg(kMaxPaperMm / 1000));
        }
        p.orientation =
            a.choice<QPageLayout::Orientation>(u"orientation"_s, kOrientationNames, QPageLayout::Portrait);
        // "margins" sets all four sides (10 mm when missing), and each side may override it:
        // margins=15 left=20 gives 20, 15, 15, 15.
        const double all = a.number(u"margins"_s, 10);
        p.marginsMm = QMarginsF(a.number(u"left"_s, all), a.number(u"top"_s, all), a.number(u"right"_s, all),
                                a.number(u"bottom"_s, all));
        a.done();
        // The check runs after done(), once the orientation and all margins are known.
        const QRectF area = p.printableMm();
        if (area.width() <= 0 || area.height() <= 0)
            a.fail(u"the margins leave no room on the page"_s);
        skipToEnd();
        return p;
    }

    Group readGroup() {
        Group g;
        // The line recorded is that of the start tag, as the element's children move the XML
        // reader on.
        g.line = static_cast<int>(m_xml.lineNumber());
        Attributes a(*this, u"group"_s);
        g.condition = a.required(u"condition"_s);
        g.keepTogether = a.flag(u"keepTogether"_s);
        a.done();
        while (nextElement()) {
            const QString element = m_xml.name().toString();
            // Header and footer may come in either order, but each at most once.
            if (element == bandKindName(BandKind::GroupHeader) && !g.header)
                g.header = readBand(BandKind::GroupHeader);
            else if (element == bandKindName(BandKind::GroupFooter) && !g.footer)
                g.footer = readBand(BandKind::GroupFooter);
            else
                fail(u"<group> holds one <header> and one <footer>, not <%1>"_s.arg(element));
        }
        return g;
    }

    DetailList readDetail() {
        DetailList d;
        d.line = static_cast<int>(m_xml.lineNumber());
        Attributes a(*this, u"detail"_s);
        d.source = a.required(u"source"_s).trimmed();
        d.printEmpty = a.flag(u"printEmpty"_s);
        a.done();
        if (d.source.isEmpty())
            fail(u"<detail>: \"source\" is empty"_s);
        bool hasRow = false;
        while (nextElement()) {
            const QString element = m_xml.name().toString();
            const auto kind = valueNamed(kDetailBandNames, element, Qt::CaseSensitive);
            // The conditions keep the order header, row, footer: a header after the row, a second
            // row, or a footer before the row all fail.
            if (kind == BandKind::DetailHeader && !d.header && !hasRow) {
                d.header = readBand(BandKind::DetailHeader);
            } else if (kind == BandKind::Detail && !hasRow) {
                d.band = readBand(BandKind::Detail);
                hasRow = true;
            } else if (kind == BandKind::DetailFooter && !d.footer && hasRow) {
                d.footer = readBand(BandKind::DetailFooter);
            } else {
                fail(u"<detail> holds a <header>, one <row> and a <footer> in that order, not <%1>"_s.arg(
                    element));
            }
        }
        // The error names the detail's start line, since the XML reader now stands at its end.
        if (!hasRow)
            fail(u"<detail> has no <row>"_s, d.line);
        return d;
    }

    Band readBand(BandKind kind, QString* source = nullptr) {
        Band b;
        b.kind = kind;
        b.line = static_cast<int>(m_xml.lineNumber());
        const QString element = m_xml.name().toString();
        Attributes a(*this, element);
        // Every band must give its height.
        b.height = a.number(u"height"_s, 0, true);
        b.startNewPage = a.flag(u"newPage"_s);
        b.stretch = a.flag(u"stretch"_s);
        if (source)
            *source = a.required(u"source"_s).trimmed();
        if (kind == BandKind::Master) {
            const double columns = a.number(u"columns"_s, 1);
            // Whole numbers only: "2.5" or "11" fail, and "3" gives three columns.
            if (columns < 1 || columns > 10 || columns != static_cast<int>(columns))
                a.fail(u"\"columns\" must be a whole number from 1 to 10"_s);
            b.columns = static_cast<int>(columns);
            b.columnGap = a.number(u"columnGap"_s, 0);
        }
        a.done();
        // Every child of a band is read as an object.
        while (nextElement())
            b.objects.push_back(readObject());
        return b;
    }

    ReportObject readObject() {
        ReportObject o;
        o.line = static_cast<int>(m_xml.lineNumber());
        const QString element = m_xml.name().toString();
        if (const auto kind = valueNamed(kObjectNames, element, Qt::CaseSensitive))
            o.kind = *kind;
        else
            fail(u"unknown object <%1>"_s.arg(element));

        // The name is read before Attributes is built so that its messages name the object. text()
        // below then marks it used.
        o.name = m_xml.attributes().value("name"_L1).toString();
        Attributes a(*this, element, o.name);
        a.text(u"name"_s);
        // A missing lineWidth keeps the default that ReportObject gives.
        o.lineWidth = a.number(u"lineWidth"_s, o.lineWidth);
        if (o.kind == ObjectKind::Line) {
            // A line keeps its two ends as the rectangle's corners, from (x1, y1) to (x2, y2).
            o.geometry = QRectF(QPointF(a.number(u"x1"_s, 0, true), a.number(u"y1"_s, 0, true)),
                                QPointF(a.number(u"x2"_s, 0, true), a.number(u"y2"_s, 0, true)));
            // A line's style may only be solid or dotted, and is solid when missing.
            o.frame = a.choice(u"style"_s, kLineStyleNames, FrameStyle::Solid);
        } else {
            o.geometry = QRectF(a.number(u"x"_s, 0, true), a.number(u"y"_s, 0, true),
                                a.number(u"width"_s, 0, true), a.number(u"height"_s, 0, true));
            // A rectangle is framed when no frame is given; a text is not.
            const FrameStyle fallback =
                o.kind == ObjectKind::Rectangle ? FrameStyle::Solid : FrameStyle::None;
            // A picture takes no frame or rounded, so done() refuses them on a picture.
            if (o.kind != ObjectKind::Picture) {
                o.frame = a.choice<FrameStyle>(u"frame"_s, kFrameNames, fallback);
                o.rounded = a.flag(u"rounded"_s);
            }
        }
        if (o.kind == ObjectKind::Picture)
            o.text = a.required(u"file"_s);
        if (o.kind == ObjectKind::Text) {
            o.text = a.text(u"text"_s);
            o.fontFamily = a.text(u"font"_s);
            o.fontSize = a.points(u"size"_s, 0, true);
            o.bold = a.flag(u"bold"_s);
            o.italic = a.flag(u"italic"_s);
            o.wordWrap = a.flag(u"wrap"_s);
            o.format = a.text(u"format"_s);
            const Qt::AlignmentFlag h =
                a.choice<Qt::AlignmentFlag>(u"align"_s, kHorizontalNames, Qt::AlignLeft);
            const Qt::AlignmentFlag v =
                a.choice<Qt::AlignmentFlag>(u"valign"_s, kVerticalNames, Qt::AlignVCenter);
            // With neither attribute given, a text is left aligned and vertically centred.
            o.alignment = h | v;
            if (!NumberFormat::parse(o.format))
                a.fail(u"unknown number format \"%1\""_s.arg(o.format));
        }
        a.done();

        // Only a text may hold a <map>, and only one.
        bool hasMap = false;
        while (nextElement()) {
            if (o.kind != ObjectKind::Text || m_xml.name() != "map"_L1 || hasMap)
                fail(u"<%1> \"%2\" cannot hold <%3>"_s.arg(element, o.name, m_xml.name()));
            hasMap = true;
            readMap(o);
        }
        return o;
    }

    void readMap(ReportObject& o) {
        Attributes a(*this, u"map"_s, o.name);
        o.mapKey = a.required(u"key"_s);
        a.done();
        while (nextElement()) {
            if (m_xml.name() != "entry"_L1)
                fail(u"<map> holds <entry> elements, not <%1>"_s.arg(m_xml.name()));
            Attributes e(*this, u"entry"_s, o.name);
            // The entry's value is trimmed and its text kept as written. Each entry holds nothing.
            ValueMapEntry entry{e.required(u"value"_s).trimmed(), e.required(u"text"_s)};
            e.done();
            o.valueMap.append(entry);
            skipToEnd();
        }
    }

    QXmlStreamReader m_xml;
    QString m_name;
};

} // namespace

std::optional<QSizeF> paperSizeMm(QStringView paper) {
    for (const Paper& p : kPapers) {
        if (paper.compare(p.name, Qt::CaseInsensitive) == 0)
            return QSizeF(p.width, p.height);
    }
    return std::nullopt;
}

// read() stops at the root's end, so the rest of the input is read here.
Outcome<ReportTemplate> readTemplate(const QByteArray& xml, const QString& name) {
    Reader reader(xml, name);
    try {
        ReportTemplate t = reader.read();
        if (reader.xml().hasError())
            reader.fail(reader.xml().errorString());
        // Read past the root, so that trailing garbage is noticed.
        while (!reader.xml().atEnd()) {
            reader.xml().readNext();
            if (reader.xml().isStartElement())
                reader.fail(u"a second root element <%1>"_s.arg(reader.xml().name()));
        }
        // A premature-end error is let pass at this point; any other error after the root fails
        // the read.
        if (reader.xml().hasError() && reader.xml().error() != QXmlStreamReader::PrematureEndOfDocumentError)
            reader.fail(reader.xml().errorString());
        return t;
    } catch (const ReadError& e) {
        return Outcome<ReportTemplate>::failed(e.message);
    }
}

// Logs the full message and returns a shorter one built from the file name and line. Without that
// prefix it returns a message with no place.
QString templateFaultForUser(const QString& readError) {
    qWarning().noquote() << "template refused:" << readError;
    static const QRegularExpression place(u"^(.*), line (\\d+): "_s);
    const QRegularExpressionMatch m = place.match(readError);
    if (!m.hasMatch())
        return u"แบบฟอร์มนี้ใช้ไม่ได้ (รายละเอียดอยู่ในบันทึกของโปรแกรม)"_s;
    return u"แบบฟอร์ม %1 ผิดรูปแบบที่บรรทัด %2 (รายละเอียดอยู่ในบันทึกของโปรแกรม)"_s.arg(m.captured(1), m.captured(2));
}

Outcome<ReportTemplate> readTemplateFile(const QString& path) {
    // Messages name the file without its folder.
    const QString name = QFileInfo(path).fileName();
    auto file = openRegularFile(path, kMaxTemplateBytes);
    if (!file)
        return Outcome<ReportTemplate>::failed(u"%1: %2"_s.arg(name, file.error()));
    // Read at most one byte past the limit: a file that grew after it was
    // opened is still refused rather than read without end.
    const QByteArray xml = (*file)->read(kMaxTemplateBytes + 1);
    // With the 4 MB limit, read() returns at most 4194305 bytes, and only a file over the limit
    // can reach that size.
    if (xml.size() > kMaxTemplateBytes)
        return Outcome<ReportTemplate>::failed(
            u"%1: larger than %2 MB and not read"_s.arg(name).arg(kMaxTemplateBytes / (1024 * 1024)));
    return readTemplate(xml, name);
}

} // namespace mer::printing
