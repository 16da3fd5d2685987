// Every built-in template, printed on the demo data, read as a reader of the paper
// would: no text larger than its box, no two boxes of one band over each other,
// nothing above the page header. A fault names the template, the page and the object.

#include "support/dbfixture.h"

#include "codes/services/codeservice.h"
#include "db/sql.h"
#include "demo/demodata.h"
#include "parties/sheets/partysheets.h"
#include "printing/layout.h"
#include "printing/layoutcheck.h"
#include "printing/printtargets.h"
#include "reports/services/reportscreens.h"
#include "shell/services/rightsprint.h"
#include "tours/saletour/saletourprint.h"
#include "tours/services/tourprint.h"

#include <QDir>
#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

// The demo company's name is long enough to show a cramped page header.
const QString kCompany = u"บริษัท เมอริเดน ทราเวล แอนด์ ทัวร์ จำกัด"_s;

// Records each keyed target prints: the table and key column to take a few from.
struct KeySource {
    const char* target;
    const char* select;
};
constexpr KeySource kKeys[] = {
    {"arcode", "SELECT Arcode FROM Arcode ORDER BY Arcode"},
    {"apcode", "SELECT Apcode FROM Apcode ORDER BY Apcode"},
    {"tourlist", "SELECT Tourcode FROM Tourlistmain ORDER BY Tourcode"},
    {"saletour", "SELECT Docno FROM Saletourhead ORDER BY Docno"},
};
constexpr int kRecordsEach = 4;

} // namespace

class TemplateFitTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void builtInTemplatesFitOnTheDemoData();

private:
    void check(const printing::PrintJob& job, const QString& what);
    void addCostsAndRoomingList();
    void printReportScreens();

    std::unique_ptr<test::FreshDatabase> m_db;
    QStringList m_faults;
    QSet<QString> m_seen;
};

void TemplateFitTest::initTestCase() {
    codes::registerCodePrintTargets();
    parties::registerPartyPrintTargets();
    tours::registerTourPrintTargets();
    tours::registerSaleTourPrintTargets();
    m_db = std::make_unique<test::FreshDatabase>(u"sqlite"_s);
    QVERIFY(m_db->ok());
    auto filled = demo::fillDemo(m_db->db(), demo::DemoOptions{});
    QVERIFY2(filled.ok(), qPrintable(filled.error()));
    // The demo gives no one denied commands; the rights list needs a few.
    for (const auto& [code, text] : {std::pair{u"0101"_s, u"รหัสแผนก"_s}, {u"0205"_s, u"ข้อมูลลูกค้า"_s}}) {
        const Status s = db::execute(
            m_db->db(), u"INSERT INTO Usercode (Usercode, Username, Menucode, Menudes) VALUES (?, ?, ?, ?)"_s,
            {u"P001"_s, u"นางสาวพรรณี ศรีสุวรรณ"_s, code, text});
        QVERIFY2(s.ok(), qPrintable(s.error()));
    }
}

