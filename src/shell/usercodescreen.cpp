/*
 * Frm_usercode edits which menu commands one user is denied. The left grid lists the whole
 * catalogue, the right grid the denied commands, and four arrow buttons move entries between them.
 * Choosing a user loads that user's stored list, and from then on the right grid is the only
 * record of the edits until save sends it, with the typed password, to saveRights. m_catalogue
 * follows the left grid's row order. m_userCode is empty whenever no user is chosen, and every
 * move command checks it first.
 */
#include "shell/usercodescreen.h"

#include "core/documenttext.h"
#include "kit/fields.h"
#include "kit/messages.h"
#include "kit/print.h"
#include "kit/session.h"
#include "shell/shellscreens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::shell {

namespace {

const QString kNoUser = u"ไม่มีการป้อนรหัสผู้ใช้โปรดตรวจสอบ "_s;

// Both grids are read-only, with two columns, code and description, and select one whole row at a
// time. Each row is the font height plus 6 pixels.
QTableWidget* menuGrid(QWidget* parent, const QString& objectName) {
    auto* grid = new QTableWidget(0, 2, parent);
    grid->setObjectName(objectName);
    grid->setHorizontalHeaderLabels({u"รหัสเมนู"_s, u"รายละเอียด"_s});
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setColumnWidth(0, 80);
    grid->setMinimumSize(320, 360);
    return grid;
}

void appendRow(QTableWidget* grid, const MenuEntry& e) {
    const int row = grid->rowCount();
    grid->insertRow(row);
    grid->setItem(row, 0, new QTableWidgetItem(e.code));
    grid->setItem(row, 1, new QTableWidgetItem(e.description));
}

} // namespace

UsercodeScreen::UsercodeScreen(kit::ScreenHost& host, QWidget* parent)
    : kit::Screen(host, u"Frm_usercode"_s, u"บันทึกการตั้งรหัสผ่านสำหรับใช้งานโปรแกรม"_s, parent) {
    // Change and remove are left empty; save, print, clear and exit call this screen's own
    // methods.
    QHBoxLayout* tools = settingsCommands(this, {.add = [this] { save(); },
                                                 .change = {},
                                                 .remove = {},
                                                 .print = [this] { print(); },
                                                 .clear = [this] { clear(); },
                                                 .exit =
                                                     [this] {
                                                         closeScreen();
                                                     }});

    m_user = new QComboBox(this);
    m_user->setObjectName(u"ComboUser"_s);
    m_user->setMinimumWidth(260);
    m_password = kit::passwordField(this);
    m_password->setStyleSheet(u"lineedit-password-character: 42;"_s); // "*"
    m_password->setMaximumWidth(160);

    m_menu = menuGrid(this, u"GridMenu"_s);
    m_denied = menuGrid(this, u"GridDenied"_s);

    struct Move {
        const char* name;
        QString caption, hint;
        void (UsercodeScreen::*action)();
    };
    const Move moves[] = {
        {"BtnAddItem", u">"_s, u"เพิ่มทีละรายการ"_s, &UsercodeScreen::addItem},
        {"BtnRemoveitem", u"<"_s, u"ลบทีละรายการ"_s, &UsercodeScreen::removeItem},
        {"BtnAddall", u">>"_s, u"เพิ่มรายการทั้งหมด"_s, &UsercodeScreen::addAll},
        {"BtnRemoveall", u"<<"_s, u"ลบรายการทั้งหมด"_s, &UsercodeScreen::removeAll},
    };
    auto* moveColumn = new QVBoxLayout;
    moveColumn->addStretch();
    for (const Move& m : moves) {
        QPushButton* b = kit::commandButton(this, QString::fromLatin1(m.name), m.caption, m.hint);
        b->setFocusPolicy(Qt::StrongFocus);
        b->setFixedWidth(48);
        connect(b, &QPushButton::clicked, this, m.action);
        moveColumn->addWidget(b);
    }
    moveColumn->addStretch();

    auto* form = new QGridLayout;
    form->addWidget(new QLabel(u"รหัสผู้ใช้งานโปรแกรม"_s, this), 0, 0);
    form->addWidget(m_user, 0, 1, Qt::AlignLeft);
    form->addWidget(new QLabel(u"รหัสผ่าน"_s, this), 1, 0);
    form->addWidget(m_password, 1, 1, Qt::AlignLeft);
    form->setColumnStretch(1, 1);

    auto* grids = new QGridLayout;
    grids->addWidget(new QLabel(u"เมนูทั้งหมดของโปรแกรม"_s, this), 0, 0);
    grids->addWidget(new QLabel(u"เมนูที่ไม่อนุญาตให้ใช้งาน"_s, this), 0, 2);
    grids->addWidget(m_menu, 1, 0);
    grids->addLayout(moveColumn, 1, 1);
    grids->addWidget(m_denied, 1, 2);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addLayout(form);
    layout->addLayout(grids);

    // Both lists are filled before the combo's index signal is connected, so filling the box does
    // not run userChosen.
    loadUsers();
    loadCatalogue();
    connect(m_user, &QComboBox::currentIndexChanged, this, &UsercodeScreen::userChosen);
    m_user->setFocus();
}

void UsercodeScreen::loadUsers() {
    auto users = programUsers(session().database());
    if (!users)
        kit::messages::error(this, users.error());
    // A failed read or an empty user list leaves a single "-" entry in the box.
    if (users && !users->isEmpty())
        for (const ProgramUser& u : *users)
            m_user->addItem(u.entry());
    else
        m_user->addItem(u"-"_s);
    // No entry starts chosen, so no denied list is loaded until the user picks one.
    m_user->setCurrentIndex(-1);
}

