#include "tours/services/tourprint.h"

#include "core/money.h"
#include "core/thaitext.h"
#include "db/sql.h"
#include "printing/sections.h"
#include "printing/templatelibrary.h"
#include "tours/services/tourprogramme.h"

using namespace Qt::StringLiterals;

namespace mer::tours {

namespace {

using printing::Section;

QString amount(const QVariant& v) {
    return Money::fromDouble(v.toDouble()).toDisplay();
}

QString day(const QVariant& v) {
    return formatDate(v.toDate(), DateStyle::BuddhistEra);
}

QString cell(const ListRow& row, const char* column) {
    return rowValue(row, QLatin1StringView(column)).toString();
}

QList<Section> detailSections(const Tour& tour) {
    Section memo{0, u"รายละเอียดการเดินทาง"_s, {}, {}, true};
    for (const ListRow& r : tour.rows(TourList::Memo))
        memo.rows << QStringList{cell(r, "Tourmemo")};
    Section prices{1, u"ราคาขาย"_s, {u"รหัสรายรับ"_s, u"รายละเอียด"_s, u"ราคาขาย/@"_s}, {}, false};
    for (const ListRow& r : tour.rows(TourList::Price))
        prices.rows << QStringList{cell(r, "Recvcode"), cell(r, "Recvdes"),
                                   amount(rowValue(r, u"Tourprice"))};
    return {memo, prices};
}

QList<Section> placeSections(const Tour& tour) {
    Section cities{0, u"เมืองที่ไป"_s, {u"รหัสเมือง"_s, u"ชื่อเมือง"_s, u"ประเทศ"_s, u"ทวีป"_s}, {}, false};
    for (const ListRow& r : tour.rows(TourList::City))
        cities.rows << QStringList{cell(r, "Citycode"), cell(r, "Citydes"), cell(r, "Countrydes"),
                                   cell(r, "Countdes")};
    Section visas{1,
                  u"ประเทศที่ต้องทำ VISA"_s,
                  {u"รหัสประเทศ"_s, u"ประเทศ"_s, u"วันนัดรับเอกสาร"_s, u"วันนัดรับ VISA"_s},
                  {},
                  false};
    for (const ListRow& r : tour.rows(TourList::Visa))
        visas.rows << QStringList{cell(r, "Countrycode"), cell(r, "Countrydes"),
                                  day(rowValue(r, u"Appointday")), day(rowValue(r, u"Visaday"))};
    Section leaders{2, u"รายชื่อหัวหน้าทัวร์"_s, {u"รหัส"_s, u"ชื่อ"_s}, {}, false};
    for (const ListRow& r : tour.rows(TourList::Reader))
        leaders.rows << QStringList{cell(r, "Personcode"),
                                    cell(r, "Persontitle") + u"  "_s + cell(r, "Personname")};
    Section agencies{2, u"Agency"_s, {u"รหัส"_s, u"ชื่อ"_s, u"โทรศัพท์"_s}, {}, false};
    for (const ListRow& r : tour.rows(TourList::Agency))
        agencies.rows << QStringList{cell(r, "AgencyApcode"), cell(r, "AgencyApname"),
                                     cell(r, "AgencyAptel")};
    return {cities, visas, leaders, agencies};
}

QList<Section> transportSections(const Tour& tour) {
    Section tickets{0,
                    u"รายการตั๋วเครื่องบิน/ยานพาหนะ"_s,
                    {u"วันที่"_s, u"ทะเบียนรถ/เที่ยวบิน"_s, u"รายละเอียด"_s, u"เวลาเดินทาง"_s,
                     u"ชื่อยานพาหนะ/สายการบิน"_s, u"สถานะ"_s},
                    {},
                    false};
    for (const ListRow& r : tour.rows(TourList::Ticket))
        tickets.rows << QStringList{day(rowValue(r, u"Transday")), cell(r, "Transfight"),
                                    cell(r, "Transpart"),          cell(r, "Transtime"),
                                    cell(r, "Transname"),          cell(r, "Transstatus")};
    // The hotel's name has a wider column of its own (7) and the room counts go
    // into the right-aligned columns 8 to 11, headings and cells alike.
    Section hotels{1,
                   u"รายการโรงแรม/ที่พัก"_s,
                   {u"วันที่ Chk IN"_s, u"วันที่ Chk OUT"_s, QString(), QString(), QString(), QString(),
                    u"ชื่อโรงแรม"_s, u"Single"_s, u"Twin"_s, u"Triple"_s, u"Other"_s},
                   {},
                   false,
                   u" - - - - - - จำนวนห้อง - - - - - - "_s};
    for (const ListRow& r : tour.rows(TourList::Hotel))
        hotels.rows << QStringList{day(rowValue(r, u"Chkinday")),
                                   day(rowValue(r, u"Chkoutday")),
                                   QString(),
                                   QString(),
                                   QString(),
                                   QString(),
                                   cell(r, "HotelApname"),
                                   amount(rowValue(r, u"Single")),
                                   amount(rowValue(r, u"Twin")),
                                   amount(rowValue(r, u"Triple")),
                                   amount(rowValue(r, u"Other"))};
    return {tickets, hotels};
}

void setHeadVariables(printing::PrintJob& job, const TourHead& h) {
    job.setVariable(u"Tourcode"_s, h.code);
    job.setVariable(u"Tourname"_s, h.name);
    job.setVariable(u"Tourquan"_s, amount(h.seats));
    job.setVariable(u"Tourreader"_s, amount(h.leaders));
    job.setVariable(u"Tourremain"_s, amount(h.remaining));
    job.setVariable(u"Tourtype"_s, h.type == u"1" ? u"Group"_s : h.type == u"2" ? u"Intensive"_s : QString());
    job.setVariable(u"Beginday"_s, formatDate(h.begin, DateStyle::BuddhistEra));
    job.setVariable(u"Endday"_s, formatDate(h.end, DateStyle::BuddhistEra));
    job.setVariable(u"Totalday"_s, amount(h.days));
    job.setVariable(u"Totalroom"_s, amount(h.rooms));
    job.setVariable(u"Commitcode"_s, h.commitCode);
    job.setVariable(u"Tourstatus"_s, h.status == u"N"   ? u"ยังไม่ปิดรายการ"_s
                                     : h.status == u"Y" ? u"ปิดรายการ"_s
                                                        : QString());
}

} // namespace

TourPrint tourPrintOfTab(int tab) {
    if (tab == 3 || tab == 4)
        return TourPrint::Places;
    if (tab == 5 || tab == 6)
        return TourPrint::Transport;
    return TourPrint::Details;
}

QString tourPrintTemplate(TourPrint print) {
    switch (print) {
    case TourPrint::Details:
        return u"tourdetails.xml"_s;
    case TourPrint::Places:
        return u"tourplaces.xml"_s;
    case TourPrint::Transport:
        return u"tourtransport.xml"_s;
    }
    return {};
}

Result<printing::PrintOutcome> tourListPrint(const printing::PrintRequest& request) {
    using R = Result<printing::PrintOutcome>;
    auto loaded = loadTour(request.db, request.key.trimmed().toUpper());
    if (!loaded)
        return R::failure(loaded.error());
    if (!*loaded)
        return printing::PrintOutcome::nothing(tourText::notFound);
    const Tour& tour = **loaded;
    const TourPrint which = tourPrintOfTab(request.tab);
    QList<Section> sections;
    switch (which) {
    case TourPrint::Details:
        sections = detailSections(tour);
        break;
    case TourPrint::Places:
        sections = placeSections(tour);
        break;
    case TourPrint::Transport:
        sections = transportSections(tour);
        break;
    }
    auto table = printing::sectionTable(sections);
    if (table->rowCount() == 0)
        return printing::PrintOutcome::nothing(tourText::notFound);
    auto report = printing::loadTemplate(tourPrintTemplate(which), request.dataFolder);
    if (!report)
        return R::failure(report.error());
    printing::PrintJob job(*report);
    job.addSource(u"frxDBDataset"_s, table);
    job.setVariable(u"CompanyName"_s, request.companyName);
    setHeadVariables(job, tour.head);
    job.documentNumber = tour.head.code;
    return printing::PrintOutcome::of(std::move(job));
}

void registerTourPrintTargets() {
    // The tour screen's six tabs: 1-2 details, 3-4 places, 5-6 transport.
    printing::PrintTargets::instance().add(u"tourlist"_s, tourListPrint, true, 6);
}

} // namespace mer::tours
