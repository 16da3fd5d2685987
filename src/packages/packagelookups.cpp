/*
 * Describes the package lookup as data (search modes, status filter, columns and a search
 * function) and builds the price picker screen around a SupplierPrices widget. The caller opens
 * the picker and calls fillFor with a package code; choose hands on the current price line and
 * closes the screen.
 */
#include "packages/packagelookups.h"

#include "core/documenttext.h"
#include "kit/fields.h"
#include "kit/messages.h"
#include "kit/session.h"
#include "packages/services/packageservice.h"
#include "packages/supplierprices.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::packages {

kit::LookupDef packageLookupDef() {
    kit::LookupDef s;
    s.screen = u"Frm_seekpackage"_s;
    s.caption = u"ค้นหารายการ Package"_s;
    // As in every lookup of the family: "ข้างหลัง" finds names that end with
    // the text, "ข้างหน้า" names that begin with it.
    s.modes = {u"ค้นจากรายละเอียดข้างหลัง"_s, u"ค้นจากรายละเอียดข้างหน้า"_s, u"ค้นจากรายละเอียดบางคำในกลุ่ม"_s,
               u"ค้นจากเลขที่ Package"_s};
    // An index into modes: the lookup opens on its second mode, names that begin with the text.
    s.firstMode = 1;
    s.clearEmptiesList = true;
    s.maintenance = u"Frm_package"_s;
    s.statusFilter = kit::LookupDef::StatusFilter{u"ComboPackagestatus"_s,
                                                  u"Packagestatus"_s,
                                                  {u"A : ทั้งหมด"_s, u"N : ยังไม่ปิดรายการ"_s, u"Y : ปิดรายการ"_s}};
    s.columns = {{u"Packagecode"_s, u"เลขที่ Package"_s},
                 {u"Packagename"_s, u"ชื่อ Package"_s},
                 {u"Packagestatus"_s, u"สถานะ"_s}};
    s.search = [](const db::Database& db, const kit::LookupQuery& q) -> Outcome<kit::LookupRows> {
        static constexpr PackageSearch byMode[] = {PackageSearch::NameEndsWith, PackageSearch::NameStartsWith,
                                                   PackageSearch::NameContains, PackageSearch::ByCode};
        // byMode follows the order of modes; an out-of-range mode is clamped to 0 or 3 instead of
        // indexing past the array.
        return search(db, byMode[qBound(0, q.mode, 3)], q.text);
    };
    return s;
}

PackagePriceLookup::PackagePriceLookup(kit::ScreenHost& host)
    : kit::Lookup(host, u"Frm_seekpackageprice"_s, u"ค้นหารหัสรายรับ Package"_s) {
    auto* layout = new QVBoxLayout(this);
    // Price lists are kept from the package screen.
    addCommandBar(layout, u"Frm_package"_s, [this] { clear(); });
    // Its lists are made through the lookup's own resultList, so they behave like every lookup's
    // results.
    m_prices = new SupplierPrices(session().database(), this,
                                  [this](QWidget* parent, const QString& name, QAbstractItemModel* model) {
                                      return resultList(parent, name, model);
                                  });
    // Load errors from SupplierPrices show as an error message on this screen.
    connect(m_prices, &SupplierPrices::failed, this,
            [this](const QString& e) { kit::messages::error(this, e); });
    layout->addWidget(m_prices, 1);
}

void PackagePriceLookup::fillFor(const QString& packagecode) {
    m_prices->showPackage(packagecode);
}

void PackagePriceLookup::clear() {
    m_prices->clear();
}

void PackagePriceLookup::choose() {
    // With no lines there is nothing to hand on: a warning, and the screen stays open.
    if (m_prices->lineCount() == 0) {
        kit::messages::warn(this, documentText::nothingToChoose);
        return;
    }
    // Delivered before closing, while the screen still exists.
    deliver(m_prices->currentLine());
    closeScreen();
}

} // namespace mer::packages
