// The design document's edits without a window: what a new band is added with.

#include "designer/designdocument.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;
using designer::SourceFields;
using printing::BandKind;

// Registers the vector so a QTest data column can hold it.
Q_DECLARE_METATYPE(std::vector<SourceFields>)

class DesignDocumentTest : public QObject {
    Q_OBJECT
private slots:
    void newBandsTakeTheirConditionFromTheData_data();
    void newBandsTakeTheirConditionFromTheData();
};

void DesignDocumentTest::newBandsTakeTheirConditionFromTheData_data() {
    // Kept as an int and cast back to BandKind in the test.
    QTest::addColumn<int>("kind");
    QTest::addColumn<std::vector<SourceFields>>("sources");
    QTest::addColumn<QString>("printed"); // what the master band prints
    QTest::addColumn<QString>("condition");
    // The master source frxDBDataset has Arcode as its first column; frxDBDataset1 is a second
    // source.
    const std::vector<SourceFields> customers{{u"frxDBDataset"_s, {u"Arcode"_s, u"Arname"_s}},
                                              {u"frxDBDataset1"_s, {u"Docno"_s}}};
    const std::vector<SourceFields> tours{{u"frxDBDataset"_s, {u"Tourcode"_s}}};
    QTest::newRow("group by the master's first column")
        << int(BandKind::GroupHeader) << customers << QString() << u"frxDBDataset.\"Arcode\""_s;
    QTest::newRow("another source's columns")
        << int(BandKind::GroupFooter) << tours << QString() << u"frxDBDataset.\"Tourcode\""_s;
    // With no sources, the condition comes from the first field the master band prints, so Docno
    // rather than Days.
    QTest::newRow("no columns: what the master prints")
        << int(BandKind::GroupHeader) << std::vector<SourceFields>{}
        << u"[frxDBDataset.\"Docno\"] [frxDBDataset.\"Days\"]"_s << u"frxDBDataset.\"Docno\""_s;
    // Plain text names no field, so the condition is left empty.
    QTest::newRow("nothing known: left to the properties")
        << int(BandKind::GroupHeader) << std::vector<SourceFields>{} << u"ข้อความ"_s << QString();
    // The master already repeats frxDBDataset, so the detail list takes frxDBDataset1.
    QTest::newRow("a detail list over the first source not repeated")
        << int(BandKind::Detail) << customers << QString() << u"frxDBDataset1"_s;
    QTest::newRow("a title has none") << int(BandKind::Title) << customers << QString() << QString();
}

void DesignDocumentTest::newBandsTakeTheirConditionFromTheData() {
    QFETCH(int, kind);
    QFETCH(std::vector<SourceFields>, sources);
    QFETCH(QString, printed);
    QFETCH(QString, condition);
    // The new template's master source is frxDBDataset.
    printing::ReportTemplate t = designer::newTemplate(u"x.xml"_s, u"frxDBDataset"_s);
    // A text object goes into the master band only for rows that give one.
    if (!printed.isEmpty()) {
        printing::ReportObject o = designer::newObject(t, printing::ObjectKind::Text);
        o.text = printed;
        QVERIFY(designer::placeObject(t, {BandKind::Master}, o));
    }
    // The condition is checked before addBandFor changes the template.
    QCOMPARE(designer::newBandCondition(t, BandKind(kind), sources), condition);
    QVERIFY(designer::addBandFor(t, BandKind(kind), sources));
    // A group nothing names a column for cannot be saved until one is given.
    if (BandKind(kind) == BandKind::GroupHeader && condition.isEmpty())
        QVERIFY(!designer::checkTemplate(t).isEmpty());
}

QTEST_GUILESS_MAIN(DesignDocumentTest)
#include "test_designdocument.moc"
