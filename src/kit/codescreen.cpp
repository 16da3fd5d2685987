#include "kit/codescreen.h"

#include "kit/messages.h"
#include "kit/numericedit.h"
#include "kit/screenhost.h"
#include "kit/upperlineedit.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::kit {

namespace {

Money moneyOf(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>();
    if (v.typeId() == QMetaType::QString)
        return Money::fromString(v.toString()).value_or(Money());
    return Money::fromDouble(v.toDouble());
}

QWidget* makeControl(const CodeFieldDef& field, QWidget* parent) {
    QWidget* w = nullptr;
    switch (field.kind) {
    case CodeFieldKind::Code:
        w = new UpperLineEdit(parent, field.maxLength > 0 ? field.maxLength : 15);
        break;
    case CodeFieldKind::Text: {
        auto* e = new QLineEdit(parent);
        if (field.maxLength > 0)
            e->setMaxLength(field.maxLength);
        w = e;
        break;
    }
    case CodeFieldKind::Money:
    case CodeFieldKind::Number:
        w = new NumericEdit(parent, 2);
        break;
    case CodeFieldKind::Whole:
        w = new NumericEdit(parent, 0);
        break;
    case CodeFieldKind::Choice: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(field.choices);
        w = combo;
        break;
    }
    }
    w->setObjectName(field.control);
    return w;
}

} // namespace

CodeScreen::CodeScreen(ScreenHost& host, CodeScreenDef desc, std::unique_ptr<CodeRecords> records)
    : Screen(host, desc.screen, desc.caption)
    , m_desc(std::move(desc))
    , m_records(std::move(records)) {
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    struct Command {
        const char* name;
        QString caption, hint;
        int key;
        void (CodeScreen::*run)();
    };
    const Command commands[] = {
        {"BtnAdd", u"เพิ่ม (F2)"_s, u"เพิ่มข้อมูล"_s, Qt::Key_F2, &CodeScreen::add},
        {"BtnEdit", u"แก้ไข (F3)"_s, u"แก้ไขข้อมูล"_s, Qt::Key_F3, &CodeScreen::change},
        {"BtnDel", u"ลบ (F4)"_s, u"ลบข้อมูล"_s, Qt::Key_F4, &CodeScreen::remove},
        {"BtnPrint", u"พิมพ์ (F5)"_s, u"พิมพ์ข้อมูล"_s, Qt::Key_F5, &CodeScreen::print},
        {"BtnClear", u"ล้าง (F6)"_s, u"ล้างข้อความ"_s, Qt::Key_F6, &CodeScreen::clear},
        {"BtnExit", u"ออก (F9)"_s, u"กลับสู่โปรแกรมหลัก"_s, Qt::Key_F9, &CodeScreen::closeScreen},
    };
    for (const Command& c : commands) {
        auto* b = commandButton(this, QString::fromLatin1(c.name), c.caption, c.hint);
        bar->addWidget(b);
        auto run = c.run;
        connect(b, &QPushButton::clicked, this, [this, run] { (this->*run)(); });
        bindKey(c.key, [this, run] { (this->*run)(); });
    }
    bar->addStretch();
    layout->addLayout(bar);

    auto* form = new QGridLayout;
    for (int i = 0; i < m_desc.fields.size(); ++i) {
        const CodeFieldDef& field = m_desc.fields.at(i);
        QWidget* w = makeControl(field, this);
        m_controls.append(w);
        auto* label = new QLabel(field.label, this);
        label->setBuddy(w);
        form->addWidget(label, i, 0);
        form->addWidget(w, i, 1);
        auto* side = new QHBoxLayout;
        if (i == 0) {
            auto* seekButton = commandButton(this, u"BtnSeek"_s, u"..."_s, u"ค้นหา"_s);
            connect(seekButton, &QPushButton::clicked, this, [this] { seek(); });
            side->addWidget(seekButton);
            if (m_desc.runningNumber) {
                auto* running = commandButton(this, u"BtnRunning"_s, u"R"_s, u"Running"_s);
                connect(running, &QPushButton::clicked, this, &CodeScreen::drawNumber);
                side->addWidget(running);
            }
        }
        for (const ReferenceDef& ref : m_desc.references) {
            if (ref.codeColumn.compare(field.column, Qt::CaseInsensitive) != 0)
                continue;
            auto* seekButton = commandButton(this, ref.seekButton, u"..."_s, u"ค้นหา"_s);
            connect(seekButton, &QPushButton::clicked, this, [this, w] { seek(w); });
            side->addWidget(seekButton);
        }
        side->addStretch();
        form->addLayout(side, i, 2);
    }
    form->setColumnStretch(1, 1);
    layout->addLayout(form);
    layout->addStretch();

    declareLookups();
    bindKey(Qt::Key_F7, [this] {
        QWidget* focus = QApplication::focusWidget();
        if (focus == codeField())
            seek();
        else
            for (const ReferenceDef& ref : m_desc.references)
                if (focus && focus == control(ref.codeColumn))
                    seek(focus);
    });

    // Leaving a field means the focus moving to another control of this screen; the
    // focus going to another window (a lookup, a message) and coming back is not.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!now || !isAncestorOf(now))
            return;
        QWidget* previous = m_lastFocus;
        m_lastFocus = now;
        if (previous && previous != now)
            fieldLeft(previous);
    });
    resize(560, 120 + 34 * static_cast<int>(m_desc.fields.size()));
}

