/*
 * Serialises a ReportTemplate to indented XML through an internal Writer that wraps a
 * QXmlStreamWriter over a caller's byte array. writeTemplate builds one Writer over a fresh
 * QByteArray and calls write once. write emits the report element's attributes, then page,
 * variables, title, page header, groups, master, details, summary and page footer, in that fixed
 * order. Absent bands produce no element. Flags are written only when true, so the output holds
 * only what differs from the defaults.
 */
#include "printing/templatewriter.h"

#include "printing/templatenames.h"

#include <QXmlStreamWriter>

using namespace Qt::StringLiterals;

namespace mer::printing {

namespace {

// 'g' with 12 significant digits drops trailing zeros, so 297.0 is written as "297" and 0.5 as
// "0.5".
QString number(double value) {
    return QString::number(value, 'g', 12);
}

class Writer {
public:
    explicit Writer(QByteArray* out)
        : m_xml(out) {
        // Auto-formatting with a two-space indent changes only the layout of the XML, not its
        // content.
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(2);
    }

    void write(const ReportTemplate& t) {
        m_xml.writeStartDocument();
        m_xml.writeStartElement(u"report"_s);
        m_xml.writeAttribute(u"font"_s, t.fontFamily);
        m_xml.writeAttribute(u"size"_s, number(t.fontSize));
        writePage(t.page);
        // A variable's default is left out when empty, so an empty default and no default produce
        // the same element.
        for (const VariableDeclaration& v : t.variables) {
            m_xml.writeEmptyElement(u"variable"_s);
            m_xml.writeAttribute(u"name"_s, v.name);
            if (!v.defaultValue.isEmpty())
                m_xml.writeAttribute(u"default"_s, v.defaultValue);
        }
        writeBand(BandKind::Title, t.title);
        writeBand(BandKind::PageHeader, t.pageHeader);
        for (const Group& g : t.groups) {
            m_xml.writeStartElement(u"group"_s);
            m_xml.writeAttribute(u"condition"_s, g.condition);
            if (g.keepTogether)
                m_xml.writeAttribute(u"keepTogether"_s, u"true"_s);
            writeBand(BandKind::GroupHeader, g.header);
            writeBand(BandKind::GroupFooter, g.footer);
            m_xml.writeEndElement();
        }
        // Only the master band gets a source attribute; the other bands pass an empty source,
        // which writes none.
        writeBand(BandKind::Master, t.master, t.masterSource);
        for (const DetailList& d : t.details) {
            m_xml.writeStartElement(u"detail"_s);
            m_xml.writeAttribute(u"source"_s, d.source);
            if (d.printEmpty)
                m_xml.writeAttribute(u"printEmpty"_s, u"true"_s);
            // Detail bands take their element names from kDetailBandNames rather than
            // bandKindName, which is why the overload taking a string exists.
            writeBand(nameOf(kDetailBandNames, BandKind::DetailHeader), d.header);
            writeBand(nameOf(kDetailBandNames, BandKind::Detail), d.band);
            writeBand(nameOf(kDetailBandNames, BandKind::DetailFooter), d.footer);
            m_xml.writeEndElement();
        }
        writeBand(BandKind::Summary, t.summary);
        writeBand(BandKind::PageFooter, t.pageFooter);
        m_xml.writeEndElement();
        m_xml.writeEndDocument();
    }

private:
    void writePage(const PageSetup& p) {
        m_xml.writeEmptyElement(u"page"_s);
        // "Custom" is matched regardless of case, and such a page stores its size as width and
        // height instead of the paper name.
        if (p.paper.compare(u"Custom"_s, Qt::CaseInsensitive) == 0) {
            m_xml.writeAttribute(u"width"_s, number(p.paperSizeMm.width()));
            m_xml.writeAttribute(u"height"_s, number(p.paperSizeMm.height()));
        } else {
            m_xml.writeAttribute(u"paper"_s, p.paper);
        }
        m_xml.writeAttribute(u"orientation"_s, nameOf(kOrientationNames, p.orientation));
        m_xml.writeAttribute(u"left"_s, number(p.marginsMm.left()));
        m_xml.writeAttribute(u"top"_s, number(p.marginsMm.top()));
        m_xml.writeAttribute(u"right"_s, number(p.marginsMm.right()));
        m_xml.writeAttribute(u"bottom"_s, number(p.marginsMm.bottom()));
    }

    // Maps the kind to its element name through bandKindName and delegates to the string overload.
    void writeBand(BandKind kind, const std::optional<Band>& band, const QString& source = {}) {
        writeBand(bandKindName(kind), band, source);
    }

