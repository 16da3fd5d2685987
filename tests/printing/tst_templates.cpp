// Template files: what the reader accepts, how it reports what it does not, the
// writer that the designer will use, and where built-in templates are overridden.

#include "printingtestsupport.h"

#include "printing/safefile.h"
#include "printing/templatelibrary.h"
#include "printing/templatereader.h"
#include "printing/templatewriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace mer::printing;

namespace {

// Line numbers differ between a file and its rewritten form; nothing else may.
void forgetLines(ReportTemplate& t) {
    // Clears the band's own line and each object's line; a band that is not present is left alone.
    auto band = [](std::optional<Band>& b) {
        if (!b)
            return;
        b->line = 0;
        for (ReportObject& o : b->objects)
            o.line = 0;
    };
    band(t.title);
    band(t.pageHeader);
    band(t.master);
    band(t.summary);
    band(t.pageFooter);
    for (Group& g : t.groups) {
        g.line = 0;
        band(g.header);
        band(g.footer);
    }
    // d.band is a plain Band, not an optional one, so it is copied into an optional to reuse the
    // lambda and then copied back.
    for (DetailList& d : t.details) {
        d.line = 0;
        band(d.header);
        std::optional<Band> row = d.band;
        band(row);
        d.band = *row;
        band(d.footer);
    }
}

// Exercises many of the reader's elements and attributes: a landscape Letter page, a variable, a
// title, a page header, a group, a two-column master with a value map, two detail lists, a summary
// and a page footer. Attributes that hold expressions with double quotes are written in single
// quotes.
const char* const kFullTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<report font="Norasi" size="11">
  <page paper="Letter" orientation="landscape" left="12" top="8" right="12" bottom="8"/>
  <variable name="Title" default="รายงาน"/>
  <title height="10" newPage="false">
    <text name="T" x="0" y="0" width="100" height="8" size="16" bold="true" italic="true" align="center" valign="top" text="[Title]"/>
  </title>
  <pageHeader height="12">
    <rect name="Box" x="0" y="0" width="50" height="10" rounded="true" lineWidth="0.5"/>
    <picture name="Logo" x="60" y="0" width="20" height="10" file='[frxDBDataset."Photo"]'/>
  </pageHeader>
  <group condition='frxDBDataset."Tourcode"' keepTogether="true">
    <header height="6" newPage="true"><text name="G" x="0" y="0" width="50" height="6" text='[frxDBDataset."Tourcode"]'/></header>
    <footer height="6"><text name="GS" x="0" y="0" width="50" height="6" format="%2.2n" align="right" frame="dotted" text='[SUM(frxDBDataset."Total")]'/></footer>
  </group>
  <master source="frxDBDataset" height="5" stretch="true" columns="2" columnGap="2.5">
    <text name="Paytype" x="0" y="0" width="30" height="5" wrap="true" text='[frxDBDataset."Paytype"]'>
      <map key='[frxDBDataset."Paytype"]'>
        <entry value="1" text="ค้างชำระ"/>
        <entry value="2" text="ชำระครบ"/>
      </map>
    </text>
    <line name="L" x1="0" y1="5" x2="100" y2="5" style="dotted"/>
  </master>
  <detail source="Costdetail" printEmpty="true">
    <header height="7" newPage="true"><text name="HCostcode" x="0" y="0" width="30" height="6" text="รหัสค่าใช้จ่าย"/></header>
    <row height="6" stretch="true"><text name="Costcode" x="0" y="0" width="30" height="6" wrap="true" text='[Costdetail."Costcode"]'/></row>
    <footer height="2"><line name="CostsRule" x1="0" y1="1" x2="100" y2="1"/></footer>
  </detail>
  <detail source="Pricedetail">
    <row height="6"><text name="Recvcode" x="0" y="0" width="30" height="6" text='[Pricedetail."Recvcode"]'/></row>
  </detail>
  <summary height="8"/>
  <pageFooter height="4"><line x1="0" y1="1" x2="100" y2="1"/></pageFooter>
</report>
)";

} // namespace

