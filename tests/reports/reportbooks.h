#pragma once
// The report tests' small books, one on each back end that can be reached
// (SQLite always, PostgreSQL when the test server is configured), and the
// reports run on them.

#include "reportfixture.h"
#include "reportrows.h"
#include "support/dbfixture.h"

#include "printing/layout.h"
#include "reports/services/reportfamily.h"

#include <QTest>

#include <functional>
#include <map>
#include <memory>

namespace mer::test {

using Values = QList<QPair<QString, QVariant>>;

class ReportBooks {
public:
    // A book on each back end that can be reached, filled by `seed`.
    void open(const std::function<void(const db::Database&)>& seed) {
        for (const QString& backend : {QStringLiteral("sqlite"), QStringLiteral("postgresql")}) {
            auto book = std::make_unique<FreshDatabase>(backend);
            if (!book->ok())
                continue;
            seed(book->db());
            m_books[backend] = std::move(book);
        }
        QVERIFY(has(QStringLiteral("sqlite")));
    }
    void clear() { m_books.clear(); }
    bool has(const QString& backend) const { return m_books.count(backend) > 0; }
    db::Database& db(const QString& backend) const { return m_books.at(backend)->db(); }

    // Report `choice` (from 1) of `screen` over March 2026, with `values`
    // over the reset criteria.
    Outcome<printing::PrintOutcome> run(const QString& backend, const reports::ReportScreenDef& screen,
                                        int choice, const Values& values = {}) const {
        reports::Criteria criteria = reports::resetCriteria(screen, QDate(2026, 12, 12));
        criteria.set(QStringLiteral("daybegin"), kMarchFirst);
        criteria.set(QStringLiteral("dayend"), kMarchLast);
        for (const auto& [name, value] : values)
            criteria.set(name, value);
        return reports::reportJob(screen, choice - 1, criteria,
                                  {db(backend), QStringLiteral("บริษัท ทดสอบ จำกัด"), QString()});
    }

private:
    std::map<QString, std::unique_ptr<FreshDatabase>> m_books; // by back end
};

// What a report selected, as `columns` of its rows, or the warning that
// nothing was found when `rows` is empty; a report found lays out on its
// template.
inline void checkSelected(const Outcome<printing::PrintOutcome>& outcome, const QStringList& columns,
                          const QStringList& rows) {
    QVERIFY2(outcome.ok(), qPrintable(outcome.error()));
    if (rows.isEmpty()) {
        QVERIFY(!outcome->job);
        QCOMPARE(outcome->nothingToPrint, reports::reportText::nothingToReport);
        return;
    }
    QVERIFY2(outcome->job, qPrintable(outcome->nothingToPrint));
    QCOMPARE(rowsOf(*source(*outcome->job, QStringLiteral("frxDBDataset")), columns), rows);
    auto doc = printing::layoutReport(*outcome->job);
    QVERIFY2(doc.ok(), qPrintable(doc.error()));
}

} // namespace mer::test

// The data row's back end, skipped when it has no book. The test class keeps
// its ReportBooks in m_books.
#define MER_BOOK()                                                                                           \
    QFETCH(QString, backend);                                                                                \
    if (!m_books.has(backend))                                                                               \
    QSKIP("no PostgreSQL test server (MERIDANE_TEST_PG)")
