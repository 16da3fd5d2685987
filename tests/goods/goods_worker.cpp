// A second workstation for the stock concurrency test.
//   goods_worker <address> <count> <souvenir>: saves N receipts of one unit
//     and N issues of one unit of the souvenir through the services, in turn,
//     each in its own transaction, with numbering on.

#include "support/dbfixture.h"

#include "goods/services/goodsdocuments.h"

#include <QCoreApplication>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace mer;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4)
        return 2;
    auto db = test::openAddress(args.at(1), u"worker"_s);
    if (!db) {
        std::fprintf(stderr, "%s\n", qPrintable(db.error()));
        return 1;
    }
    const int count = args.at(2).toInt();
    goods::Document d;
    d.head.set(u"Docno"_s, u"TYPED"_s);
    d.head.set(u"Days"_s, QDate(2026, 12, 12));
    db::Row line;
    line.set(u"Surcode"_s, args.at(3));
    line.set(u"Surquan"_s, 1.0);
    line.set(u"Surcost"_s, QVariant::fromValue(Money::fromUnits(100000)));
    d.lines = {line};
    for (int i = 0; i < count; ++i)
        for (goods::DocumentKind kind : {goods::DocumentKind::Receipt, goods::DocumentKind::Issue}) {
            auto r = goods::saveNew(*db, goods::documentDef(kind), d);
            if (!r) {
                std::fprintf(stderr, "%s\n", qPrintable(r.message()));
                return 1;
            }
        }
    db->close();
    return 0;
}