CodeScreen::~CodeScreen() = default;

void CodeScreen::declareLookups() {
    // The table's own lookup fills every field; a reference's lookup its code
    // and the fields it copies.
    LookupFills::Columns own;
    for (const CodeFieldDef& f : std::as_const(m_desc.fields))
        own.append({f.column, f.control});
    m_lookupFills.fields(m_desc.lookup, objectName(), own);
    for (const ReferenceDef& ref : std::as_const(m_desc.references)) {
        LookupFills::Columns columns;
        for (const auto& [from, to] :
             QList<QPair<QString, QString>>{{ref.codeColumn, ref.codeColumn}} + ref.copies)
            if (QWidget* w = control(to))
                columns.append({from, w->objectName()});
        m_lookupFills.fields(ref.lookup, objectName(), columns);
    }
}

void CodeScreen::lookupChosen(const LookupChoice& choice) {
    m_lookupFills.take(this, choice);
}

QWidget* CodeScreen::control(const QString& column) const {
    for (int i = 0; i < m_desc.fields.size(); ++i)
        if (m_desc.fields.at(i).column.compare(column, Qt::CaseInsensitive) == 0)
            return m_controls.at(i);
    return nullptr;
}

QLineEdit* CodeScreen::codeField() const {
    return m_controls.isEmpty() ? nullptr : qobject_cast<QLineEdit*>(m_controls.first());
}

void CodeScreen::showEvent(QShowEvent* event) {
    Screen::showEvent(event);
    if (!m_cleared) {
        m_cleared = true;
        clear();
    }
}

void CodeScreen::fieldLeft(QWidget* field) {
    if (field == codeField()) {
        recall();
        return;
    }
    for (const ReferenceDef& ref : m_desc.references)
        if (field == control(ref.codeColumn))
            recallReference(ref);
}

QVariantMap CodeScreen::record() const {
    QVariantMap r;
    for (int i = 0; i < m_desc.fields.size(); ++i) {
        const CodeFieldDef& field = m_desc.fields.at(i);
        QWidget* w = m_controls.at(i);
        QVariant v;
        switch (field.kind) {
        case CodeFieldKind::Code:
            v = static_cast<QLineEdit*>(w)->text().trimmed().toUpper();
            break;
        case CodeFieldKind::Text:
            v = static_cast<QLineEdit*>(w)->text();
            break;
        case CodeFieldKind::Money:
            v = QVariant::fromValue(static_cast<NumericEdit*>(w)->value());
            break;
        case CodeFieldKind::Number:
            v = static_cast<NumericEdit*>(w)->number();
            break;
        case CodeFieldKind::Whole:
            v = qRound64(static_cast<NumericEdit*>(w)->number());
            break;
        case CodeFieldKind::Choice:
            // A drop-down stores the first character of its text.
            v = static_cast<QComboBox*>(w)->currentText().left(1);
            break;
        }
        r.insert(field.column, v);
    }
    return r;
}

void CodeScreen::setFieldValue(const CodeFieldDef& field, const QVariant& value) {
    QWidget* w = control(field.column);
    switch (field.kind) {
    case CodeFieldKind::Code:
    case CodeFieldKind::Text:
        static_cast<QLineEdit*>(w)->setText(value.toString());
        break;
    case CodeFieldKind::Money:
    case CodeFieldKind::Number:
    case CodeFieldKind::Whole:
        static_cast<NumericEdit*>(w)->setValue(moneyOf(value));
        break;
    case CodeFieldKind::Choice:
        static_cast<QComboBox*>(w)->setCurrentText(value.toString());
        break;
    }
}

