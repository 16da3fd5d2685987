// The sale forms print the payment schedule and the PromptPay code of what is
// due now; the code drawn on the laid-out booking form reads back (zbarimg)
// as the payload the form was given.

#include "support/dbfixture.h"
#include "support/seed.h"

#include "core/promptpay.h"
#include "packages/sale/services/salepackageprint.h"
#include "printing/layout.h"
#include "printing/pagepainter.h"
#include "salepackage/salepackagefixture.h"
#include "saletour/salefixture.h"
#include "tours/saletour/services/saletourprint.h"
#include "tours/saletour/services/saletourservice.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

// Unwraps the parsed amount without checking, so it takes only well-formed literals such as
// "10700".
Money m(const char* text) {
    return *Money::fromString(QString::fromLatin1(text));
}

// A tour sale of 21,400 (two seats), 5,000 paid, due in two parts.
void storeTourSale(const db::Database& db) {
    tours::TourSale s;
    s.head = {{u"Docno"_s, u"D1"_s}, {u"Days"_s, QDate(2026, 12, 12)}, {u"Tourcode"_s, u"EU01"_s},
              {u"Salequan"_s, 2.0},  {u"Salestatus"_s, u"CNF"_s},      {u"Saletaxtype"_s, u"1"_s},
              {u"Taxrate"_s, 7.0},   {u"Arcode"_s, u"C001"_s}};
    s.lines.append({{u"Recvcode"_s, u"ADT"_s},
                    {u"Recvdes"_s, u"ผู้ใหญ่"_s},
                    {u"Tourprice"_s, QVariant::fromValue(m("10700"))},
                    {u"Quan"_s, 2.0},
                    {u"Amount"_s, QVariant::fromValue(m("21400"))}});
    // Dues of 6,420 and 14,980 add up to the 21,400 total, which a save requires, and the 5,000
    // payment covers part of the first of them.
    s.payments = {{QDate(2026, 12, 12), {}, {}, m("5000")}};
    s.dues = {{QDate(2026, 12, 19), m("6420"), u"มัดจำ"_s}, {QDate(2027, 1, 30), m("14980"), {}}};
    auto saved = tours::saveNew(db, s);
    QVERIFY2(saved.ok(), qPrintable(saved.message()));
}

// The page holding the object named `name`, drawn at 8 pixels per millimetre.
QImage pageWith(const printing::Document& doc, const QString& name) {
    // Looks for the first page carrying an item of that name and renders only that page; a null
    // image means no page has the item.
    for (int p = 0; p < static_cast<int>(doc.pages.size()); ++p)
        for (const printing::PageItem& item : doc.pages.at(p).items)
            if (item.name == name) {
                // Eight pixels per millimetre: a page 210 mm wide becomes an image 1,680 pixels
                // wide.
                const double scale = 8.0;
                const QSizeF mm = doc.page.pageSize().size(QPageSize::Millimeter);
                QImage image((mm * scale).toSize(), QImage::Format_RGB32);
                // An RGB32 image starts with undefined pixels, so it is whitened before the page
                // is painted onto it.
                image.fill(Qt::white);
                QPainter painter(&image);
                printing::PagePainter(doc).paint(painter, p, QPointF(0, 0), scale);
                return image;
            }
    return {};
}

QString variable(const printing::PrintJob& job, const char* name) {
    // A missing variable reads as an empty string, so comparing with QString() accepts both an
    // unset and an empty variable.
    return job.variables.find(QString::fromLatin1(name)).value_or(QVariant()).toString();
}

} // namespace

class SalePayPrintTest : public QObject {
    Q_OBJECT
private slots:
    // Each slot runs once for every back end row added here.
    void bookingFormCarriesScheduleAndCode_data() { test::addBackendColumn(), test::addBackendRows(); }
    void bookingFormCarriesScheduleAndCode();
    void codeFollowsWhatIsDue_data() { test::addBackendColumn(), test::addBackendRows(); }
    void codeFollowsWhatIsDue();
};

