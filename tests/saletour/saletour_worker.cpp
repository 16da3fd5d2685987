// A second workstation for the concurrency test: saves N confirmed one-seat
// sales on one tour through the service, each in its own transaction.

#include "support/dbfixture.h"
#include "tours/saletour/saletourservice.h"

#include <QCoreApplication>
#include <cstdio>

using namespace Qt::StringLiterals;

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
    const int count = args.at(2).toInt();
    const QString tour = args.at(3);
    for (int i = 0; i < count; ++i) {
        mer::tours::TourSale s;
        s.docno = u"TYPED"_s;
        s.days = QDate(2026, 12, 12);
        s.tourcode = tour;
        s.salequan = 1;
        s.salestatus = u"CNF"_s;
        s.saletaxtype = u"3"_s;
        s.lines.append({u"R1"_s, u"ค่าทัวร์"_s, 1000.0, 1.0, mer::Money::fromUnits(10000000)});
        auto r = mer::tours::saveNew(*db, s);
        if (!r || r->refused()) {
            std::fprintf(stderr, "%s\n", qPrintable(r ? r->warning : r.error()));
            return 1;
        }
    }
    db->close();
    return 0;
}
