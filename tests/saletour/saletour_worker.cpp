// A second workstation for the concurrency tests.
//   saletour_worker <address> <count> <tour>: saves N confirmed one-seat sales
//     on one tour through the service, each in its own transaction.
//   saletour_worker <address> churn <tour> <seed>: adds, changes and deletes
//     sales on the tour without end, until it is killed. Every sale it stores
//     has one line per seat, so a sale that lost lines shows.
//   saletour_worker <address> same <tour> <docno> <count> <seed>: changes,
//     deletes and stores again the one sale <docno>, count times; another
//     worker does the same to the same sale at the same time.

#include "support/dbfixture.h"
#include "tours/saletour/services/saletourservice.h"

#include "db/sql.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// One seat at 1,000 baht.
mer::db::Row churnLine(const QString& code) {
    return {{u"Recvcode"_s, code},
            {u"Recvdes"_s, u"ค่าทัวร์"_s},
            {u"Tourprice"_s, QVariant::fromValue(mer::Money::fromUnits(10000000))},
            {u"Quan"_s, 1.0},
            {u"Amount"_s, QVariant::fromValue(mer::Money::fromUnits(10000000))}};
}

mer::tours::TourSale churnSale(QRandomGenerator& rng, const QString& tour) {
    const double seats = 1 + rng.bounded(3);
    const int status = static_cast<int>(rng.bounded(3));
    mer::tours::TourSale s;
    s.head = {{u"Docno"_s, u"TYPED"_s},
              {u"Days"_s, QDate(2026, 12, 12)},
              {u"Tourcode"_s, tour},
              {u"Salequan"_s, seats},
              {u"Salestatus"_s, status == 0   ? u"CNF"_s
                                : status == 1 ? u"W/L"_s
                                              : u"CNL"_s},
              {u"Saletaxtype"_s, u"3"_s}};
    for (int i = 0; i < static_cast<int>(seats); ++i)
        s.lines.append(churnLine(u"R%1"_s.arg(i + 1)));
    return s;
}

int churn(const mer::db::Database& db, const QString& tour, quint32 seed) {
    QRandomGenerator rng(seed);
    for (;;) {
        const int what = static_cast<int>(rng.bounded(3));
        auto some = mer::db::scalar(db, u"SELECT Docno FROM Saletourhead ORDER BY Docno LIMIT 1 OFFSET ?"_s,
                                    {static_cast<int>(rng.bounded(20))});
        const QString docno = some && some->isValid() ? mer::db::text(*some) : QString();
        const auto r = [&] {
            if (what == 0 || docno.isEmpty())
                return mer::tours::saveNew(db, churnSale(rng, tour));
            if (what == 1) {
                mer::tours::TourSale s = churnSale(rng, tour);
                s.head.set(u"Docno"_s, docno);
                return mer::tours::saveChanges(db, s);
            }
            return mer::tours::remove(db, docno);
        }();
        // Another worker may have deleted the sale first: that is a refusal,
        // not a fault. A failed statement is.
        if (r.isFailed()) {
            std::fprintf(stderr, "%s\n", qPrintable(r.message()));
            return 1;
        }
    }
}

// Refusals (the sale was just deleted, or stored again, by the other
// workstation) are expected; a failed statement is not.
int same(const mer::db::Database& db, const QString& tour, const QString& docno, int count, quint32 seed) {
    QRandomGenerator rng(seed);
    for (int i = 0; i < count; ++i) {
        mer::tours::TourSale s = churnSale(rng, tour);
        s.head.set(u"Docno"_s, docno);
        const int what = static_cast<int>(rng.bounded(3));
        const auto r = what == 0   ? mer::tours::saveNew(db, s)
                       : what == 1 ? mer::tours::saveChanges(db, s)
                                   : mer::tours::remove(db, docno);
        if (r.isFailed()) {
            std::fprintf(stderr, "%s\n", qPrintable(r.message()));
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    auto db = mer::test::openAddress(args.at(1), u"worker"_s);
    if (!db) {
        std::fprintf(stderr, "%s\n", qPrintable(db.error()));
        return 1;
    }
    if (args.at(2) == u"same")
        return same(*db, args.at(3), args.value(4), args.value(5).toInt(), args.value(6).toUInt());
    if (args.at(2) == u"churn")
        return churn(*db, args.at(3), args.value(4).toUInt());
    const int count = args.at(2).toInt();
    const QString tour = args.at(3);
    for (int i = 0; i < count; ++i) {
        mer::tours::TourSale s;
        s.head = {{u"Docno"_s, u"TYPED"_s}, {u"Days"_s, QDate(2026, 12, 12)}, {u"Tourcode"_s, tour},
                  {u"Salequan"_s, 1.0},     {u"Salestatus"_s, u"CNF"_s},      {u"Saletaxtype"_s, u"3"_s}};
        s.lines.append(churnLine(u"R1"_s));
        auto r = mer::tours::saveNew(*db, s);
        if (!r) {
            std::fprintf(stderr, "%s\n", qPrintable(r.message()));
            return 1;
        }
    }
    db->close();
    return 0;
}