void UsercodeScreen::loadCatalogue() {
    auto catalogue = menuCatalogue(session().database());
    if (!catalogue) {
        kit::messages::error(this, catalogue.error());
        return;
    }
    // addItem and addAll take entries from this copy by left-grid row, so it must keep the grid's
    // order. On a read failure both stay empty and checkCanDeny refuses every add.
    m_catalogue = *catalogue;
    m_menu->setRowCount(0);
    for (const MenuEntry& e : m_catalogue)
        appendRow(m_menu, e);
    if (!m_catalogue.isEmpty())
        m_menu->setCurrentCell(0, 0);
}

void UsercodeScreen::userChosen() {
    // Everything tied to the previous user is cleared first, so a failed lookup or an unknown code
    // leaves no user chosen and an empty denied grid.
    m_userCode.clear();
    m_userName.clear();
    m_password->clear();
    setDenied({});
    if (m_user->currentIndex() < 0)
        return;
    auto user = findUser(session().database(), userCodeOf(m_user->currentText()));
    if (!user) {
        kit::messages::error(this, user.error());
        return;
    }
    if (!user->has_value())
        return;
    // The stored code, not the combo text, is the code the list is read, saved and printed under.
    m_userCode = (*user)->code;
    m_userName = (*user)->name;
    auto denied = deniedEntries(session().database(), m_userCode);
    if (!denied) {
        kit::messages::error(this, denied.error());
        return;
    }
    setDenied(*denied);
}

bool UsercodeScreen::checkUserChosen() {
    if (!m_userCode.isEmpty())
        return true;
    kit::messages::warn(this, kNoUser);
    return false;
}

void UsercodeScreen::setDenied(const QList<MenuEntry>& entries) {
    m_denied->setRowCount(0);
    for (const MenuEntry& e : entries)
        appendRow(m_denied, e);
    if (!entries.isEmpty())
        m_denied->setCurrentCell(0, 0);
}

// Reads the right grid row by row. This, not a kept copy, is what save sends, so it includes every
// unsaved move.
QList<MenuEntry> UsercodeScreen::denied() const {
    QList<MenuEntry> out;
    for (int row = 0; row < m_denied->rowCount(); ++row)
        out.append({m_denied->item(row, 0)->text(), m_denied->item(row, 1)->text()});
    return out;
}

bool UsercodeScreen::checkCanDeny() {
    if (!checkUserChosen())
        return false;
    if (m_catalogue.isEmpty()) {
        kit::messages::warn(this, documentText::nothingToChoose);
        return false;
    }
    return true;
}

void UsercodeScreen::addItem() {
    if (!checkCanDeny())
        return;
    // With no current row, the first catalogue entry is taken, and an entry whose code is already
    // denied is refused. With three rows and row 1 current, row 1 is added and row 2 becomes
    // current; when row 2 is added, the selection stays on row 2.
    const int row = qMax(0, m_menu->currentRow());
    const MenuEntry& chosen = m_catalogue.at(row);
    for (const MenuEntry& e : denied())
        if (e.code == chosen.code) {
            kit::messages::warn(this, documentText::duplicate);
            return;
        }
    appendRow(m_denied, chosen);
    m_denied->setCurrentCell(m_denied->rowCount() - 1, 0);
    // The next press takes the next command, as a user working down the list expects.
    if (row + 1 < m_menu->rowCount())
        m_menu->setCurrentCell(row + 1, 0);
}

void UsercodeScreen::removeItem() {
    if (!checkUserChosen())
        return;
    // Nothing happens when no denied row is current. Afterwards the same index is selected, or the
    // last row: removing row 2 of 3 leaves two rows and selects row 1.
    const int row = m_denied->currentRow();
    if (row < 0)
        return;
    m_denied->removeRow(row);
    if (m_denied->rowCount() > 0)
        m_denied->setCurrentCell(qMin(row, m_denied->rowCount() - 1), 0);
}

void UsercodeScreen::addAll() {
    if (!checkCanDeny())
        return;
    // Replaces the list rather than appending to it, so commands already denied are not listed
    // twice.
    setDenied(m_catalogue);
}

void UsercodeScreen::removeAll() {
    if (!checkUserChosen())
        return;
    setDenied({});
}

void UsercodeScreen::save() {
    bool unrestricted = false;
    // unrestricted is captured by reference and set only when the store succeeded with an empty
    // list. askAndRun gets the outcome without its value.
    const bool saved = kit::askAndRun(this, documentText::askSave, [this, &unrestricted] {
        auto outcome = saveRights(session().database(), m_userCode, m_password->text(), denied());
        unrestricted = outcome.ok() && outcome->unrestricted;
        return withoutValue(outcome);
    });
    // A missing user or password is not checked here; saveRights refuses both with its own
    // message.
    if (saved && unrestricted)
        kit::messages::inform(this, u"รหัสผู้ใช้นี้ไม่มีการจำกัดการใช้งานโปรแกรม.."_s);
}

void UsercodeScreen::print() {
    // The key is m_userCode, which is empty when no user is chosen.
    kit::report(this, kit::printThrough(*this, u"usercode"_s, {m_userCode}));
}

void UsercodeScreen::clear() {
    // Resetting the index runs userChosen only if the index actually changes, so the clearing is
    // repeated here for the case where nothing was chosen.
    m_user->setCurrentIndex(-1);
    m_userCode.clear();
    m_userName.clear();
    m_password->clear();
    setDenied({});
    m_user->setFocus();
}

} // namespace mer::shell