class TestTemplates : public QObject {
    Q_OBJECT

private slots:
    void readsEveryPart() {
        // The second argument is the file name that error messages begin with.
        const auto read = readTemplate(kFullTemplate, u"full.xml"_s);
        QVERIFY2(read.ok(), qPrintable(read.error()));
        const ReportTemplate& t = read.value();
        QCOMPARE(t.fontFamily, u"Norasi"_s);
        // Letter is 215.9 by 279.4 mm; landscape swaps the sides, giving 279.4 mm wide and 215.9
        // mm high.
        QCOMPARE(t.page.sizeMm(), QSizeF(279.4, 215.9));
        // The printable area starts at the left and top margins (12, 8) and loses both margins on
        // each axis: 279.4 - 24 wide and 215.9 - 16 high.
        QCOMPARE(t.page.printableMm(), QRectF(12, 8, 279.4 - 24, 215.9 - 16));
        QCOMPARE(t.variables.size(), size_t(1));
        QCOMPARE(t.masterSource, u"frxDBDataset"_s);
        QCOMPARE(t.groups.size(), size_t(1));
        QVERIFY(t.groups[0].header->startNewPage);
        QVERIFY(t.groups[0].keepTogether);
        QVERIFY(t.master->stretch);
        QCOMPARE(t.master->columns, 2);
        QCOMPARE(t.master->columnGap, 2.5);
        // Objects keep their written order, so the Paytype text is [0] and the line L is [1].
        const ReportObject& paytype = t.master->objects[0];
        QCOMPARE(paytype.valueMap.size(), 2);
        // Map entries also keep their order, so [1] is the entry for value "2".
        QCOMPARE(paytype.valueMap[1].text, u"ชำระครบ"_s);
        QVERIFY(paytype.wordWrap);
        // The line's style="dotted" is read into the same frame field that text objects use.
        QCOMPARE(t.master->objects[1].frame, FrameStyle::Dotted);
        const ReportObject& title = t.title->objects[0];
        // The separate align and valign attributes combine into one Qt alignment value.
        QCOMPARE(title.alignment, Qt::AlignHCenter | Qt::AlignTop);
        QVERIFY(title.italic);
        // The rect has no frame attribute yet reads as Solid.
        QCOMPARE(t.pageHeader->objects[0].frame, FrameStyle::Solid);
        QVERIFY(t.pageHeader->objects[0].rounded);
        QCOMPARE(t.groups[0].footer->objects[0].frame, FrameStyle::Dotted);
        // The lists after the master band, in the order written.
        QCOMPARE(t.details.size(), size_t(2));
        const DetailList& costs = t.details[0];
        QCOMPARE(costs.source, u"Costdetail"_s);
        QVERIFY(costs.printEmpty);
        QVERIFY(costs.header && costs.header->startNewPage);
        QCOMPARE(costs.header->kind, BandKind::DetailHeader);
        // A band's kind comes from where it sits: a detail's header is DetailHeader, its row is
        // Detail and its footer is DetailFooter.
        QCOMPARE(costs.band.kind, BandKind::Detail);
        QVERIFY(costs.band.stretch);
        QCOMPARE(costs.band.objects[0].name, u"Costcode"_s);
        QCOMPARE(costs.footer->kind, BandKind::DetailFooter);
        const DetailList& revenue = t.details[1];
        // The second list has only a row, so printEmpty is false and it has no header or footer.
        QVERIFY(!revenue.printEmpty && !revenue.header && !revenue.footer);
        QCOMPARE(revenue.band.objects[0].text, u"[Pricedetail.\"Recvcode\"]"_s);
    }

    // Reading, writing and reading again must give an equal template; the written XML is laid out
    // differently, so line numbers are cleared on both sides before comparing.
    void rewritesWhatItReads() {
        auto first = readTemplate(kFullTemplate, u"full.xml"_s);
        QVERIFY(first.ok());
        const QByteArray written = writeTemplate(first.value());
        auto second = readTemplate(written, u"full.xml"_s);
        QVERIFY2(second.ok(), qPrintable(second.error()));
        ReportTemplate a = first.value();
        ReportTemplate b = second.value();
        forgetLines(a);
        forgetLines(b);
        QVERIFY(a == b);
    }

