/*
 * Prints a stored rooming list through the shared document form, choosing the Thai or English view
 * and template from request.thai. Rows come from the view ordered by Itemcode; byRoom then
 * reorders them by room with compareRooms, so the travellers of one room sit together. The
 * complete hook adds the company's address and telephone and sets the date style.
 * registerRoomListPrintTargets adds the job to the print targets under "roomlist".
 */
#include "tours/roomlist/services/roomlistprint.h"

#include "core/documenttext.h"
#include "db/sql.h"
#include "printtargets/documentform.h"
#include "services/company.h"

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace mer::tours::roomlist {

namespace {

// Empty text is not all digits, so a blank room number is compared as text.
bool allDigits(QStringView s) {
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The rows of `rows` by room, then by line number, as the groups print them.
std::shared_ptr<printing::DataTable> byRoom(const printing::DataTable& rows) {
    // Sorts row indexes rather than rows, then copies the rows in that order into a new table with
    // the same columns and types.
    const int room = rows.columnIndex(u"Roomno");
    const int item = rows.columnIndex(u"Itemcode");
    std::vector<int> order(static_cast<size_t>(rows.rowCount()));
    std::iota(order.begin(), order.end(), 0);
    // The sort is stable, so rows with equal room and line number keep the order they were read
    // in.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (const int c = compareRooms(rows.value(a, room).toString(), rows.value(b, room).toString());
            c != 0)
            return c < 0;
        return db::number(rows.value(a, item)) < db::number(rows.value(b, item));
    });
    std::vector<printing::Column> columns;
    for (int c = 0; c < rows.columnCount(); ++c)
        columns.push_back({rows.columnName(c), rows.columnType(c)});
    auto sorted = std::make_shared<printing::DataTable>(std::move(columns));
    sorted->reserve(rows.rowCount());
    for (int r : order) {
        QVariantList values;
        for (int c = 0; c < rows.columnCount(); ++c)
            values << rows.value(r, c);
        sorted->appendRow(values);
    }
    return sorted;
}

} // namespace

// Both texts are trimmed first. Two all-digit values compare by significant length, then digit by
// digit: "09" against "10" gives "9" and "10", the shorter comes first, and the result is -1.
// Equal values such as "007" and "7" fall through to the text compare of the trimmed strings,
// which puts "007" first.
int compareRooms(const QString& a, const QString& b) {
    const QStringView x = QStringView(a).trimmed();
    const QStringView y = QStringView(b).trimmed();
    if (allDigits(x) && allDigits(y)) {
        // By value without converting: leading zeros off, then the longer is larger.
        auto significant = [](QStringView s) {
            // At least one digit is kept, so "000" becomes "0" rather than empty.
            while (s.size() > 1 && s.front() == u'0')
                s = s.mid(1);
            return s;
        };
        const QStringView p = significant(x);
        const QStringView q = significant(y);
        if (p.size() != q.size())
            return p.size() < q.size() ? -1 : 1;
        if (const int c = p.compare(q); c != 0)
            return c;
    }
    return x.compare(y);
}

Outcome<printing::PrintOutcome> roomListPrint(const printing::PrintRequest& request) {
    const bool thai = request.thai;
    return printing::printDocumentForm(
        request, {.view = thai ? u"View_roomlist_th"_s : u"View_roomlist"_s,
                  .orderBy = u"Itemcode"_s,
                  .templateName = thai ? u"roomlistth.xml"_s : u"roomlist.xml"_s,
                  // Dates of birth and passport expiries are stored as typed
                  // ("dd/mm/yyyy") and print so, whatever a column of them looks like.
                  .hints = {{u"Dateofbirth"_s, printing::FieldType::Text},
                            {u"Passportexpire"_s, printing::FieldType::Text},
                            {u"Visaexpire"_s, printing::FieldType::Text}},
                  .noNumber = documentText::noNumber,
                  .arrange = byRoom,
                  .complete = [thai](printing::PrintJob& job, const printing::PrintRequest& r) -> Status {
                      auto company = services::loadCompany(r.db);
                      if (!company)
                          return Status::failure(company.error());
                      const services::CompanyRecord c = company->value_or(services::CompanyRecord{});
                      // A missing company record gives an empty CompanyRecord. Its two address
                      // lines are joined with a single space.
                      job.setVariable(u"CompanyAddr"_s, QString(c.addr1 + u' ' + c.addr2));
                      job.setVariable(u"CompanyTel"_s, c.tel);
                      // The English list is for hotels and partners abroad: its dates
                      // keep the Christian year.
                      job.dateStyle = thai ? DateStyle::BuddhistEra : DateStyle::Christian;
                      return {};
                  }});
}

void registerRoomListPrintTargets() {
    auto& targets = printing::PrintTargets::instance();
    targets.add(u"roomlist"_s, roomListPrint, true);
    targets.setThaiForm(u"roomlist"_s);
}

} // namespace mer::tours::roomlist
