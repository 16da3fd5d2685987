// Whole reports compared with golden files: the page model as positioned text and
// the spreadsheet cells made from it. MERIDANE_UPDATE_GOLDEN=1 rewrites the files.

#include "printingtestsupport.h"

#include "printing/cellmodel.h"
#include "printing/pagedump.h"
#include "printing/templatelibrary.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;
using namespace mer::printing;
using namespace mer::printing::test;

namespace {

// Three tours; the first has enough sales to run over a page by itself. Amounts come
// as PostgreSQL hands NUMERIC over (text) and as doubles.
std::shared_ptr<DataTable> tourSales() {
    // Totalall is a Number column, yet the loop below fills it with text on odd rows and doubles
    // on even ones.
    auto t = std::make_shared<DataTable>(std::vector<Column>{{u"Tourcode"_s, FieldType::Text},
                                                             {u"Tourname"_s, FieldType::Text},
                                                             {u"Docno"_s, FieldType::Text},
                                                             {u"Days"_s, FieldType::Date},
                                                             {u"Artitle"_s, FieldType::Text},
                                                             {u"Arname"_s, FieldType::Text},
                                                             {u"Paytype"_s, FieldType::Text},
                                                             {u"Totalall"_s, FieldType::Number}});
    // Titles and names are picked together by doc % 4, so each title stays with its own name.
    const QStringList names{u"สมชาย ใจดี"_s, u"สมหญิง รักไทย"_s, u"John Smith"_s, u"วิไล แสงทอง"_s};
    const QStringList titles{u"นาย"_s, u"นาง"_s, u"Mr. "_s, u"น.ส."_s};
    // 40 + 3 + 4 = 47 sales; the first tour alone spills past one page.
    const struct {
        const char16_t* code;
        const char16_t* name;
        int sales;
    } tours[] = {{u"TH-CNX01", u"เชียงใหม่ 3 วัน 2 คืน", 40},
                 {u"JP-TYO02", u"โตเกียว ฟูจิ 5 วัน", 3},
                 {u"TH-PKT03", u"ภูเก็ต พังงา", 4}};
    // doc counts over all tours, so numbering runs on: the first Tokyo sale is doc 40, Docno
    // ST00041.
    int doc = 0;
    for (const auto& tour : tours) {
        for (int i = 0; i < tour.sales; ++i, ++doc) {
            const int k = doc % 4;
            // Odd rows carry text, e.g. doc 1 gives "1137.50"; even rows carry doubles, e.g. doc 0
            // gives 1234.567. Both must format alike in the output.
            const QVariant total =
                doc % 2 ? QVariant(u"%1.50"_s.arg(1000 + doc * 137)) : QVariant(1234.567 * (doc + 1));
            // Docno is padded to five digits, Days steps three days per sale, and Paytype cycles
            // through "1", "2", "3".
            t->appendRow({QString::fromUtf16(tour.code), QString::fromUtf16(tour.name),
                          u"ST%1"_s.arg(doc + 1, 5, 10, QChar(u'0')), QDate(2024, 1, 1).addDays(doc * 3),
                          titles[k], names[k], QString::number(doc % 3 + 1), total});
        }
    }
    return t;
}

PrintJob tourSalesJob() {
    // Read from the tests' own template folder, not the built-in library used by departmentJob.
    auto t = readTemplateFile(testDir() + u"/templates/toursales.xml"_s);
    if (!t)
        qWarning("%s", qPrintable(t.error()));
    PrintJob job(t.value());
    // The source name must match the one the template's fields name.
    job.addSource(u"frxDBDataset"_s, tourSales());
    job.setVariable(u"CompanyName"_s, u"บริษัท เมอริเดน ทราเวล จำกัด"_s);
    // A fixed print time keeps date and time texts the same from run to run, so the golden files
    // stay comparable.
    job.printedAt = fixedPrintTime();
    return job;
}

// The built-in department list with 50 rows, enough for the two pages the test expects.
PrintJob departmentJob() {
    auto t = loadTemplate(u"codelist.xml"_s);
    PrintJob job(t.value());
    auto departments = std::make_shared<DataTable>(
        std::vector<Column>{{u"Departcode"_s, FieldType::Text}, {u"Departdes"_s, FieldType::Text}});
    const QStringList names{u"ฝ่ายบัญชี"_s, u"ฝ่ายขาย"_s, u"ฝ่ายปฏิบัติการ"_s, u"ฝ่ายบุคคล"_s,
                            u"Information Technology"_s};
    for (int i = 0; i < 50; ++i)
        departments->appendRow({u"D%1"_s.arg(i + 1, 3, 10, QChar(u'0')), names[i % names.size()]});
    // Aliases let the template's Code and Description fields read the table's Departcode and
    // Departdes columns.
    job.addSource(u"frxDBDataset"_s, departments,
                  {{u"Code"_s, u"Departcode"_s}, {u"Description"_s, u"Departdes"_s}});
    job.setVariable(u"CompanyName"_s, u"บริษัท เมอริเดน ทราเวล จำกัด"_s);
    job.setVariable(u"Title"_s, u"รายงานรหัสแผนก"_s);
    job.printedAt = fixedPrintTime();
    return job;
}

} // namespace

class TestGolden : public QObject {
    Q_OBJECT

private slots:
    void reports_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("pages");
        // Expected page counts: 47 sales give four pages, and 50 departments give two.
        QTest::newRow("tour sales") << u"toursales"_s << 4;
        QTest::newRow("department list") << u"departments"_s << 2;
    }
    void reports() {
        QFETCH(QString, name);
        QFETCH(int, pages);
        // Any name other than "toursales" selects the department job.
        const PrintJob job = name == u"toursales"_s ? tourSalesJob() : departmentJob();
        const auto doc = layoutReport(job);
        QVERIFY2(doc.ok(), qPrintable(doc.error()));
        // The page count is checked first, so a change in page breaks fails here with a plain
        // number before the golden comparison.
        QCOMPARE(doc->pageCount(), pages);
        // The golden file name comes from the row name, e.g. "toursales.pages.txt".
        QVERIFY(matchesGolden(dumpPages(doc.value()), name + u".pages.txt"_s));
        // The cells are built from the same laid-out document, so both files describe one layout.
        QVERIFY(matchesGolden(dumpCells(buildCells(doc.value())), name + u".cells.txt"_s));
    }
};

QTEST_MAIN(TestGolden)
#include "tst_golden.moc"
