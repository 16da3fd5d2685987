// Lookups and a save on the large sample database, each against the same
// statements run bare in the back end's own shell (sqlite3 or psql).
//   bench_lookups <address>   sqlite:<file> or postgresql:<conninfo>

#include "benchutil.h"

#include "db/sql.h"
#include "parties/services/search.h"
#include "tours/saletour/saletourservice.h"
#include "tours/services/tourprogramme.h"

#include <QCoreApplication>
#include <QDate>

using namespace Qt::StringLiterals;
using namespace mer;

namespace {

QString customerSql(const db::Database& db, const QString& pattern) {
    const QString like = QString::fromLatin1(db.dialect().likeOperator);
    return u"SELECT Arcode, Artitle, Arname, Arcallname, Artel, Arbirthday FROM Arcode WHERE Arname %1 %2 "
           u"ORDER BY Arcode;\n"
           u"SELECT Arcode, Arcontacttitle, Arcontactname, Arcontactbirthday FROM Arcontact "
           u"WHERE Arcontactname %1 %2 ORDER BY Arcode;"_s.arg(like, bench::sqlText(pattern));
}

tours::TourSale benchSale(const QString& tour, int n) {
    tours::TourSale s;
    s.docno = u"BENCH%1"_s.arg(n);
    s.days = QDate(2026, 12, 12);
    s.tourcode = tour;
    s.tourname = u"ทัวร์ทดสอบความเร็ว"_s;
    s.tourtype = u"1"_s;
    s.salequan = 2;
    s.salestatus = u"CNF"_s;
    s.saletaxtype = u"1"_s;
    s.taxrate = 7;
    s.arname = u"คุณทดสอบ ความเร็ว"_s;
    for (int i = 0; i < 10; ++i)
        s.lines.append(
            {u"R%1"_s.arg(i), u"รายการที่ %1"_s.arg(i + 1), 1000.0 + i, 1.0, Money::fromDouble(1000.0 + i)});
    for (int i = 0; i < 5; ++i)
        s.payments.append(
            {QDate(2026, 12, 1 + i), u"RC%1"_s.arg(i), u"งวดที่ %1"_s.arg(i + 1), Money::fromDouble(500)});
    return s;
}

// The statements the save runs, as one transaction of literal SQL.
QString saveScript(const db::Database& db, const tours::TourSale& s, int n) {
    const bool sqlite = db.backend() == db::Backend::SQLite;
    QStringList sql;
    sql << (sqlite ? u"BEGIN IMMEDIATE;"_s : u"BEGIN;"_s);
    sql << u"SELECT COUNT(*) FROM Saletourhead WHERE Docno = 'SHELL%1';"_s.arg(n);
    sql << u"SELECT Rundoc, Runningdigit FROM Company;"_s;
    sql << u"UPDATE Docno SET Saletourrun = COALESCE(Saletourrun, 0) + 1;"_s;
    sql << u"SELECT Saletourref, Saletourrun FROM Docno;"_s;
    sql << u"SELECT COUNT(*) FROM Saletourhead WHERE Docno = 'SHELL%1';"_s.arg(n);
    sql << u"INSERT INTO Saletourhead (Docno, Days, Tourcode, Tourname, Tourtype, Salequan, Arname, "
           u"Salestatus, "
           u"Saletaxtype, Taxrate, Totalamount, Totalall, Totaltrade, Totaltax, Paytype, Remain, Totalpay) "
           u"VALUES "
           u"('SHELL%1', '2026-12-12', %2, %3, '1', 2, %4, 'CNF', '1', 7, 10045, 10045, 9387.85, 657.15, "
           u"'1', "
           u"7545, 2500);"_s.arg(n)
               .arg(bench::sqlText(s.tourcode), bench::sqlText(s.tourname), bench::sqlText(s.arname));
    for (const tours::SaleLine& l : s.lines)
        sql << u"INSERT INTO Saletourdetail VALUES ('SHELL%1', %2, %3, %4, 1, %4);"_s.arg(n)
                   .arg(bench::sqlText(l.recvcode), bench::sqlText(l.recvdes))
                   .arg(l.tourprice);
    for (const tours::SalePayment& p : s.payments)
        sql << u"INSERT INTO Saletourpay VALUES ('SHELL%1', %2, %3, %4, 500);"_s.arg(n).arg(
            bench::sqlText(p.daypay.toString(Qt::ISODate)), bench::sqlText(p.refdoc), bench::sqlText(p.part));
    sql << u"UPDATE Tourlistmain SET Tourremain = Tourremain + -2 WHERE Tourcode = %1;"_s.arg(
        bench::sqlText(s.tourcode));
    sql << u"COMMIT;"_s;
    return sql.join(u'\n');
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_lookups <sqlite:file | postgresql:conninfo>\n");
        return 2;
    }
    const QString address = QString::fromLocal8Bit(argv[1]);
    db::Database db = bench::openAddress(address);
    const int runs = 5;