    // Each row pairs broken XML with a fragment the error must contain;
    // reportsMistakesWithTheirPlace also checks that every error starts with the file name and a
    // line.
    void reportsMistakesWithTheirPlace_data() {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("message");

        QTest::newRow("malformed XML")
            << QByteArray("<report>\n<page paper=\"A4\">\n</report>") << u"bad.xml, line 3: "_s;
        QTest::newRow("not a report") << QByteArray("<templates/>") << u"not <report>"_s;
        QTest::newRow("empty file") << QByteArray() << u"bad.xml, line 1:"_s;
        QTest::newRow("unknown element") << QByteArray("<report>\n\n<footer height=\"3\"/></report>")
                                         << u"bad.xml, line 3: unknown element <footer>"_s;
        // Errors about an object name its element and its name attribute, as in <text> "Memo1".
        QTest::newRow("misspelt attribute")
            << QByteArray("<report><master source=\"d\" height=\"5\">\n<text name=\"Memo1\" x=\"0\" y=\"0\" "
                          "width=\"5\" height=\"5\" alignment=\"right\"/></master></report>")
            << u"line 2: <text> \"Memo1\": unknown attribute \"alignment\""_s;
        QTest::newRow("missing size")
            << QByteArray("<report><pageHeader height=\"5\"><text name=\"A\" x=\"0\" y=\"0\" width=\"5\"/>"
                          "</pageHeader></report>")
            << u"<text> \"A\": \"height\" is missing"_s;
        QTest::newRow("not a number") << QByteArray("<report><summary height=\"ten\"/></report>")
                                      << u"<summary>: \"height\" must be a number"_s;
        QTest::newRow("unknown paper")
            << QByteArray("<report><page paper=\"B5\"/></report>") << u"unknown paper \"B5\""_s;
        // Each size is outside the range: 1e300 and inf are too large, 0.001 and 9.9 mm too small,
        // and 2000.5 is just over 2 m.
        for (const char* size : {"width=\"1e300\" height=\"297\"", "width=\"210\" height=\"0.001\"",
                                 "width=\"9.9\" height=\"100\"", "width=\"210\" height=\"2000.5\"",
                                 "width=\"inf\" height=\"297\""})
            QTest::newRow(size) << QByteArray("<report><page ") + size + "/></report>"
                                << u"outside 10 mm to 2 m"_s;
        // A 20 mm page with 10 mm margins on each side has nothing left to print on.
        QTest::newRow("margins eat the page")
            << QByteArray("<report><page width=\"20\" height=\"20\" margins=\"10\"/></report>")
            << u"the margins leave no room"_s;
        QTest::newRow("bad alignment")
            << QByteArray("<report><title height=\"5\"><text x=\"0\" y=\"0\" width=\"5\" height=\"5\" "
                          "align=\"middle\"/></title></report>")
            << u"\"align\" must be one of left, center, right, justify"_s;
        // "#,##0" is a spreadsheet pattern, not one of the %-patterns NumberFormat accepts, so the
        // reader refuses it.
        QTest::newRow("unknown number format")
            << QByteArray(
                   "<report><title height=\"5\"><text name=\"N\" x=\"0\" y=\"0\" width=\"5\" height=\"5\" "
                   "format=\"#,##0\"/></title></report>")
            << u"<text> \"N\": unknown number format \"#,##0\""_s;
        QTest::newRow("map on a line")
            << QByteArray("<report><title height=\"5\"><line name=\"L\" x1=\"0\" y1=\"0\" x2=\"5\" y2=\"0\">"
                          "<map key=\"[a]\"/></line></title></report>")
            << u"<line> \"L\" cannot hold <map>"_s;
        // The report's parts have a fixed order: groups come before the master, and the master
        // comes before any detail.
        QTest::newRow("group after master")
            << QByteArray("<report><master source=\"d\" height=\"5\"/><group condition=\"[d.a]\"/></report>")
            << u"<group> must come before <master>"_s;
        QTest::newRow("detail without row")
            << QByteArray("<report>\n<detail source=\"d\"><header height=\"5\"/></detail></report>")
            << u"line 2: <detail> has no <row>"_s;
        // A detail may hold an optional header, exactly one row and an optional footer, in that
        // order; a footer first or a second row is refused.
        QTest::newRow("detail footer before its row")
            << QByteArray(
                   "<report><detail source=\"d\"><footer height=\"5\"/><row height=\"5\"/></detail></report>")
            << u"<detail> holds a <header>, one <row> and a <footer> in that order, not <footer>"_s;
        QTest::newRow("detail with two rows")
            << QByteArray(
                   "<report><detail source=\"d\"><row height=\"5\"/><row height=\"5\"/></detail></report>")
            << u"not <row>"_s;
        QTest::newRow("detail without source")
            << QByteArray("<report><detail><row height=\"5\"/></detail></report>")
            << u"\"source\" is missing"_s;
        QTest::newRow("master after detail")
            << QByteArray("<report><detail source=\"d\"><row height=\"5\"/></detail>"
                          "<master source=\"m\" height=\"5\"/></report>")
            << u"<master> must come before <detail>"_s;
        QTest::newRow("master without source")
            << QByteArray("<report><master height=\"5\"/></report>") << u"\"source\" is missing"_s;
        // columns must be a whole number from 1 to 10, and it is accepted only on the master band,
        // as the next row shows.
        QTest::newRow("columns not whole")
            << QByteArray("<report><master source=\"d\" height=\"5\" columns=\"1.5\"/></report>")
            << u"\"columns\" must be a whole number from 1 to 10"_s;
        QTest::newRow("columns outside the master band")
            << QByteArray("<report><summary height=\"5\" columns=\"2\"/></report>")
            << u"unknown attribute \"columns\""_s;
        QTest::newRow("two page headers")
            << QByteArray("<report><pageHeader height=\"5\"/><pageHeader height=\"5\"/></report>")
            << u"<pageHeader> appears twice"_s;
        // Font size limits apply to both objects and the report; the expected text is the
        // program's own message, matched as written.
        QTest::newRow("text of 4000 points")
            << QByteArray("<report>\n<title height=\"5\">\n<text name=\"Big\" x=\"0\" y=\"0\" width=\"5\" "
                          "height=\"5\" size=\"4000\"/></title></report>")
            << u"line 3: <text> \"Big\": ขนาดอักษร \"size\" = 4000 พอยต์"_s;
        QTest::newRow("report of 201 points")
            << QByteArray("<report size=\"201\"/>") << u"<report>: ขนาดอักษร \"size\" = 201"_s;
        // A size of 0 on the report fails just as 201 does.
        QTest::newRow("report of 0 points") << QByteArray("<report size=\"0\"/>") << u"(1 ถึง 200 พอยต์)"_s;
        // Character data between objects is an error, not silently dropped.
        QTest::newRow("text between objects")
            << QByteArray("<report><title height=\"5\">hello</title></report>")
            << u"unexpected text \"hello\""_s;
    }
    void reportsMistakesWithTheirPlace() {
        QFETCH(QByteArray, xml);
        QFETCH(QString, message);
        const auto read = readTemplate(xml, u"bad.xml"_s);
        QVERIFY(!read.ok());
        // Every failure message must begin with the file name and "line ", so the user always
        // learns where the mistake is.
        QVERIFY2(read.error().startsWith(u"bad.xml, line "_s), qPrintable(read.error()));
        QVERIFY2(read.error().contains(message), qPrintable(read.error()));
    }

