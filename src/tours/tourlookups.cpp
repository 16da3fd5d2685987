/*
 * Defines two lookups. TourLookup is the generic lookup dialog set up by tourLookupDef, whose
 * search maps the chosen mode to a tour search and turns each found head into a row.
 * TourPriceLookup builds its own window with a command bar and a grid over a row model. Its caller
 * fills it through fillFor, and choose hands the current row back.
 */
#include "tours/tourlookups.h"

#include "kit/messages.h"
#include "kit/session.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using mer::kit::commandButton;

namespace mer::tours {

namespace {

const QString nothingToChoose = u"ไม่พบข้อมูลที่ต้องการเลือก"_s;

// ---- Tour lookup

kit::LookupDef tourLookupDef() {
    kit::LookupDef s;
    s.screen = u"Frm_seektourlist"_s;
    s.caption = u"ค้นหารายการทัวร์"_s;
    s.modes = {u"ค้นหาจากวันที่เดินทาง"_s, u"ค้นจากชื่อรายการทัวร์"_s, u"ค้นหาจากเลขที่รายการทัวร์"_s};
    // Mode 0, the travel-date search, is the one that takes a date range.
    s.dateModes = {0};
    s.firstMode = 1;
    s.clearEmptiesList = true;
    // The status combo narrows the listed rows by their Tourstatus column: all, open (N) or closed
    // (Y).
    s.statusFilter =
        kit::LookupDef::StatusFilter{u"ComboTourstatus"_s,
                                     u"Tourstatus"_s,
                                     {u"A : ทั้งหมด"_s, u"N : ยังไม่ปิดรายการทัวร์"_s, u"Y : ปิดรายการทัวร์"_s}};
    s.columns = {{u"Tourcode"_s, u"เลขที่รายการทัวร์"_s}, {u"Tourname"_s, u"ชื่อรายการทัวร์"_s},
                 {u"Beginday"_s, u"วันที่เดินทาง"_s},     {u"Totalday"_s, u"จน.วัน"_s, 0},
                 {u"Tourremain"_s, u"จน.คงเหลือ"_s},   {u"Tourstatus"_s, u"สถานะ"_s}};
    s.search = [](const db::Database& db, const kit::LookupQuery& q) -> Outcome<kit::LookupRows> {
        // Indexed by mode; a mode outside 0 to 2 is clamped, so -1 searches by date and 5 by code.
        // The text is trimmed, and the dates are passed with every mode.
        static constexpr TourSearch byMode[] = {TourSearch::ByDate, TourSearch::ByName, TourSearch::ByCode};
        auto found = searchTours(db, byMode[qBound(0, q.mode, 2)], q.text.trimmed(), q.from, q.to);
        if (!found)
            return Outcome<kit::LookupRows>::failed(found.error());
        kit::LookupRows rows;
        rows.reserve(found->size());
        for (const TourHead& h : std::as_const(*found))
            rows.append(tourHeadRow(h));
        return rows;
    };
    return s;
}

} // namespace

TourLookup::TourLookup(kit::ScreenHost& host)
    : kit::LookupDialog(host, tourLookupDef()) {}

// ---- Tour price lookup

TourPriceLookup::TourPriceLookup(kit::ScreenHost& host)
    : kit::Lookup(host, u"Frm_seektourlistprice"_s, u"ค้นหารหัสรายรับ"_s) {
    auto* layout = new QVBoxLayout(this);
    // Prices are kept on the tour programme screen.
    addCommandBar(layout, u"Frm_tourlist"_s, [this] { clear(); });

    m_model = new kit::LookupRowsModel({{u"Tourcode"_s, u"รหัสทัวร์"_s},
                                        {u"Recvcode"_s, u"รหัสรายรับ"_s},
                                        {u"Recvdes"_s, u"รายละเอียดรายรับ"_s},
                                        {u"Tourprice"_s, u"ราคาขาย/@"_s}},
                                       this);
    m_grid = resultList(this, u"GridSeek"_s, m_model);
    m_grid->verticalHeader()->hide();
    layout->addWidget(m_grid, 1);
}

// The list is emptied first, so a blank code or a failed query never leaves another tour's prices
// showing. The code is trimmed and upper-cased for the query. The first row is made current, so
// choose has a selection.
void TourPriceLookup::fillFor(const QString& tourCode) {
    clear();
    if (tourCode.trimmed().isEmpty())
        return;
    auto prices = tourPrices(session().database(), tourCode.trimmed().toUpper());
    if (!prices) {
        kit::messages::error(this, prices.error());
        return;
    }
    m_model->setRows(std::move(prices).value());
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
}

void TourPriceLookup::clear() {
    m_model->setRows({});
}

int TourPriceLookup::rowCount() const {
    return m_model->rowCount();
}

// An empty list only warns and leaves the lookup open. With no current index, the first row is
// delivered.
void TourPriceLookup::choose() {
    if (m_model->rowCount() == 0) {
        kit::messages::warn(this, nothingToChoose);
        return;
    }
    const QModelIndex current = m_grid->currentIndex();
    deliver(m_model->row(current.isValid() ? current.row() : 0));
    closeScreen();
}

} // namespace mer::tours
