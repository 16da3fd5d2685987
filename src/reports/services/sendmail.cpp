/*
 * Backs the envelope-label screen. It builds the customer-type and level drop-down items and turns
 * a chosen level item back into the code that searchCustomers filters by. The search reads
 * customers from Arcode by type and level, in code order. Its result enters ChosenCustomers
 * through add or replace, which keep each customer code once. labelJob then turns the chosen list
 * into a five-column table for the label template.
 */
#include "reports/services/sendmail.h"

#include "db/sql.h"
#include "printing/printjob.h"
#include "printing/templatelibrary.h"

#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace mer::reports {

// Built once on first call; searchCustomers uses only an item's first character, so the first
// item's "0" means every type.
const QStringList& customerTypeItems() {
    static const QStringList items{u"0 : ทั้งหมด"_s,         u"1 : บุคคลธรรมดา"_s, u"2 : องค์กรเอกชน"_s,
                                   u"3 : หน่วยงานราชการ"_s, u"4 : รัฐวิสาหกิจ"_s,   u"5 : อื่น ๆ "_s};
    return items;
}

Outcome<QStringList> levelItems(const db::Database& db) {
    auto q = db::run(db, u"Select Levelcode, Leveldes From Levelcode Order By Levelcode"_s);
    if (!q)
        return Outcome<QStringList>::failed(q.error());
    // The all-levels item comes first, and levelOfItem maps it back to "", so it adds no level
    // condition; a failed query returns its error and no items.
    QStringList items{sendmailText::allLevels};
    // Items read "<code>:<des>" with no spaces, for example "A1:Gold", and levelOfItem takes
    // everything before the first colon, so a description holding a colon still yields "A1".
    while (q->next())
        items << db::text(q->value(0)) + u':' + db::text(q->value(1));
    return items;
}

QString levelOfItem(const QString& item) {
    if (item.isEmpty() || item == sendmailText::allLevels)
        return {};
    const qsizetype colon = item.indexOf(u':');
    // An item without a colon is taken whole as the level, trimmed.
    return (colon >= 0 ? item.left(colon) : item).trimmed();
}

Outcome<QList<LabelCustomer>> searchCustomers(const db::Database& db, const QString& type,
                                              const QString& level) {
    using R = Outcome<QList<LabelCustomer>>;
    // "3 : ..." gives "3"; an empty type or "0" adds no Artype condition.
    const QString code = type.trimmed().left(1);
    QStringList where;
    QVariantList params;
    if (!code.isEmpty() && code != u"0") {
        where << u"Artype = ?"_s;
        params << code;
    }
    // One level exactly: a code that merely begins with it is another level.
    if (!level.trimmed().isEmpty()) {
        where << u"Levelcode = ?"_s;
        // The trimmed level is upper-cased before binding, so a typed "a1" is searched as "A1".
        params << level.trimmed().toUpper();
    }
    QString sql = u"Select Arcode, Artitle, Arname, Araddr1, Araddr2 From Arcode"_s;
    // Conditions are joined with And and bound in the order they were added; with neither
    // condition, every customer is read.
    if (!where.isEmpty())
        sql += u" Where "_s + where.join(u" And "_s);
    sql += u" Order By Arcode"_s;
    auto q = db::run(db, sql, params);
    if (!q)
        return R::failed(q.error());
    QList<LabelCustomer> found;
    while (q->next())
        found << LabelCustomer{db::text(q->value(0)), db::text(q->value(1)), db::text(q->value(2)),
                               db::text(q->value(3)), db::text(q->value(4))};
    return found;
}

bool ChosenCustomers::add(const LabelCustomer& customer) {
    // Customers are compared by arcode only, so the same code with a different address is still
    // refused.
    const bool known = std::any_of(m_customers.cbegin(), m_customers.cend(),
                                   [&](const LabelCustomer& c) { return c.arcode == customer.arcode; });
    if (known)
        return false;
    m_customers << customer;
    return true;
}

void ChosenCustomers::removeAt(qsizetype index) {
    // An index outside the list is ignored.
    if (index >= 0 && index < m_customers.size())
        m_customers.removeAt(index);
}

void ChosenCustomers::replace(const QList<LabelCustomer>& customers) {
    // A set of the codes kept: a search of every customer hands over
    // hundreds of thousands, too many to compare each with all before it.
    m_customers.clear();
    m_customers.reserve(customers.size());
    QSet<QString> kept;
    kept.reserve(customers.size());
    // The first occurrence of each code is kept and later ones are dropped, with order preserved:
    // codes A, B, A become A, B.
    for (const LabelCustomer& c : customers) {
        if (kept.contains(c.arcode))
            continue;
        kept.insert(c.arcode);
        m_customers << c;
    }
}

void ChosenCustomers::keepWithAddress() {
    // A first address line of only spaces counts as empty; araddr2 is not looked at.
    m_customers.removeIf([](const LabelCustomer& c) { return c.araddr1.trimmed().isEmpty(); });
}

Outcome<printing::PrintOutcome> labelJob(const QList<LabelCustomer>& customers, const QString& companyName,
                                         const QString& dataFolder) {
    using R = Outcome<printing::PrintOutcome>;
    // An empty list returns the warning before the template is loaded.
    if (customers.isEmpty())
        return printing::PrintOutcome::nothing(sendmailText::nothingToChoose);
    auto report = printing::loadTemplate(u"envelopelabels.xml"_s, dataFolder);
    if (!report)
        return R::failed(report.error());
    // These column names are the fields the label template can print.
    auto table = std::make_shared<printing::DataTable>(std::vector<printing::Column>{
        {u"Arcode"_s}, {u"Artitle"_s}, {u"Arname"_s}, {u"Araddr1"_s}, {u"Araddr2"_s}});
    table->reserve(static_cast<int>(customers.size()));
    for (const LabelCustomer& c : customers)
        table->appendRow({c.arcode, c.artitle, c.arname, c.araddr1, c.araddr2});
    printing::PrintJob job(*report);
    // The template reads the table through this source name.
    job.addSource(u"frxDBDatasetx"_s, table);
    job.setVariable(u"CompanyName"_s, companyName);
    return printing::PrintOutcome::of(std::move(job));
}

} // namespace mer::reports
