#pragma once
// Packages: the package record (head, description lines, cities) and the
// supplier price lists of a package (one per supplier, with its priced
// items). Every command runs in one transaction; a package and a price list
// travel as rows of their tables, column by name.

#include "core/documenttext.h"
#include "core/outcome.h"
#include "db/database.h"
#include "db/record.h"

#include <QList>
#include <QString>
#include <optional>

namespace mer::packages {

namespace text {
inline const QString noPackageCode = QStringLiteral("ไม่มีการป้อนเลขที่ Package โปรดตรวจสอบ ");
inline const QString noSupplier = QStringLiteral("ไม่มีการป้อนรหัสผู้จำหน่ายโปรดตรวจสอบ ");
inline const QString noPriceLines = QStringLiteral("ไม่มีการป้อนข้อมูลรายละเอียดการขาย Package โปรดตรวจสอบ ");
inline const QString packageNotFound = QStringLiteral("ไม่พบข้อมูล Package นี้โปรดตรวจสอบ");
inline const QString duplicateSupplier = QStringLiteral("ข้อมูลผู้จำหน่ายซ้ำโปรดตรวจสอบ");
inline const QString supplierNotFound = QStringLiteral("ไม่พบข้อมูลผู้จำหน่ายโปรดตรวจสอบ");
inline const QString& duplicate = documentText::duplicate;
inline const QString& notStoredForChange = documentText::notStoredForChange;
inline const QString& notStoredForDelete = documentText::notStoredForPrint; // with its trailing blank
inline const QString& nothingToPrint = documentText::notStoredForPrint;
} // namespace text

struct Package {
    db::Row head;          // Packagemain
    QList<db::Row> memo;   // Packagememo, as held (blank lines included)
    QList<db::Row> cities; // Packagecity, as held
};

struct PriceList {
    db::Row head;         // Packagepricehead: Packagecode, Apcode, Aptitle, Apname
    QList<db::Row> lines; // Packagepricedetail, as held
};

// Save as new: the package with its description lines (those with text) and
// cities (those with a code); it stays on the screen.
Outcome<> saveNew(const db::Database& db, Package package);
// Save changes: rewrites head, description lines and cities. Price lists are
// kept by their own screen; a package without one can be changed.
Outcome<> saveChanges(const db::Database& db, Package package);
// Delete: the package with its lines, cities, suppliers and price lines.
// Package sales that name it stay as they are.
Outcome<> remove(const db::Database& db, const QString& packagecode, const QVariant& version = {});

// The stored package (description lines by Item, cities by code), or nothing.
Outcome<std::optional<Package>> load(const db::Database& db, const QString& packagecode);
// The stored package's head, or nothing.
Outcome<std::optional<db::Row>> findPackage(const db::Database& db, const QString& packagecode);

// The suppliers that have a price list for the package, by supplier code.
Outcome<QList<db::Row>> suppliers(const db::Database& db, const QString& packagecode);
// One supplier's price lines for the package, by price code.
Outcome<QList<db::Row>> priceLines(const db::Database& db, const QString& packagecode, const QString& apcode);

// A supplier's price list: the checks (package code, supplier, first line
// with a price code, the package stored), then the stored lines with a code.
Outcome<> savePriceList(const db::Database& db, PriceList list);
Outcome<> changePriceList(const db::Database& db, PriceList list);
Outcome<> removePriceList(const db::Database& db, const QString& packagecode, const QString& apcode,
                          const QVariant& version = {});
// The stored price list, or nothing.
Outcome<std::optional<PriceList>> loadPriceList(const db::Database& db, const QString& packagecode,
                                                const QString& apcode);

// The package lookup's searches.
enum class PackageSearch {
    NameEndsWith,   // "ค้นจากรายละเอียดข้างหลัง"
    NameStartsWith, // "ค้นจากรายละเอียดข้างหน้า"
    NameContains,   // "ค้นจากรายละเอียดบางคำในกลุ่ม"
    ByCode          // "ค้นจากเลขที่ Package"
};
// Packagemain rows found, by code.
Outcome<QList<db::Row>> search(const db::Database& db, PackageSearch mode, const QString& text);

} // namespace mer::packages