    // A nullopt band writes nothing. Columns and columnGap appear only when there is more than one
    // column.
    void writeBand(const QString& element, const std::optional<Band>& band, const QString& source = {}) {
        if (!band)
            return;
        m_xml.writeStartElement(element);
        if (!source.isEmpty())
            m_xml.writeAttribute(u"source"_s, source);
        m_xml.writeAttribute(u"height"_s, number(band->height));
        if (band->startNewPage)
            m_xml.writeAttribute(u"newPage"_s, u"true"_s);
        if (band->stretch)
            m_xml.writeAttribute(u"stretch"_s, u"true"_s);
        if (band->columns > 1) {
            m_xml.writeAttribute(u"columns"_s, QString::number(band->columns));
            m_xml.writeAttribute(u"columnGap"_s, number(band->columnGap));
        }
        for (const ReportObject& o : band->objects)
            writeObject(o);
        m_xml.writeEndElement();
    }

    void writeObject(const ReportObject& o) {
        // A default-constructed object is the reference for omitting lineWidth; being static, it
        // is built once and shared by every call.
        static const ReportObject defaults;
        m_xml.writeStartElement(nameOf(kObjectNames, o.kind));
        if (!o.name.isEmpty())
            m_xml.writeAttribute(u"name"_s, o.name);
        // A line keeps its end points in the corners of geometry: left/top is the start and
        // right/bottom the end. A line from (10,5) to (60,5) has left 10, top 5, right 60, bottom
        // 5.
        if (o.kind == ObjectKind::Line) {
            m_xml.writeAttribute(u"x1"_s, number(o.geometry.left()));
            m_xml.writeAttribute(u"y1"_s, number(o.geometry.top()));
            m_xml.writeAttribute(u"x2"_s, number(o.geometry.right()));
            m_xml.writeAttribute(u"y2"_s, number(o.geometry.bottom()));
            // Only a dotted line writes a style; any other frame value leaves the attribute out.
            if (o.frame == FrameStyle::Dotted)
                m_xml.writeAttribute(u"style"_s, nameOf(kLineStyleNames, o.frame));
        } else {
            m_xml.writeAttribute(u"x"_s, number(o.geometry.x()));
            m_xml.writeAttribute(u"y"_s, number(o.geometry.y()));
            m_xml.writeAttribute(u"width"_s, number(o.geometry.width()));
            m_xml.writeAttribute(u"height"_s, number(o.geometry.height()));
        }
        if (o.lineWidth != defaults.lineWidth)
            m_xml.writeAttribute(u"lineWidth"_s, number(o.lineWidth));
        // Text and rectangles always write a frame, even when it holds its default value.
        if (o.kind == ObjectKind::Text || o.kind == ObjectKind::Rectangle) {
            m_xml.writeAttribute(u"frame"_s, nameOf(kFrameNames, o.frame));
            if (o.rounded)
                m_xml.writeAttribute(u"rounded"_s, u"true"_s);
        }
        // A picture's file name is kept in the object's text field.
        if (o.kind == ObjectKind::Picture)
            m_xml.writeAttribute(u"file"_s, o.text);
        if (o.kind == ObjectKind::Text)
            writeTextAttributes(o);
        // The map element is written whenever a key is set, even when the list of entries is
        // empty.
        if (!o.mapKey.isEmpty()) {
            m_xml.writeStartElement(u"map"_s);
            m_xml.writeAttribute(u"key"_s, o.mapKey);
            for (const ValueMapEntry& e : o.valueMap) {
                m_xml.writeEmptyElement(u"entry"_s);
                m_xml.writeAttribute(u"value"_s, e.value);
                m_xml.writeAttribute(u"text"_s, e.text);
            }
            m_xml.writeEndElement();
        }
        m_xml.writeEndElement();
    }

    // Text, align and valign are always written. A size of zero or less is left out.
    void writeTextAttributes(const ReportObject& o) {
        m_xml.writeAttribute(u"text"_s, o.text);
        if (!o.fontFamily.isEmpty())
            m_xml.writeAttribute(u"font"_s, o.fontFamily);
        if (o.fontSize > 0)
            m_xml.writeAttribute(u"size"_s, number(o.fontSize));
        if (o.bold)
            m_xml.writeAttribute(u"bold"_s, u"true"_s);
        if (o.italic)
            m_xml.writeAttribute(u"italic"_s, u"true"_s);
        if (o.wordWrap)
            m_xml.writeAttribute(u"wrap"_s, u"true"_s);
        m_xml.writeAttribute(u"align"_s, horizontalName(o.alignment));
        m_xml.writeAttribute(u"valign"_s, verticalName(o.alignment));
        if (!o.format.isEmpty())
            m_xml.writeAttribute(u"format"_s, o.format);
    }

    QXmlStreamWriter m_xml;
};

} // namespace

// The buffer is filled by the temporary Writer's destructor-free write call and returned once
// writing is complete.
QByteArray writeTemplate(const ReportTemplate& report) {
    QByteArray out;
    Writer(&out).write(report);
    return out;
}

} // namespace mer::printing
