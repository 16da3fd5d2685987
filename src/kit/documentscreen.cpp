#include "kit/documentscreen.h"

#include "kit/dateedit.h"
#include "kit/grid.h"
#include "kit/messages.h"
#include "kit/numericedit.h"
#include "kit/preview/previewwindow.h"
#include "kit/screenhost.h"
#include "kit/selectorcombo.h"
#include "kit/session.h"
#include "kit/workingset.h"
#include "printing/printjob.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::kit {

namespace {

DocumentScreen::PrintPresenter& presenter() {
    static DocumentScreen::PrintPresenter p;
    return p;
}

} // namespace

DocumentScreen::DocumentScreen(ScreenHost& host, const QString& objectName, const QString& caption,
                               QWidget* parent)
    : Screen(host, objectName, caption, parent) {
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    auto* outer = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    struct ButtonDecl {
        const char16_t* name;
        const char16_t* caption;
        const char16_t* hint;
        int key;
        void (DocumentScreen::*command)();
    };
    const ButtonDecl buttons[] = {
        {u"BtnAdd", u"เพิ่ม (F2)", u"เพิ่มข้อมูล", Qt::Key_F2, &DocumentScreen::saveAsNew},
        {u"BtnEdit", u"แก้ไข (F3)", u"แก้ไขข้อมูล", Qt::Key_F3, &DocumentScreen::saveChanges},
        {u"BtnDelete", u"ลบ (F4)", u"ลบข้อมูล", Qt::Key_F4, &DocumentScreen::deleteDocument},
        {u"BtnPrint", u"พิมพ์ (F5)", u"พิมพ์ข้อมูล", Qt::Key_F5, &DocumentScreen::printDocument},
        {u"BtnClear", u"ล้าง (F6)", u"ล้างข้อความ", Qt::Key_F6, &DocumentScreen::clearDocument},
        {u"BtnExit", u"ออก (F9)", u"กลับสู่โปรแกรมหลัก", Qt::Key_F9, &DocumentScreen::closeScreen},
    };
    for (const ButtonDecl& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf16(b.caption), this);
        button->setObjectName(QString::fromUtf16(b.name));
        button->setToolTip(QString::fromUtf16(b.hint));
        button->setFocusPolicy(Qt::NoFocus);
        auto command = b.command;
        connect(button, &QPushButton::clicked, this, [this, command] { (this->*command)(); });
        bindKey(b.key, [this, command] { (this->*command)(); });
        bar->addWidget(button);
    }
    bar->addStretch();
    outer->addLayout(bar);
    m_body = new QVBoxLayout;
    outer->addLayout(m_body, 1);
}

void DocumentScreen::setPrintPresenter(PrintPresenter p) {
    presenter() = std::move(p);
}

void DocumentScreen::present(QWidget* parent, const printing::PrintJob& job) {
    if (presenter()) {
        presenter()(parent, job);
        return;
    }
    if (Status shown = PreviewWindow::showPreview(job, parent); !shown)
        messages::error(parent, shown.error());
}

QTabWidget* DocumentScreen::addTabs(const QStringList& captions) {
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(u"PageControl1"_s);
    for (const QString& c : captions)
        m_tabs->addTab(new QWidget(m_tabs), c);
    m_body->addWidget(m_tabs, 1);
    return m_tabs;
}

QWidget* DocumentScreen::tab(int index) const {
    return m_tabs ? m_tabs->widget(index) : nullptr;
}

void DocumentScreen::setKeyField(QLineEdit* field, const QString& emptyWarning) {
    m_keyField = field;
    m_keyEmptyWarning = emptyWarning;
}

void DocumentScreen::keep(QWidget* w, FieldKind kind) {
    m_fields.append({w, kind});
}

QLineEdit* DocumentScreen::textField(const QString& name, int maxLength, bool upperCase) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    if (upperCase)
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        });
    keep(e, FieldKind::Text);
    return e;
}

NumericEdit* DocumentScreen::numericField(const QString& name, int decimals) {
    auto* e = new NumericEdit(this, decimals);
    e->setObjectName(name);
    keep(e, FieldKind::Numeric);
    return e;
}

DateEdit* DocumentScreen::dateField(const QString& name) {
    auto* e = new DateEdit(this);
    e->setObjectName(name);
    keep(e, FieldKind::Date);
    return e;
}

SelectorCombo* DocumentScreen::selectorField(const QString& name, const QStringList& items) {
    auto* c = new SelectorCombo(items, SelectorCombo::Stores::FirstCharacter, this);
    c->setObjectName(name);
    keep(c, FieldKind::Selector);
    return c;
}

void DocumentScreen::setDocumentLookup(const QString& lookupScreen, const QString& keyColumn) {
    m_documentLookup = lookupScreen;
    m_documentKey = keyColumn;
}