void CodeScreen::setRecord(const QVariantMap& record) {
    for (const CodeFieldDef& field : m_desc.fields) {
        for (auto it = record.constBegin(); it != record.constEnd(); ++it) {
            if (it.key().compare(field.column, Qt::CaseInsensitive) == 0) {
                setFieldValue(field, it.value());
                break;
            }
        }
    }
}

void CodeScreen::emptyField(const CodeFieldDef& field) {
    setFieldValue(field, field.kind == CodeFieldKind::Code || field.kind == CodeFieldKind::Text ||
                                 field.kind == CodeFieldKind::Choice
                             ? QVariant(QString())
                             : QVariant(0.0));
}

void CodeScreen::clear() {
    for (const CodeFieldDef& field : m_desc.fields) {
        if (field.kind == CodeFieldKind::Choice)
            setFieldValue(field, field.clearText);
        else
            emptyField(field);
    }
    m_drawn = 0;
    if (QLineEdit* code = codeField()) {
        m_lastFocus = code;
        code->setFocus();
    }
}

void CodeScreen::recall() {
    auto row = m_records->find({}, codeField()->text());
    if (!row) {
        messages::error(this, row.error());
        return;
    }
    if (row->has_value()) {
        setRecord(**row);
        return;
    }
    for (const CodeFieldDef& field : m_desc.fields)
        if (field.column.compare(m_desc.clearedOnUnknownCode, Qt::CaseInsensitive) == 0)
            emptyField(field);
}

void CodeScreen::recallReference(const ReferenceDef& ref) {
    auto* code = qobject_cast<QLineEdit*>(control(ref.codeColumn));
    if (!code)
        return;
    auto row = m_records->find(ref.table, code->text());
    if (!row) {
        messages::error(this, row.error());
        return;
    }
    QVariantMap values;
    values.insert(ref.codeColumn, QString());
    for (const auto& [from, to] : ref.copies)
        values.insert(to, QString());
    if (row->has_value()) {
        const QVariantMap& found = **row;
        for (auto it = found.constBegin(); it != found.constEnd(); ++it) {
            if (it.key().compare(ref.codeColumn, Qt::CaseInsensitive) == 0)
                values.insert(ref.codeColumn, it.value());
            for (const auto& [from, to] : ref.copies)
                if (it.key().compare(from, Qt::CaseInsensitive) == 0)
                    values.insert(to, it.value());
        }
    }
    setRecord(values);
}

void CodeScreen::seek(QWidget* from) {
    QString lookup = m_desc.lookup;
    for (const ReferenceDef& ref : m_desc.references)
        if (from && from == control(ref.codeColumn))
            lookup = ref.lookup;
    openLookup(host(), lookup, this);
}

void CodeScreen::drawNumber() {
    if (!m_desc.runningNumber)
        return;
    auto proposal = m_records->proposeNumber();
    if (!proposal) {
        messages::error(this, proposal.error());
        return;
    }
    if (proposal->n <= 0)
        return;
    codeField()->setText(proposal->number);
    m_drawn = proposal->n;
}

bool CodeScreen::runCommand(const QString& question, const std::function<CommandOutcome()>& command) {
    if (!messages::ask(this, question))
        return false;
    const CommandOutcome outcome = command();
    switch (outcome.kind) {
    case CommandOutcome::Kind::Refused:
        messages::warn(this, outcome.message);
        return false;
    case CommandOutcome::Kind::Failed:
        messages::error(this, outcome.message);
        return false;
    case CommandOutcome::Kind::Done:
        clear();
        return true;
    }
    return false;
}

void CodeScreen::add() {
    runCommand(u"ต้องการบันทึกข้อมูลนี้หรือไม่?"_s, [this] { return m_records->add(record(), m_drawn); });
}

void CodeScreen::change() {
    runCommand(u"ต้องการแก้ไขข้อมูลนี้หรือไม่?"_s, [this] { return m_records->change(record()); });
}

void CodeScreen::remove() {
    runCommand(u"ต้องการลบข้อมูลนี้หรือไม่?"_s,
               [this] { return m_records->remove(record().value(m_desc.fields.first().column).toString()); });
}

void CodeScreen::print() {
    const CommandOutcome outcome = m_records->print(this);
    if (outcome.kind == CommandOutcome::Kind::Refused)
        messages::warn(this, outcome.message);
    else if (outcome.kind == CommandOutcome::Kind::Failed)
        messages::error(this, outcome.message);
}

} // namespace mer::kit