    // Every built-in template must load and carry its own name; codelist.xml has to be among them
    // because later slots use it.
    void builtInTemplatesLoad() {
        const QStringList names = builtInTemplates();
        QVERIFY(names.contains(u"codelist.xml"_s));
        for (const QString& name : names) {
            const auto t = loadTemplate(name);
            QVERIFY2(t.ok(), qPrintable(t.error()));
            QCOMPARE(t->name, name);
        }
    }

    void dataFolderOverridesBuiltIn() {
        QTemporaryDir data;
        QVERIFY(data.isValid());
        QVERIFY(QDir(data.path()).mkdir(u"templates"_s));

        // Without a file of its own the data folder gives the built-in template.
        auto builtIn = loadTemplate(u"codelist.xml"_s, data.path());
        QVERIFY(builtIn.ok());
        // The built-in codelist uses Letter, so an A4 page below shows that the override was the
        // one loaded.
        QCOMPARE(builtIn->page.paper, u"Letter"_s);

        // templateOverridePath points into the templates folder made above; the override holds
        // only a page element and still loads.
        QFile local(templateOverridePath(u"codelist.xml"_s, data.path()));
        QVERIFY(local.open(QIODevice::WriteOnly));
        local.write(R"(<report><page paper="A4"/></report>)");
        local.close();
        auto overridden = loadTemplate(u"codelist.xml"_s, data.path());
        QVERIFY2(overridden.ok(), qPrintable(overridden.error()));
        QCOMPARE(overridden->page.paper, u"A4"_s);

        // A broken override is reported, not silently replaced by the built-in one.
        QVERIFY(local.open(QIODevice::WriteOnly | QIODevice::Truncate));
        local.write("<report>");
        local.close();
        auto broken = loadTemplate(u"codelist.xml"_s, data.path());
        QVERIFY(!broken.ok());
        // The error is named after the template, not the built-in file, showing the override was
        // the one read.
        QVERIFY2(broken.error().startsWith(u"codelist.xml, line "_s), qPrintable(broken.error()));
    }

