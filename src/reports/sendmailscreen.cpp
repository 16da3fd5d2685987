/*
 * A screen for printing envelope labels for a hand-picked set of customers. search fills m_found
 * by customer type and level. The move buttons and double clicks copy found customers into
 * m_chosen, and print hands its customers to labelJob. Both list views read through RowTextModel
 * models that showCustomers points at the lists, so showLists must run after any change to m_found
 * or m_chosen. firstShown loads the levels and then resets.
 */
#include "reports/sendmailscreen.h"

#include "kit/fields.h"
#include "kit/lookupmodel.h"
#include "kit/messages.h"
#include "kit/print.h"
#include "kit/session.h"
#include "reports/reportscreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::reports {

namespace {

// The customers of a list by name, one row each, read on demand; the tip
// gives the code and the address.
void showCustomers(kit::RowTextModel* model, const QList<LabelCustomer>& customers) {
    // The model keeps a pointer to the list and reads rows on demand. The list must therefore
    // outlive the model's use of it, and because the row count is fixed here, it must be shown
    // again after any change.
    const auto* list = &customers;
    model->show(static_cast<int>(customers.size()),
                {{QString(),
                  [list](int row) {
                      return list->at(row).arname;
                  }}},
                [list](int row) {
                    const LabelCustomer& c = list->at(row);
                    // The tip joins the code and both address lines with two spaces; trimming
                    // drops only the outer spaces left by empty parts.
                    return QString(c.arcode + u"  "_s + c.araddr1 + u"  "_s + c.araddr2).trimmed();
                });
}

QListView* customerList(QWidget* parent, const QString& name, kit::RowTextModel* model) {
    auto* view = new QListView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->setUniformItemSizes(true);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setMinimumWidth(260);
    return view;
}

QPushButton* moveButton(QWidget* parent, const QString& name, const QString& caption, const QString& hint) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setFixedWidth(48);
    return button;
}

} // namespace

SendMailScreen::SendMailScreen(kit::ScreenHost& host)
    : Screen(host, u"Frm_sendmail"_s, u"พิมพ์จ่าหน้าซองจดหมาย"_s) {
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(kit::commandBar(this, kit::standardCommands({.print = [this] { print(); },
                                                                   .clear = [this] { reset(); },
                                                                   .exit =
                                                                       [this] {
                                                                           closeScreen();
                                                                       }})));

    auto* criteria = new QGridLayout;
    auto* typeLabel = new QLabel(u"ประเภทลูกค้า"_s, this);
    typeLabel->setObjectName(u"LabelArtype"_s);
    m_type = new QComboBox(this);
    m_type->setObjectName(u"ComboArtype"_s);
    m_type->addItems(customerTypeItems());
    typeLabel->setBuddy(m_type);
    auto* levelLabel = new QLabel(u"ระดับลูกค้า"_s, this);
    levelLabel->setObjectName(u"LabelArlevel"_s);
    m_level = new QComboBox(this);
    m_level->setObjectName(u"ComboArlevel"_s);
    levelLabel->setBuddy(m_level);
    // F7 and the button both run the same search.
    auto* seek = kit::commandButton(this, u"BtnSeek"_s, u"ค้น (F7)"_s, u"ค้นหาข้อมูล"_s);
    connect(seek, &QPushButton::clicked, this, [this] { search(); });
    bindKey(Qt::Key_F7, [this] { search(); });
    criteria->addWidget(typeLabel, 0, 0);
    criteria->addWidget(m_type, 0, 1);
    criteria->addWidget(levelLabel, 1, 0);
    criteria->addWidget(m_level, 1, 1);
    criteria->addWidget(seek, 1, 2);
    criteria->setColumnStretch(3, 1);
    layout->addLayout(criteria);

    m_foundModel = new kit::RowTextModel(this);
    m_chosenModel = new kit::RowTextModel(this);
    // Both models are bound to the still-empty lists before any search.
    showCustomers(m_foundModel, m_found);
    showCustomers(m_chosenModel, m_chosen.customers());
    m_foundView = customerList(this, u"DBGrid1"_s, m_foundModel);
    m_chosenView = customerList(this, u"DBGrid2"_s, m_chosenModel);
    connect(m_foundView, &QListView::doubleClicked, this, [this] { addOne(); });
    connect(m_chosenView, &QListView::doubleClicked, this, [this] { removeOne(); });

    auto* lists = new QGridLayout;
    auto* foundLabel = new QLabel(u"รายชื่อลูกค้า"_s, this);
    foundLabel->setObjectName(u"Label1"_s);
    foundLabel->setBuddy(m_foundView);
    auto* chosenLabel = new QLabel(u"รายชื่อลูกค้าที่เลือก"_s, this);
    chosenLabel->setObjectName(u"Label2"_s);
    chosenLabel->setBuddy(m_chosenView);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    auto* one = moveButton(this, u"Button1"_s, u">"_s, u"เลือกทีละรายการ"_s);
    auto* all = moveButton(this, u"Button3"_s, u">>"_s, u"เลือกทั้งหมด"_s);
    auto* back = moveButton(this, u"Button2"_s, u"<"_s, u"ยกเลิกการเลือกทีละรายการ"_s);
    auto* backAll = moveButton(this, u"Button4"_s, u"<<"_s, u"ยกเลิกเลือกทั้งหมด"_s);
    connect(one, &QPushButton::clicked, this, [this] { addOne(); });
    connect(all, &QPushButton::clicked, this, [this] { addAll(); });
    connect(back, &QPushButton::clicked, this, [this] { removeOne(); });
    connect(backAll, &QPushButton::clicked, this, [this] { removeAll(); });
    for (QPushButton* b : {one, all, back, backAll})
        moves->addWidget(b);
    moves->addStretch();
    lists->addWidget(foundLabel, 0, 0);
    lists->addWidget(chosenLabel, 0, 2);
    lists->addWidget(m_foundView, 1, 0);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(m_chosenView, 1, 2);
    layout->addLayout(lists, 1);

    m_withAddress = new QCheckBox(u"เลือกเฉพาะที่มีที่อยู่"_s, this);
    m_withAddress->setObjectName(u"CheckBox1"_s);
    // clicked fires only on a user's click. Ticking filters the chosen list; unticking does
    // nothing and restores no one.
    connect(m_withAddress, &QCheckBox::clicked, this, [this](bool ticked) {
        if (ticked)
            keepWithAddress();
    });
    layout->addWidget(m_withAddress);
    resize(680, 520);
}

