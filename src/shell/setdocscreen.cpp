/*
 * Frm_setdoc shows one row per numbered kind: a label, an upper-case prefix field and a
 * digits-only last-number field. load fills the rows from loadDocno, and save writes them back
 * through saveDocno. m_prefix, m_last and kLabels are all indexed like numbering::allKinds(), so a
 * kind's label, widgets and stored settings share one index.
 */
#include "shell/setdocscreen.h"

#include "core/documenttext.h"
#include "kit/fields.h"
#include "kit/messages.h"
#include "kit/session.h"
#include "kit/upperlineedit.h"
#include "shell/shellscreens.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace mer::shell {

namespace {

// In the order of numbering::allKinds(); the goods label keeps the trailing
// blank the agency's screens have always had.
const std::array<QString, numbering::kindCount> kLabels = {
    u"เลขที่รหัสพนักงาน"_s,      u"เลขที่รหัสสินค้า "_s,           u"เลขที่รหัสลูกค้า"_s,
    u"เลขที่รหัสผู้จำหน่าย"_s,     u"เลขที่การขายสินค้าอื่นๆ"_s,      u"เลขที่การขายรายการทัวร์"_s,
    u"เลขที่การคิดต้นทุนทัวร์"_s,   u"เลขที่การจัด Rooming List"_s, u"เลขที่การนำของชำร่วยเข้าสต็อก"_s,
    u"เลขที่การเบิกของชำร่วย"_s, u"เลขที่การขาย Package"_s,
};

} // namespace

SetdocScreen::SetdocScreen(kit::ScreenHost& host, QWidget* parent)
    : kit::Screen(host, u"Frm_setdoc"_s, u"บันทึกการตั้งเลขที่เอกสาร"_s, parent) {
    QHBoxLayout* tools = settingsCommands(this, [this] { save(); });

    auto* grid = new QGridLayout;
    // One validator serves every counter field. It accepts up to twelve digits, so any accepted
    // value fits the long long that save converts it to. An empty field is also accepted.
    auto* digits = new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,12}"_s), this);
    for (std::size_t i = 0; i < numbering::kindCount; ++i) {
        const numbering::KindInfo& k = numbering::info(numbering::allKinds()[i]);
        // Prefixes are codes: whatever is typed or pasted appears in upper case.
        auto* prefix = new kit::UpperLineEdit(this, kMaxPrefixLength);
        // Each field is named "Ed" plus the kind's column name, which gives every field a distinct
        // name tied to its column.
        prefix->setObjectName(u"Ed"_s + QString::fromLatin1(k.prefixColumn));
        auto* last = new QLineEdit(this);
        last->setObjectName(u"Ed"_s + QString::fromLatin1(k.counterColumn));
        last->setValidator(digits);
        last->setAlignment(Qt::AlignRight);
        const int row = static_cast<int>(i);
        grid->addWidget(new QLabel(kLabels[i], this), row, 0);
        grid->addWidget(prefix, row, 1);
        grid->addWidget(last, row, 2);
        m_prefix[i] = prefix;
        m_last[i] = last;
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addLayout(grid);
    layout->addStretch();

    // Runs only after every field exists, since load writes to all of them. On a read failure it
    // reports the error and leaves the fields empty.
    load();
    m_prefix[0]->setFocus();
}

void SetdocScreen::load() {
    auto stored = loadDocno(session().database());
    if (!stored) {
        kit::messages::error(this, stored.error());
        return;
    }
    for (std::size_t i = 0; i < numbering::kindCount; ++i) {
        m_prefix[i]->setText((*stored)[i].prefix);
        m_last[i]->setText(QString::number((*stored)[i].last));
    }
}

void SetdocScreen::save() {
    const bool saved = kit::askAndRun(this, documentText::askSave, [this] {
        DocnoSettings settings;
        for (std::size_t i = 0; i < numbering::kindCount; ++i) {
            // Prefixes are stored as the field shows them, untrimmed.
            settings[i].prefix = m_prefix[i]->text();
            // An emptied counter starts the kind again from its first number.
            settings[i].last = m_last[i]->text().trimmed().toLongLong();
        }
        return saveDocno(session().database(), settings);
    });
    // The screen closes only when askAndRun reports the save done; otherwise the typed values stay
    // on screen for another try.
    if (saved)
        closeScreen();
}

} // namespace mer::shell