    // A copy saved for an earlier layout of a print (the cost sheet's lists
    // read from one generic table) reads a source the print no longer gives:
    // the built-in layout prints, the copy stays. A copy of today's layout
    // is taken as it is.
    void copyForAnEarlierLayoutGivesWayToTheBuiltIn() {
        QTemporaryDir data;
        QVERIFY(QDir(data.path()).mkdir(u"templates"_s));
        const QString path = templateOverridePath(u"costsheet.xml"_s, data.path());
        QFile local(path);
        QVERIFY(local.open(QIODevice::WriteOnly));
        local.write(R"(<report><page paper="A4"/><master source="frxDBDataset" height="6"/></report>)");
        local.close();
        // The saved copy names "frxDBDataset" as its master source and has no details; the loaded
        // template has the built-in masterSource and a non-empty details list, so the built-in one
        // was used.
        auto printed = loadTemplate(u"costsheet.xml"_s, data.path());
        QVERIFY2(printed.ok(), qPrintable(printed.error()));
        QCOMPARE(printed->masterSource, loadBuiltInTemplate(u"costsheet.xml"_s)->masterSource);
        QVERIFY(!printed->details.empty());
        // The stale copy is kept on disk, not deleted.
        QVERIFY(QFileInfo::exists(path));

        auto current = loadBuiltInTemplate(u"costsheet.xml"_s);
        QVERIFY(current.ok());
        current->page.paper = u"A4"_s;
        // A copy made from the current built-in template is taken as it is, so its A4 page is what
        // loads.
        QVERIFY(saveTemplateOverride(*current, u"costsheet.xml"_s, data.path()).ok());
        QCOMPARE(loadTemplate(u"costsheet.xml"_s, data.path())->page.paper, u"A4"_s);
    }