// The demo has no cost documents or rooming lists yet; a few with long names
// and large amounts, for the report screens that print them.
void TemplateFitTest::addCostsAndRoomingList() {
    auto count = db::scalar(m_db->db(), u"SELECT COUNT(*) FROM Costhead"_s);
    QVERIFY2(count.ok(), qPrintable(count.error()));
    if (db::number(*count) > 0)
        return;
    auto tour =
        db::run(m_db->db(), u"SELECT Tourcode, Tourname, Tourtype FROM Tourlistmain ORDER BY Tourcode"_s);
    QVERIFY2(tour.ok(), qPrintable(tour.error()));
    QVERIFY(tour->next());
    const QString code = tour->value(0).toString(), name = tour->value(1).toString(),
                  type = tour->value(2).toString();
    const QList<QPair<QString, QVariantList>> rows{
        {u"INSERT INTO Costhead (Docno, Days, Tourcode, Tourname, Tourtype, Tourquan, Realquan, Sumcost, "
         "Totalsale, Totalpay, Totalall) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
         {u"CT000001"_s, db::param(QDate(2026, 5, 2)), code, name, type, 240.0, 236.0, u"9876543.21"_s,
          u"12345678.90"_s, u"11999999.99"_s, u"2123456.78"_s}},
        {u"INSERT INTO Costhead (Docno, Days, Tourcode, Tourname, Tourtype, Tourquan, Realquan, Sumcost, "
         "Totalsale, Totalpay, Totalall) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
         {u"CT000002"_s, db::param(QDate(2026, 5, 3)), code, name, u"2"_s, 8.0, 0.0, u"52000"_s, u"0"_s,
          u"0"_s, u"-52000"_s}},
        {u"INSERT INTO Costdetail (Docno, Costcode, Costdes, Costquan, Cost, Amountcost, Costtype) "
         "VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
         {u"CT000001"_s, u"HOTEL"_s, u"ค่าโรงแรมที่พักระหว่างการเดินทางพร้อมอาหารเช้าบุฟเฟต์นานาชาติ"_s, 118.0,
          u"41855.10"_s, u"4938901.80"_s, u"T"_s}},
        {u"INSERT INTO Costdetail (Docno, Costcode, Costdes, Costquan, Cost, Amountcost, Costtype) "
         "VALUES (?, ?, ?, ?, ?, ?, ?)"_s,
         {u"CT000001"_s, u"VISA"_s, u"ค่าธรรมเนียมวีซ่าและประกันการเดินทาง"_s, 236.0, u"1800"_s, u"424800"_s,
          u"C"_s}},
        {u"INSERT INTO Pricedetail (Docno, Recvcode, Recvdes, Pricequan, Price, Amountprice) "
         "VALUES (?, ?, ?, ?, ?, ?)"_s,
         {u"CT000001"_s, u"ADT"_s, u"ค่าทัวร์ผู้ใหญ่พักห้องคู่"_s, 236.0, u"52312.19"_s, u"12345678.90"_s}},
        {u"INSERT INTO Roomlisthead (Docno, Days, Tourcode, Tourname, Tourtype) VALUES (?, ?, ?, ?, ?)"_s,
         {u"RL000001"_s, db::param(QDate(2026, 5, 1)), code, name, type}},
    };
    for (const auto& [sql, params] : rows) {
        const Status s = db::execute(m_db->db(), sql, params);
        QVERIFY2(s.ok(), qPrintable(s.error()));
    }
    auto customers = db::run(m_db->db(), u"SELECT Arcode FROM Arcode ORDER BY Arcode"_s);
    QVERIFY2(customers.ok(), qPrintable(customers.error()));
    for (int i = 1; i <= 7 && customers->next(); ++i) {
        const Status s = db::execute(
            m_db->db(),
            u"INSERT INTO Roomlistdetail (Docno, Itemcode, Arcode, Artitleeng, Arfirstname, Arfamilyname, "
            "Roomno, ArnameT) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"_s,
            {u"RL000001"_s, i, customers->value(0).toString(), u"MISS"_s, u"PHATTHARAPHORN"_s,
             u"SAKSITTHIPHONGSAKUL"_s, QString::number(100 + (i + 1) / 2), u"พัทธราภรณ์ ศักดิ์สิทธิพงศ์สกุล"_s});
        QVERIFY2(s.ok(), qPrintable(s.error()));
    }
}