SendMailScreen::~SendMailScreen() = default;

// When the levels cannot be read, the error is shown and the combo falls back to a single
// all-levels item. reset then selects its first item.
void SendMailScreen::firstShown() {
    auto levels = levelItems(session().database());
    if (!levels)
        kit::messages::error(this, levels.error());
    m_level->addItems(levels ? *levels : QStringList{sendmailText::allLevels});
    reset();
}

// Only the chosen list is cleared; the found list and the searched flag stay, so a search's
// results remain usable.
void SendMailScreen::reset() {
    m_chosen.clear();
    m_type->setCurrentIndex(0);
    // The level combo may still be empty if reset runs before firstShown has loaded it.
    m_level->setCurrentIndex(m_level->count() > 0 ? 0 : -1);
    showLists();
    noteFocus(m_type);
    m_type->setFocus();
}

// levelOfItem turns the combo's text into the level to search for. A successful search replaces
// m_found, marks the screen searched and selects the first found row.
void SendMailScreen::search() {
    auto found =
        searchCustomers(session().database(), m_type->currentText(), levelOfItem(m_level->currentText()));
    if (!found) {
        kit::messages::error(this, found.error());
        return;
    }
    m_found = *found;
    m_searched = true;
    showLists();
    if (!m_found.isEmpty())
        m_foundView->setCurrentIndex(m_foundModel->index(0, 0));
}

// Returns false silently before any search, and with a warning when the search found nothing.
bool SendMailScreen::canChoose() {
    if (!m_searched)
        return false;
    if (m_found.isEmpty()) {
        kit::messages::warn(this, sendmailText::nothingToChoose);
        return false;
    }
    return true;
}

void SendMailScreen::addOne() {
    if (!canChoose())
        return;
    // With no current row the first found customer is added; add returns false for one already
    // chosen.
    const int row = m_foundView->currentIndex().isValid() ? m_foundView->currentIndex().row() : 0;
    if (!m_chosen.add(m_found.at(row))) {
        kit::messages::warn(this, sendmailText::duplicate);
        return;
    }
    showLists();
}

void SendMailScreen::addAll() {
    if (!canChoose())
        return;
    // The chosen list becomes all the found customers rather than gaining them.
    m_chosen.replace(m_found);
    showLists();
}

void SendMailScreen::removeOne() {
    if (m_chosen.customers().isEmpty())
        return;
    // Removes the current row, or the first, then selects the same position clamped to the new
    // end: removing row 2 of 3 selects row 1.
    const int row = m_chosenView->currentIndex().isValid() ? m_chosenView->currentIndex().row() : 0;
    m_chosen.removeAt(row);
    showLists();
    if (!m_chosen.customers().isEmpty())
        m_chosenView->setCurrentIndex(
            m_chosenModel->index(qMin(row, static_cast<int>(m_chosen.customers().size()) - 1), 0));
}

void SendMailScreen::removeAll() {
    m_chosen.clear();
    showLists();
}

// Warns when nothing is chosen; otherwise the chosen list keeps only customers with an address.
void SendMailScreen::keepWithAddress() {
    if (m_chosen.customers().isEmpty()) {
        kit::messages::warn(this, sendmailText::nothingToChoose);
        return;
    }
    m_chosen.keepWithAddress();
    showLists();
}

// Prints whatever the chosen list holds now, with the company name and data directory.
void SendMailScreen::print() {
    kit::report(this, kit::presentOutcome(this, labelJob(m_chosen.customers(), session().company().name,
                                                         session().dataDir())));
}

// The found view's current row is saved before the models are reset and restored only if still in
// range. The chosen view's row is not restored here; removeOne reselects it itself.
void SendMailScreen::showLists() {
    const QModelIndex found = m_foundView->currentIndex();
    showCustomers(m_foundModel, m_found);
    showCustomers(m_chosenModel, m_chosen.customers());
    if (found.isValid() && found.row() < m_found.size())
        m_foundView->setCurrentIndex(m_foundModel->index(found.row(), 0));
}

} // namespace mer::reports