    // An override that is a FIFO, a device or a huge file is refused, naming
    // it, without waiting on it or reading it whole.
    void overrideMustBeARegularFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("fifo") << u"fifo"_s;
        QTest::newRow("device") << u"device"_s;
        QTest::newRow("too large") << u"large"_s;
    }
    void overrideMustBeARegularFile() {
        QFETCH(QString, kind);
        QTemporaryDir data;
        QVERIFY(QDir(data.path()).mkdir(u"templates"_s));
        const QString path = templateOverridePath(u"codelist.xml"_s, data.path());
        if (kind == u"fifo") {
            // A FIFO opened for reading could block until a writer appears, so the loader must
            // refuse it without opening it to read.
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        } else if (kind == u"device") {
            // A link to /dev/zero points at a device that never ends, so it has to be refused
            // before any read.
            QVERIFY(QFile::link(u"/dev/zero"_s, path));
        } else {
            QFile big(path);
            QVERIFY(big.open(QIODevice::WriteOnly));
            // Resizing makes a file one byte over kMaxTemplateBytes without writing its content,
            // just past the limit.
            QVERIFY(big.resize(kMaxTemplateBytes + 1));
        }
        const auto read = loadTemplate(u"codelist.xml"_s, data.path());
        QVERIFY(!read.ok());
        // The error has to name the file, either by its native path or by the template name at its
        // start.
        QVERIFY2(read.error().contains(QDir::toNativeSeparators(path)) ||
                     read.error().startsWith(u"codelist.xml"_s),
                 qPrintable(read.error()));
        // The large file fails with "larger than"; the FIFO and the device fail with "not a
        // regular file".
        QVERIFY2(read.error().contains(kind == u"large" ? u"larger than"_s : u"not a regular file"_s),
                 qPrintable(read.error()));
    }

    void unknownTemplateIsAnError() {
        auto missing = loadTemplate(u"nosuch.xml"_s);
        QVERIFY(!missing.ok());
        QVERIFY(missing.error().contains(u"nosuch.xml"_s));
        // A name that climbs out of the templates folder with "../" is refused.
        QVERIFY(!loadTemplate(u"../codelist.xml"_s).ok());
    }

    // The designer's saves: the agency's copy takes the built-in one's place
    // until it is removed; a name that is no built-in template is refused, and
    // a target that is no regular file is left as it is.
    void agencyCopiesAreSavedAndRemoved() {
        // No templates subfolder is made here, so saveTemplateOverride must succeed without one.
        QTemporaryDir data;
        auto builtIn = loadBuiltInTemplate(u"codelist.xml"_s);
        QVERIFY2(builtIn.ok(), qPrintable(builtIn.error()));
        ReportTemplate changed = builtIn.value();
        changed.fontSize = 13;
        QVERIFY(saveTemplateOverride(changed, u"codelist.xml"_s, data.path()).ok());
        // The font size written as 13 reads back as the double 13.0.
        QCOMPARE(loadTemplate(u"codelist.xml"_s, data.path())->fontSize, 13.0);
        // A name with "../" and a name with no built-in template are both refused.
        QVERIFY(!saveTemplateOverride(changed, u"../codelist.xml"_s, data.path()).ok());
        QVERIFY(!saveTemplateOverride(changed, u"nosuch.xml"_s, data.path()).ok());
        QVERIFY(removeTemplateOverride(u"codelist.xml"_s, data.path()).ok());
        QCOMPARE(loadTemplate(u"codelist.xml"_s, data.path())->fontSize, builtIn->fontSize);
        // Removing an override that no longer exists still succeeds.
        QVERIFY(removeTemplateOverride(u"codelist.xml"_s, data.path()).ok()); // nothing to remove
        QVERIFY(QDir(data.path()).mkdir(u"folder.xml"_s));
        // A directory at the target path makes the save fail and is left as a directory.
        QVERIFY(!saveTemplateFile(changed, data.filePath(u"folder.xml"_s)).ok());
        QVERIFY(QFileInfo(data.filePath(u"folder.xml"_s)).isDir());
    }
};

// QTEST_GUILESS_MAIN runs the tests without a GUI application; the .moc include is needed for the
// Q_OBJECT class declared in this file.
QTEST_GUILESS_MAIN(TestTemplates)
#include "tst_templates.moc"
