#pragma once
// A row of sample values for any code table, built from its descriptor, so that
// one test can run through all of them.

#include "codes/services/codeservice.h"

#include <QTest>
#include <QVariantMap>

namespace mer::test {

// Types `text` into `w` key by key; unlike QTest::keyClicks it takes Thai letters.
inline void typeText(QWidget* w, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// `variant` makes a second, different row for the same code.
inline codes::Record sampleRecord(const codes::CodeTable& t, const QString& code, int variant = 0) {
    using namespace Qt::StringLiterals;
    codes::Record r;
    for (const codes::Field& f : t.fields) {
        const QString column = QString::fromLatin1(f.column);
        switch (f.kind) {
        case codes::FieldKind::Code:
            r.insert(column, column.compare(QLatin1StringView(t.codeColumn()), Qt::CaseInsensitive) == 0
                                 ? code
                                 : u"REF%1"_s.arg(variant));
            break;
        case codes::FieldKind::Text:
            // Short enough for the narrowest text column (a unit of count, 15 characters).
            r.insert(column, u"ท%1 %2"_s.arg(column.left(10)).arg(variant));
            break;
        case codes::FieldKind::Money:
            r.insert(column, QVariant::fromValue(Money::fromUnits(12345000 + variant * 10000)));
            break;
        case codes::FieldKind::Number:
            r.insert(column, 2.5 + variant);
            break;
        case codes::FieldKind::Whole:
            r.insert(column, qint64(7 + variant));
            break;
        case codes::FieldKind::EditableChoice:
            r.insert(column, variant == 0 ? u"1"_s : u"2"_s);
            break;
        default: // the code tables use no other kind
            break;
        }
    }
    return r;
}

} // namespace mer::test
