#pragma once
// Frm_sendmail: envelope labels for customers. The customers are searched by
// type and level, chosen into a list, those without an address may be
// dropped, and the chosen are printed two framed labels across a Letter page.
// No widgets here: the screen (reports/sendmailscreen.h) and
// `meridane-cli report sendmail` both use it.

#include "core/outcome.h"
#include "db/database.h"
#include "printtargets/printtargets.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace mer::reports {

namespace sendmailText {
inline const QString nothingToChoose = QStringLiteral("ไม่พบข้อมูลที่ต้องการเลือก");
inline const QString duplicate = QStringLiteral("ข้อมูลซ้ำโปรดตรวจสอบ");
inline const QString allLevels = QStringLiteral("ทั้งหมด");
} // namespace sendmailText

// "0 : ทั้งหมด" and the five customer types; the first character is the code.
const QStringList& customerTypeItems();

// "ทั้งหมด", then "<Levelcode>:<Leveldes>" per customer level in code order.
Outcome<QStringList> levelItems(const db::Database& db);
// The level of a level item: the text before its first ":"; "" for the first
// item ("ทั้งหมด") or none.
QString levelOfItem(const QString& item);

struct LabelCustomer {
    QString arcode;
    QString artitle;
    QString arname;
    QString araddr1;
    QString araddr2;
    friend bool operator==(const LabelCustomer&, const LabelCustomer&) = default;
};

// The customers of a type ("1" to "5"; "0" or "" for every type) and a level
// (exactly that level; "" for every level), in code order.
Outcome<QList<LabelCustomer>> searchCustomers(const db::Database& db, const QString& type,
                                              const QString& level);

// The chosen list as the screen keeps it: no customer twice.
class ChosenCustomers {
public:
    const QList<LabelCustomer>& customers() const { return m_customers; }
    // Appends one; false (nothing added) when the same code is already chosen.
    bool add(const LabelCustomer& customer);
    void removeAt(qsizetype index);
    // Replaces the list by `customers` in their order.
    void replace(const QList<LabelCustomer>& customers);
    void clear() { m_customers.clear(); }
    // Drops every customer whose first address line is empty.
    void keepWithAddress();

private:
    QList<LabelCustomer> m_customers;
};

// The label sheet of `customers`, or the warning "ไม่พบข้อมูลที่ต้องการเลือก"
// when there are none.
Outcome<printing::PrintOutcome> labelJob(const QList<LabelCustomer>& customers, const QString& companyName,
                                         const QString& dataFolder);

} // namespace mer::reports