    for (const auto& [name, text] : {std::pair{u"customer lookup, start of a name"_s, u"สม"_s},
                                     std::pair{u"customer lookup, part of a name"_s, u"%ใจ"_s}}) {
        parties::CustomerSearch search{parties::SearchMode::Name, text};
        int hits = 0;
        const double ms = bench::medianMs(runs, [&] {
            auto r = parties::searchCustomers(db, search);
            hits = r ? static_cast<int>(r->parties.size()) : -1;
        });
        bench::result(name + u" (%1 rows)"_s.arg(hits), ms,
                      bench::shellMs(address, customerSql(db, text + u'%')), "ms");
    }

    const QDate from(2026, 3, 1), to(2026, 3, 31);
    const QString like = QString::fromLatin1(db.dialect().likeOperator);
    for (const auto& [name, by, text, where] :
         {std::tuple{u"tour lookup, part of a name"_s, tours::TourSearch::ByName, u"ญี่ปุ่น"_s,
                     u"Tourname %1 '%ญี่ปุ่น%'"_s.arg(like)},
          std::tuple{u"tour lookup, one month"_s, tours::TourSearch::ByDate, QString(),
                     u"Beginday BETWEEN '2026-03-01' AND '2026-03-31'"_s}}) {
        int hits = 0;
        const double ms = bench::medianMs(runs, [&, by = by, text = text] {
            auto r = tours::searchTours(db, by, text, from, to);
            hits = r ? static_cast<int>(r->size()) : -1;
        });
        bench::result(
            name + u" (%1 rows)"_s.arg(hits), ms,
            bench::shellMs(address, u"SELECT * FROM Tourlistmain WHERE %1 ORDER BY Tourcode;"_s.arg(where)),
            "ms");
    }
    {
        int hits = 0;
        const double ms = bench::medianMs(runs, [&] {
            auto r = tours::searchSales(db, tours::SaleSearch::ByDate, {}, from, to);
            hits = r ? static_cast<int>(r->size()) : -1;
        });
        const QString sql = u"SELECT Docno, Days, Tourcode, Tourname, Arname FROM Saletourhead "
                            u"WHERE Days BETWEEN '2026-03-01' AND '2026-03-31' ORDER BY Docno;"_s;
        bench::result(u"tour sale lookup, one month (%1 rows)"_s.arg(hits), ms, bench::shellMs(address, sql),
                      "ms");
    }
    {
        int hits = 0;
        const double ms = bench::medianMs(runs, [&] {
            auto r = tours::searchSales(db, tours::SaleSearch::ByCustomer, u"สมชาย"_s);
            hits = r ? static_cast<int>(r->size()) : -1;
        });
        const QString sql =
            u"SELECT Docno, Days, Tourcode, Tourname, Arname FROM Saletourhead WHERE Arname %1 "
            u"'สมชาย%' ORDER BY Docno;"_s.arg(QString::fromLatin1(db.dialect().likeOperator));
        bench::result(u"tour sale lookup, customer name (%1 rows)"_s.arg(hits), ms,
                      bench::shellMs(address, sql), "ms");
    }
    {
        auto tour = db::scalar(db, u"SELECT MIN(Tourcode) FROM Tourlistmain"_s);
        const QString tourcode = tour ? db::text(*tour) : QString();
        int n = 0;
        QStringList saved;
        const double ms = bench::medianMs(runs, [&] {
            auto r = tours::saveNew(db, benchSale(tourcode, ++n));
            if (!r)
                std::fprintf(stderr, "save failed: %s\n", qPrintable(r.message()));
            else
                saved << r->docno;
        });
        int shell = 0;
        std::vector<double> times;
        for (int i = 0; i < runs; ++i)
            times.push_back(bench::shellMs(address, saveScript(db, benchSale(tourcode, 0), ++shell), 0));
        std::sort(times.begin(), times.end());
        bench::result(u"save a tour sale, 10 lines and 5 payments"_s, ms, times[times.size() / 2], "ms");
        // Leave the sample data as it was.
        (void)db::execute(db, u"DELETE FROM Saletourdetail WHERE Docno LIKE 'SHELL%'"_s);
        (void)db::execute(db, u"DELETE FROM Saletourpay WHERE Docno LIKE 'SHELL%'"_s);
        (void)db::execute(db, u"DELETE FROM Saletourhead WHERE Docno LIKE 'SHELL%'"_s);
        for (const QString& docno : saved)
            (void)tours::remove(db, docno);
    }
    db.close();
    return 0;
}