void SalePayPrintTest::bookingFormCarriesScheduleAndCode() {
    MER_FRESH_DB(fx);
    const db::Database& db = fx.db();
    test::numberByHand(fx.db());
    test::seedSaleCodes(db);
    // The id is stored with dashes; the expected payload below is built from its digits alone.
    test::setOneRow(db, "Company",
                    {{u"Companyname"_s, u"บริษัท ทดสอบ จำกัด"_s}, {u"Promptpayid"_s, u"081-234-5678"_s}});
    storeTourSale(db);

    // The sale is asked for as d1 though it is stored as D1, and the checks below expect it to be
    // found.
    auto outcome = tours::saleTourPrint({db, u"d1"_s, 0, u"บริษัท ทดสอบ จำกัด"_s, {}, fx.dataDir()});
    QVERIFY2(outcome.ok(), qPrintable(outcome.error()));
    QVERIFY(outcome->job);
    const printing::PrintJob& job = *outcome->job;
    // 5,000 paid covers most of the deposit: 1,420 of it is due now.
    const QString expected = promptpay::payload({u"0812345678"_s, {}, {}}, m("1420"));
    QCOMPARE(variable(job, "Qrpayload"), expected);
    QCOMPARE(variable(job, "Qramount"), u"1,420.00 บาท"_s);
    QCOMPARE(variable(job, "Qrpayee"), u"บริษัท ทดสอบ จำกัด"_s);
    // The Paydue source has a row per due with what is left of it: 6,420 − 5,000 = 1,420 for the
    // deposit, and 14,980 untouched for the balance.
    const printing::SourceBinding* dues = job.findSource(u"Paydue");
    QVERIFY(dues);
    QCOMPARE(dues->source->rowCount(), 2);
    const int left = dues->source->columnIndex(u"Left");
    QCOMPARE(dues->source->value(0, left).toDouble(), 1420.0);
    QCOMPARE(dues->source->value(1, left).toDouble(), 14980.0);

    auto doc = printing::layoutReport(job);
    QVERIFY2(doc.ok(), qPrintable(doc.error()));
    // Layout warnings fail the test, so the form must lay out cleanly before the code is looked
    // for on it.
    QVERIFY2(doc->warnings.isEmpty(), qPrintable(doc->warnings.join(u"; "_s)));
    const QImage page = pageWith(*doc, u"Qrcode"_s);
    QVERIFY2(!page.isNull(), "the form prints no code");

    // Without zbarimg the test is skipped here, after every check on the job and the layout has
    // already run.
    const QString zbarimg = QStandardPaths::findExecutable(u"zbarimg"_s);
    if (zbarimg.isEmpty())
        QSKIP("zbarimg (zbar-tools) is not installed");
    QTemporaryDir dir;
    const QString file = dir.filePath(u"page.png"_s);
    QVERIFY(page.save(file));
    QProcess read;
    // --raw prints only the decoded data and -q drops the scan summary, so the output is the
    // payload plus a newline that trimmed() removes.
    read.start(zbarimg, {u"--raw"_s, u"-q"_s, file});
    QVERIFY(read.waitForFinished(60000));
    QCOMPARE(QString::fromUtf8(read.readAllStandardOutput()).trimmed(), expected);
}

void SalePayPrintTest::codeFollowsWhatIsDue() {
    MER_FRESH_DB(fx);
    const db::Database& db = fx.db();
    test::numberByHand(fx.db());
    test::seedPackageSaleCodes(db);
    test::seedSaleTour(db);
    storeTourSale(db);
    QVERIFY(packages::saveSale(db, test::packageSale(u"P1"_s)).ok()); // 29,000, no schedule
    // A lambda that returns a job cannot use QVERIFY, which returns void, so a missing job stops
    // the whole run with qFatal instead.
    const auto jobOf = [&](bool tour, const QString& docno) {
        auto outcome = tour ? tours::saleTourPrint({db, docno, 0, {}, {}, fx.dataDir()})
                            : packages::salePackagePrint({db, docno, 0, {}, {}, fx.dataDir()});
        if (!outcome.ok() || !outcome->job)
            qFatal("no job for %s", qPrintable(docno));
        return *outcome->job;
    };

    // Without a PromptPay id nothing of the code prints.
    const printing::PrintJob none = jobOf(true, u"D1"_s);
    // No Company row is set in this test, so there is no PromptPay id.
    QCOMPARE(variable(none, "Qrcode"), QString());
    QCOMPARE(variable(none, "Qrcaption"), QString());
    QCOMPARE(variable(none, "Qramount"), QString());
    QCOMPARE(none.findSource(u"Paycode")->source->rowCount(), 0);

    // A biller id takes the payment with the sale's number as its reference;
    // a sale without a schedule asks for what remains of it.
    test::setOneRow(db, "Company",
                    {{u"Promptpayid"_s, u"0812345678"_s}, {u"Billerid"_s, u"099999999999990"_s}});
    // With no payment and no dues the whole 29,000 remainder is due, and the biller id with the
    // sale number as its reference takes the place of the phone id.
    const printing::PrintJob package = jobOf(false, u"P1"_s);
    QCOMPARE(variable(package, "Qrpayload"),
             promptpay::payload({{}, u"099999999999990"_s, u"P1"_s}, m("29000")));
    QVERIFY(!variable(package, "Qrcode").isEmpty());
    QCOMPARE(variable(package, "Qrcaption"), u"สแกนจ่ายด้วยแอปธนาคาร"_s);
    QCOMPARE(package.findSource(u"Paycode")->source->rowCount(), 1);
    // The package sale has no schedule, so its due table is empty while the code still prints.
    QCOMPARE(package.findSource(u"Paydue")->source->rowCount(), 0);

    // Paid in full: no code.
    tours::TourSale paid = **tours::load(db, u"D1"_s);
    // The 5,000 already paid plus 16,400 makes 21,400, the full total, so nothing is due and no
    // payload is made.
    paid.payments.append({QDate(2027, 1, 5), {}, {}, m("16400")});
    QVERIFY(tours::saveChanges(db, paid).ok());
    QCOMPARE(variable(jobOf(true, u"D1"_s), "Qrpayload"), QString());
}

// QTEST_MAIN builds a GUI application, which drawing text with QPainter onto a QImage relies on;
// the other sale tests here run guiless.
QTEST_MAIN(SalePayPrintTest)
#include "test_salepayprint.moc"
