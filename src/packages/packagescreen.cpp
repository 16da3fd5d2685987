#include "packages/packagescreen.h"

#include "kit/fields.h"
#include "kit/grid.h"
#include "kit/messages.h"
#include "kit/screenhost.h"
#include "kit/selectorcombo.h"
#include "kit/session.h"
#include "kit/workingset.h"
#include "packages/packagepricescreen.h"
#include "packages/packageprint.h"
#include "packages/packageservice.h"
#include "packages/supplierprices.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::packages {

namespace {

using Editor = kit::GridColumn::Editor;

const QString kTag = u"Frm_package"_s;

QToolButton* rowButton(QWidget* parent, const QString& text, const QString& hint, const QString& name) {
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(hint);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

PackageScreen::PackageScreen(kit::ScreenHost& host)
    : kit::DocumentScreen(host, u"Frm_package"_s, u"บันทึกรายการ Package"_s) {
    addTabs({u"ส่วนที่1"_s, u"ส่วนที่2"_s, u"ส่วนที่3"_s});

    // The package and its description lines.
    QWidget* first = tab(0);
    auto* layout = new QVBoxLayout(first);
    auto* form = new QGridLayout;
    layout->addLayout(form);
    kit::FormPlacer at(first, form, 2);
    m_code = textField(u"EdPackagecode"_s, 15, true);
    at.place(u"เลขที่ Package"_s, m_code, {lookupButton(u"BtnSeekPackagecode"_s, u"Frm_seekpackage"_s, kTag)});
    setKeyField(m_code, text::noPackageCode);
    setDocumentLookup(u"Frm_seekpackage"_s, u"Packagecode"_s);
    at.place(u"ชื่อ Package"_s, textField(u"EdPackagename"_s, 100));
    at.place(u"ระยะเวลา"_s, textField(u"EdPackagetime1"_s, 100));
    at.place(QString(), textField(u"EdPackagetime2"_s, 100));
    QLineEdit* commit = textField(u"EdCommitcode"_s, 15, true);
    at.place(u"รหัสอัตราค่าคอมฯ"_s, commit,
             {lookupButton(u"BtnSeekCommitcode"_s, u"Frm_seekcommitcode"_s, kTag)});
    at.place(u"สถานะรายการ"_s, selectorField(u"ComboPackagestatus"_s, {u"N : ยังไม่ปิด"_s, u"Y : ปิดรายการ"_s}));
    // Above the lines, so that it shows on a laptop screen.
    at.place(u"หมายเหตุ"_s, textField(u"EdPackagecomments"_s, 100), {}, 2);
    lookupFills().fields(u"Frm_seekcommitcode"_s, kTag, {{u"commitcode"_s, u"EdCommitcode"_s}});
    recallOnLeave(commit, services::CodeTable::Commission, {{u"commitcode"_s, u"EdCommitcode"_s}});

    layout->addWidget(new QLabel(u"รายละเอียดรายการ Package"_s, first));
    auto* memo = new kit::WorkingSet(*db::findTable(u"Packagememo"_s), this);
    memo->setBlankRow([](kit::WorkingSet& s, int row) { s.setValue(row, u"Item", row + 1); });
    kit::GridOptions memoOptions;
    memoOptions.gridKeys = false;
    memoOptions.numberColumn = u"Item"_s;
    m_memo = new kit::Grid(memo,
                           {{u"Item"_s, u"No."_s, Editor::Code, false, true, {}, 50},
                            {u"Packagememo"_s, u"รายละเอียด"_s, Editor::Text, false, false, {}, 600, 250}},
                           memoOptions, first);
    m_memo->setObjectName(u"PackagememoGrid"_s);
    layout->addWidget(m_memo, 1);
    addList({m_memo, 12, {}, {}});

    // The suppliers' price lists, read-only.
    QWidget* second = tab(1);
    auto* priceLayout = new QHBoxLayout(second);
    m_prices = new SupplierPrices(session().database(), second);
    priceLayout->addWidget(m_prices, 1);
    auto* side = new QVBoxLayout;
    priceLayout->addLayout(side);
    auto* plus = rowButton(second, u"+"_s, u"เพิ่มรายการ (Ins)"_s, u"BtnSupplierPlus"_s);
    auto* minus = rowButton(second, u"-"_s, u"ลบรายการ (Del)"_s, u"BtnSupplierMinus"_s);
    auto* adjust = kit::commandButton(second, u"BtnAdjust"_s, u"ปรับ (F8)"_s, u"ปรับปรุงข้อมูล"_s);
    side->addWidget(plus);
    side->addWidget(minus);
    side->addWidget(adjust);
    side->addStretch();
    connect(plus, &QToolButton::clicked, m_prices, &SupplierPrices::appendBlankSupplier);
    connect(minus, &QToolButton::clicked, m_prices, &SupplierPrices::removeBlankSupplier);
    connect(adjust, &QPushButton::clicked, this, &PackageScreen::openPriceList);
    connect(m_prices, &SupplierPrices::failed, this,
            [this](const QString& e) { kit::messages::error(this, e); });
    bindKey(Qt::Key_F8, [this] { openPriceList(); });

    // The cities it visits.
    QWidget* third = tab(2);
    auto* cityLayout = new QVBoxLayout(third);
    cityLayout->addWidget(new QLabel(u"เมือง/ประเทศที่ไป"_s, third));
    kit::GridOptions cityOptions;
    cityOptions.gridKeys = false;
    m_cities = new kit::Grid(new kit::WorkingSet(*db::findTable(u"Packagecity"_s), this),
                             {{u"Citycode"_s, u"รหัสเมือง"_s, Editor::Code, true},
                              {u"Citydes"_s, u"ชื่อเมือง"_s},
                              {u"Countrycode"_s, u"รหัสประเทศ"_s, Editor::Code},
                              {u"Countrydes"_s, u"ชื่อประเทศ"_s},
                              {u"Countcode"_s, u"รหัสทวีป"_s, Editor::Code},
                              {u"Countdes"_s, u"ชื่อทวีป"_s}},
                             cityOptions, third);
    m_cities->setObjectName(u"PackagecityGrid"_s);
    cityLayout->addWidget(m_cities, 1);
    ListDecl cities;
    cities.grid = m_cities;
    cities.blankRows = 16;
    cities.codeCells = {{u"Citycode"_s,
                         services::CodeTable::City,
                         u"Frm_seekcitycode"_s,
                         kTag,
                         {{u"citycode"_s, u"Citycode"_s},
                          {u"citydes"_s, u"Citydes"_s},
                          {u"countrycode"_s, u"Countrycode"_s},
                          {u"countrydes"_s, u"Countrydes"_s},
                          {u"countcode"_s, u"Countcode"_s},
                          {u"countdes"_s, u"Countdes"_s}}}};
    addList(cities);

    clearDocument();
}

Package PackageScreen::packageOnScreen() const {
    return {head(), m_memo->set()->rows(), m_cities->set()->rows()};
}

mer::Outcome<> PackageScreen::storeNew() {
    return packages::saveNew(session().database(), packageOnScreen());
}

mer::Outcome<> PackageScreen::storeChanges() {
    return packages::saveChanges(session().database(), packageOnScreen());
}

mer::Outcome<> PackageScreen::removeStored() {
    return remove(session().database(), m_code->text(), storedVersion());
}

mer::Outcome<> PackageScreen::print() {
    return kit::printThrough(*this, u"package"_s, {.key = m_code->text(), .tab = tabs()->currentIndex() + 1});
}

bool PackageScreen::loadDocument(const QString& code) {
    auto loaded = load(session().database(), code);
    if (!loaded) {
        kit::messages::error(this, loaded.error());
        return false;
    }
    if (!*loaded)
        return false;
    const Package& p = **loaded;
    showStoredHead(p.head);
    // Any status but "N" shows as closed.
    findChild<kit::SelectorCombo*>(u"ComboPackagestatus"_s)
        ->setCurrentIndex(p.head.text(u"Packagestatus"_s) == u"N" ? 0 : 1);
    m_memo->set()->assignRows(p.memo);
    m_cities->set()->assignRows(p.cities);
    m_prices->showPackage(p.head.text(u"Packagecode"_s));
    tabs()->setCurrentIndex(0);
    kit::focusInScreen(m_code);
    return true;
}

void PackageScreen::clearExtra() {
    m_prices->clear();
}

void PackageScreen::refreshSuppliers() {
    m_prices->showPackage(m_code->text());
}

void PackageScreen::openPriceList() {
    auto package = findPackage(session().database(), m_code->text());
    if (!package) {
        kit::messages::error(this, package.error());
        return;
    }
    if (!*package) {
        kit::messages::warn(this, text::packageNotFound);
        return;
    }
    auto* screen = qobject_cast<PackagePriceScreen*>(host().openScreen(u"Frm_packageprice"_s));
    if (!screen)
        return;
    screen->showPriceList((*package)->text(u"Packagecode"_s), m_prices->currentSupplier());
}

} // namespace mer::packages
