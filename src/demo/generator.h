#pragma once
// The generator behind fillDemo (demodata.cpp), shared by the files that
// write its stages: the code tables and parties (parties.cpp), the tours and
// tour sales (tours.cpp), cost sheets, rooming lists and packages
// (documents.cpp), goods sales and souvenirs (goods.cpp). Private to the demo
// library.

#include "core/money.h"
#include "core/outcome.h"
#include "db/database.h"
#include "db/rowwriter.h"
#include "demo/demodata.h"
#include "sales/services/schedule.h"
#include "tours/saletour/services/saletourservice.h"

#include <QDate>
#include <QHash>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QVector>
#include <concepts>
#include <functional>
#include <vector>

namespace mer::demo::detail {

using Row = QHash<QString, QVariant>;

struct Place {
    const char* city;
    QString cityName;
    const char* country;
    QString countryName;
    const char* continent;
    QString continentName;

    // The city's columns as a city code row and every row that copies one
    // (a supplier, a tour's city) hold them, merged into `row`.
    Row withColumns(Row row) const {
        row.insert(QStringLiteral("citycode"), QString::fromLatin1(city));
        row.insert(QStringLiteral("citydes"), cityName);
        row.insert(QStringLiteral("countrycode"), QString::fromLatin1(country));
        row.insert(QStringLiteral("countrydes"), countryName);
        row.insert(QStringLiteral("countcode"), QString::fromLatin1(continent));
        row.insert(QStringLiteral("countdes"), continentName);
        return row;
    }
};
// names.cpp
const std::vector<Place>& places();

struct Name {
    QString thai;
    QString english;
};
// Given names alternate: a man's, then a woman's.
bool isWomansName(size_t index);
const std::vector<Name>& firstNames();
const std::vector<Name>& familyNames();
const QStringList& provinces();

// The agency's schedule terms in the sample data: 30% deposit a week after
// the sale, the balance 30 days before travel.
inline constexpr sales::ScheduleTerms kDemoTerms{30.0, 7, 30};

// A money value as a row holds it, and an amount in baht as Money.
inline QVariant money(Money m) {
    return QVariant::fromValue(m);
}
inline Money baht(double value) {
    return Money::fromDouble(value);
}

// Writes the demo stage by stage. Every random draw comes from one generator
// seeded by the options, so the same seed gives the same data; the stages
// therefore always run in the same order.
class Generator {
public:
    Generator(const db::Database& db, const DemoOptions& options, const DemoProgress& progress);

    Outcome<DemoReport> run();

private:
    int pick(int n) { return static_cast<int>(m_rng.bounded(static_cast<quint32>(n))); }
    bool chance(int percent) { return pick(100) < percent; }
    QDate dateBetween(const QDate& from, const QDate& to) {
        return from.addDays(pick(static_cast<int>(from.daysTo(to)) + 1));
    }
    // The days of `count` documents over the last ten years, in order; the
    // last few fall on today, so that every report finds something with its
    // default dates.
    QVector<QDate> documentDays(int count);
    QString number(const char* prefix, qint64 n) const;
    QString phone();
    void report(const QString& stage, qint64 done, qint64 total) {
        if (m_progress)
            m_progress(stage, done, total);
    }

    Status write(db::RowWriter& writer, const Row& row) { return writer.insert(row); }
    // A template, so that a braced list of columns and values takes the
    // overload above.
    template <typename R>
    requires std::same_as<R, db::Row> Status write(db::RowWriter& writer, const R& row) {
        return writer.insert(row);
    }
    // A document's lines, one row each.
    Status writeAll(db::RowWriter& writer, const QList<db::Row>& rows) {
        for (const db::Row& row : rows)
            if (Status s = writer.insert(row); !s)
                return s;
        return {};
    }
    // A sale's dues (Paydue) under its number and type ("T", "P"), numbered from 1.
    Status writeDues(db::RowWriter& writer, const QString& docno, const QString& type,
                     const QList<sales::SaleDue>& dues);
    // A customer's number, title and name as a sale carries them, with an address.
    void customerInto(db::Row& head, int customer);
    QString supplierName(int supplier) const; // 1-based, as numbered
    // One stage in one transaction, which also records that the stage is
    // done: a demo stopped part-way leaves whole stages and says which.
    // Sets `values` in the one row of Company or Docno, the other columns as stored.
    Status setOnlyRow(const QString& table, std::initializer_list<std::pair<QString, QVariant>> values);
    // Runs `body` for 0 .. count - 1, reporting the progress of `what`
    // every `every` and at the end; stops at the first failure.
    Status repeat(const QString& what, qsizetype count, int every, const std::function<Status(int)>& body);
    Status stage(const QString& name, const std::function<Status()>& body);
    Outcome<bool> startOver();

    // parties.cpp
    Status codeTables();
    Status staff(); // writes the logins into *m_report
    Status customers();
    Status suppliers();
    // tours.cpp
    Status tours();
    Status sales();
    Status numbering();
    // documents.cpp
    Status costs();
    Status roomLists();
    Status packages();
    Status packageSales();
    Status documentNumbering();
    Status numberingStage();
    // goods.cpp
    Status goodsSales();
    Status souvenirs();

    const db::Database& m_db;
    DemoReport* m_report = nullptr; // what run() hands back
    QDate m_today;
    QDate m_firstDocumentDay; // ten years back from today
    QRandomGenerator m_rng;
    DemoCounts m_counts;
    DemoProgress m_progress;
    int m_width;
    bool m_history;              // whether the records' entries are written (db/history.h)
    QStringList m_customerNames; // title and name, by customer number - 1

    struct TourInfo {
        QString code, name, type;
        double seats = 0;
        double held = 0;
        QDate begin, end;
        int days = 0;
        int place = 0; // in places()
        struct Price {
            QString recvcode, recvdes;
            Money tourprice;
        };
        QVector<Price> prices;
    };
    QVector<TourInfo> m_tours;
    QStringList m_salesStaff;
    QStringList m_salesStaffNames;

    struct PackageInfo {
        QString code, name, commitcode;
        struct Price {
            QString apcode, pricecode, part;
            Money cost, price;
        };
        QVector<Price> prices;
    };
    QVector<PackageInfo> m_packages;
    // Document counts per kind, for the running numbers.
    int m_costDocs = 0, m_roomLists = 0, m_surins = 0, m_surouts = 0;
};

// Every table the demo fills, emptied when an unfinished demo starts over.
const QStringList& demoTables();

} // namespace mer::demo::detail