QToolButton* DocumentScreen::runningButton(std::function<void()> propose) {
    auto* b = new QToolButton(this);
    b->setObjectName(u"BtnRunning"_s);
    b->setText(u"R"_s);
    b->setToolTip(u"Running"_s);
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QToolButton::clicked, this, std::move(propose));
    return b;
}

QToolButton* DocumentScreen::lookupButton(const QString& name, const QString& lookupScreen,
                                          const QString& tag) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(u"…"_s);
    b->setToolTip(u"ค้นหา"_s);
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QToolButton::clicked, this, [this, lookupScreen, tag] { openLookup(lookupScreen, tag); });
    return b;
}

void DocumentScreen::checkOnLeave(QLineEdit* field, std::function<QSqlRecord(const QString&)> check,
                                  std::function<void(const QSqlRecord&)> fill) {
    connect(field, &QLineEdit::editingFinished, this, [field, check, fill] {
        const QString code = field->text().trimmed();
        const QSqlRecord row = code.isEmpty() ? QSqlRecord() : check(code);
        fill(row);
    });
}

void DocumentScreen::addList(const ListDecl& list) {
    m_lists.append(list);
    Grid* grid = list.grid;
    connect(grid, &Grid::lookupRequested, this, [this, list](int row, const QString& column) {
        list.grid->setCurrentCell(row, column);
        if (list.lookupScreen)
            openLookup(list.lookupScreen(column), list.lookupTag ? list.lookupTag(column) : objectName());
    });
}

void DocumentScreen::openLookup(const QString& lookupScreen, const QString& tag) {
    if (!lookupScreen.isEmpty())
        kit::openLookup(host(), lookupScreen, this, tag);
}

void DocumentScreen::lookupChosen(const LookupChoice& choice) {
    if (!m_documentLookup.isEmpty() && choice.lookup.compare(m_documentLookup, Qt::CaseInsensitive) == 0) {
        for (auto it = choice.row.constBegin(); it != choice.row.constEnd(); ++it)
            if (it.key().compare(m_documentKey, Qt::CaseInsensitive) == 0) {
                loadDocument(it.value().toString());
                return;
            }
        return;
    }
    if (!m_lookupFills.take(this, choice))
        acceptLookup(choice);
}

bool DocumentScreen::report(const Outcome& outcome) {
    switch (outcome.kind) {
    case Outcome::Kind::Done:
        return true;
    case Outcome::Kind::Warning:
        messages::warn(this, outcome.text);
        return false;
    case Outcome::Kind::Error:
        messages::error(this, outcome.text);
        return false;
    }
    return false;
}

bool DocumentScreen::keyFieldFilled() {
    if (m_keyField && m_keyField->text().trimmed().isEmpty()) {
        messages::warn(this, m_keyEmptyWarning);
        return false;
    }
    return true;
}

void DocumentScreen::saveAsNew() {
    if (!messages::ask(this, documentText::askSave))
        return;
    if (!keyFieldFilled())
        return;
    if (const QString w = validate(Command::SaveNew); !w.isEmpty()) {
        messages::warn(this, w);
        return;
    }
    if (report(storeNew()))
        afterStoreNew();
}

void DocumentScreen::saveChanges() {
    if (!messages::ask(this, documentText::askChange))
        return;
    if (!keyFieldFilled())
        return;
    if (const QString w = validate(Command::SaveChanges); !w.isEmpty()) {
        messages::warn(this, w);
        return;
    }
    if (report(storeChanges()))
        clearDocument();
}

void DocumentScreen::deleteDocument() {
    if (!messages::ask(this, documentText::askDelete))
        return;
    if (!keyFieldFilled())
        return;
    if (const QString w = validate(Command::Delete); !w.isEmpty()) {
        messages::warn(this, w);
        return;
    }
    if (report(removeStored()))
        clearDocument();
}

void DocumentScreen::printDocument() {
    report(print());
}

void DocumentScreen::clearDocument() {
    const QDate today = session().today();
    for (const auto& [w, kind] : std::as_const(m_fields)) {
        switch (kind) {
        case FieldKind::Text:
            static_cast<QLineEdit*>(w)->clear();
            break;
        case FieldKind::Numeric:
            static_cast<NumericEdit*>(w)->setValue(Money());
            break;
        case FieldKind::Date:
            static_cast<DateEdit*>(w)->setDate(today);
            break;
        case FieldKind::Selector:
            static_cast<SelectorCombo*>(w)->setCurrentIndex(0);
            break;
        }
    }
    for (const ListDecl& list : std::as_const(m_lists)) {
        list.grid->set()->reopenEmpty();
        list.grid->set()->appendBlankRows(list.blankRows);
    }
    clearExtra();
    if (m_tabs)
        m_tabs->setCurrentIndex(0);
    if (m_keyField)
        m_keyField->setFocus(Qt::OtherFocusReason);
}

} // namespace mer::kit