// Every report of every report screen, with criteria that find the demo's rows.
void TemplateFitTest::printReportScreens() {
    addCostsAndRoomingList();
    auto first = [&](const QString& sql) {
        auto v = db::scalar(m_db->db(), sql);
        return v ? db::text(*v) : QString();
    };
    // The tour with the most payments, so that the receipt listings run over pages.
    const QString tour = first(u"SELECT Tourcode FROM Saletourpay INNER JOIN Saletourhead "
                               "ON Saletourhead.Docno = Saletourpay.Docno GROUP BY Tourcode "
                               "ORDER BY COUNT(*) DESC, Tourcode"_s);
    const QList<QPair<QString, QVariant>> values{
        {u"daybegin"_s, QDate(2000, 1, 1)},
        {u"dayend"_s, QDate(2099, 12, 31)},
        {u"tourcode"_s, tour},
        {u"tourcode2"_s, first(u"SELECT MAX(Tourcode) FROM Tourlistmain"_s)},
        {u"salestatus"_s, u"CNF"_s},
        {u"commitcode"_s, first(u"SELECT Commitcode FROM Saletourhead ORDER BY Docno"_s)},
        {u"tourtype"_s, u"1 : Group"_s},
        {u"docno"_s, u"RL000001"_s},
    };
    for (const reports::ReportScreenDef* screen : reports::reportScreens()) {
        reports::Criteria criteria = reports::resetCriteria(*screen, QDate(2026, 12, 12));
        for (const auto& [name, value] : values)
            if (screen->criterion(name))
                criteria.set(name, value);
        for (int choice = 0; choice < screen->choices.size(); ++choice) {
            // Report 3 of the tour list runs over every tour code.
            if (screen->criterion(u"tourcode2"))
                criteria.set(u"tourcode"_s, first(u"SELECT MIN(Tourcode) FROM Tourlistmain"_s));
            auto outcome =
                reports::reportJob(*screen, choice, criteria, {m_db->db(), kCompany, m_db->dataDir()});
            const QString what = u"%1 report %2"_s.arg(screen->screen).arg(choice + 1);
            QVERIFY2(outcome.ok(), qPrintable(what + u": "_s + outcome.error()));
            QVERIFY2(outcome->job, qPrintable(what + u": "_s + outcome->nothingToPrint));
            check(*outcome->job, what);
        }
    }
}

void TemplateFitTest::check(const printing::PrintJob& job, const QString& what) {
    auto doc = printing::layoutReport(job);
    if (!doc) {
        m_faults << what + u": "_s + doc.error();
        return;
    }
    m_seen.insert(doc->name);
    m_faults << printing::checkLayout(*doc);
}

void TemplateFitTest::builtInTemplatesFitOnTheDemoData() {
    const printing::PrintTargets& targets = printing::PrintTargets::instance();
    for (const QString& target : targets.names()) {
        QStringList keys{QString()};
        QList<int> tabs{0};
        if (targets.needsKey(target)) {
            const KeySource* source = nullptr;
            for (const KeySource& k : kKeys) {
                if (target == QLatin1StringView(k.target))
                    source = &k;
            }
            QVERIFY2(source, qPrintable(u"no demo records named for the print target "_s + target));
            auto q = db::run(m_db->db(), QString::fromLatin1(source->select));
            QVERIFY2(q.ok(), qPrintable(q.error()));
            keys.clear();
            while (q->next() && keys.size() < kRecordsEach)
                keys << q->value(0).toString();
            QVERIFY2(!keys.isEmpty(), qPrintable(u"the demo has nothing for "_s + target));
        }
        if (target == u"tourlist"_s)
            tabs = {1, 3, 5};
        for (const QString& key : keys) {
            for (int tab : tabs) {
                const printing::PrintRequest request{m_db->db(), key, tab, kCompany, {}, m_db->dataDir()};
                auto outcome = (*targets.find(target))(request);
                QVERIFY2(outcome.ok(), qPrintable(outcome.error()));
                if (outcome->job)
                    check(*outcome->job, u"%1 %2 tab %3"_s.arg(target, key).arg(tab));
            }
        }
    }
    printReportScreens();
    auto rights = shell::userRightsJob(m_db->db(), u"P001"_s, kCompany, m_db->dataDir());
    QVERIFY2(rights.ok(), qPrintable(rights.error()));
    check(*rights, u"usercode"_s);

    const QStringList builtIn = QDir(u":/templates"_s).entryList({u"*.xml"_s}, QDir::Files);
    QVERIFY(!builtIn.isEmpty());
    for (const QString& name : builtIn)
        QVERIFY2(m_seen.contains(name), qPrintable(name + u" was not printed by any target"_s));
    m_faults.removeDuplicates();
    QVERIFY2(m_faults.isEmpty(), qPrintable(u"\n"_s + m_faults.join(u'\n')));
}

QTEST_MAIN(TemplateFitTest)
#include "test_templatefit.moc"
