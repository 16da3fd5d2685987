#pragma once
// The yearly purge: the documents of one calendar year, each with its lines,
// deleted in one transaction. Tour programmes go by the day they begin, and
// every document that names a tour (sale, cost sheet, rooming list,
// souvenir issue) goes with its tour whatever its own date; any other
// document goes by its date. The income lines of a purged cost sheet go
// with it. Package sales, codes, parties and settings stay.

#include "core/outcome.h"
#include "db/database.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace mer::maintenance {

extern const QString kPurgeNoYear;        // the year is missing
extern const QString kPurgeBadYear;       // %1: which era and years are taken
extern const QString kPurgeWrongPassword; // no program user, or the wrong password
extern const QString kPurgeDone;

struct PurgeRequest {
    int buddhistYear = 0;
    // The user list's text: "code:name", or a code typed by hand.
    QString user;
    QString password;
};

struct PurgedKind {
    QString label; // the kind of document, as the menu names it
    qint64 count = 0;
};

struct PurgeReport {
    int buddhistYear = 0;
    QList<PurgedKind> documents;
};

// Checks the year and the user as purgeYear does, and counts what it would
// delete, deleting nothing.
Outcome<PurgeReport> countPurge(const db::Database& db, const PurgeRequest& request);
// "ลบข้อมูลปี 2548 ทั้งหมด", the documents of each kind that go, and the question.
QString purgeQuestion(const PurgeReport& counts);

// Checks the year, then that the user is a program user ("Y") whose stored
// password hash matches, then deletes in one transaction: a failure anywhere
// leaves every table as it was.
Outcome<PurgeReport> purgeYear(const db::Database& db, const PurgeRequest& request);

// kPurgeDone and how many documents of each kind went.
QString purgeSummary(const PurgeReport& report);

// The items of the user list: "code:name" of every program user in code
// order, or the one item "-" when there is none.
Outcome<QStringList> purgeUsers(const db::Database& db);

} // namespace mer::maintenance
