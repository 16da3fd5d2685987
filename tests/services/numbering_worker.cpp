// A second workstation for the numbering tests: opens the database at the
// address on its command line and saves N minimal tour sales, each in its own
// transaction with a number drawn at save time.
//   numbering_worker <address> <count>

#include "support/dbfixture.h"

#include "db/sql.h"
#include "services/numbering.h"

#include <QCoreApplication>
#include <QDate>
#include <cstdio>

using namespace Qt::StringLiterals;
using namespace mer;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fputs("usage: numbering_worker <address> <count>\n", stderr);
        return 2;
    }
    auto db = test::openAddress(args.at(1), u"worker"_s);
    if (!db) {
        std::fprintf(stderr, "open: %s\n", qUtf8Printable(db.error()));
        return 1;
    }
    const int count = args.at(2).toInt();
    for (int i = 0; i < count; ++i) {
        const Status saved = db::inTransaction(*db, [&]() -> Status {
            auto number = numbering::drawAtSave(*db, numbering::Kind::TourSale, u"TYPED"_s);
            if (!number)
                return Status::failure(number.error());
            return db::execute(*db, u"INSERT INTO Saletourhead (Docno, Days) VALUES (?, ?)"_s,
                               {*number, db::param(QDate(2024, 1, 1))});
        });
        if (!saved) {
            std::fprintf(stderr, "save %d: %s\n", i, qUtf8Printable(saved.error()));
            return 1;
        }
    }
    db->close();
    return 0;
}
