/*
 * Finds the record a screen shows for the change history and opens the history window for it
 * through an opener set at run time. recordShownBy matches the screen's object name, ignoring
 * case, against a fixed table. It then reads each key field, upper-cases each part and joins the
 * parts with "/". showHistory checks the user's right to the history screen first, then calls the
 * installed opener with screen.historyRecord().
 */
#include "kit/history.h"

#include "kit/messages.h"
#include "kit/screen.h"
#include "kit/session.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace mer::kit {

namespace {

// The document and settings screens: the table of the record they show and
// the fields that hold its key, in the key's order.
struct Shown {
    const char* screen;
    const char* table;
    std::initializer_list<const char*> keyFields;
};

constexpr Shown kShown[] = {
    {"Frm_tourlist", "Tourlistmain", {"EdTourcode"}},
    {"Frm_saletour", "Saletourhead", {"EdDocno"}},
    {"Frm_cost", "Costhead", {"EdDocno"}},
    {"Frm_roomlist", "Roomlisthead", {"EdDocno"}},
    {"Frm_package", "Packagemain", {"EdPackagecode"}},
    {"Frm_packageprice", "Packagepricehead", {"EdPackagecode", "EdApcode"}},
    {"Frm_salepackage", "Salepackagehead", {"EdDocno"}},
    {"Frm_sale", "Salehead", {"EdDocno"}},
    {"Frm_surin", "Surinhead", {"EdDocno"}},
    {"Frm_surout", "Surouthead", {"EdDocno"}},
    {"Frm_company", "Company", {}},
    {"Frm_setdoc", "Docno", {}},
    {"Frm_usercode", "Usercode", {"ComboUser"}},
};

// A function-local static, so the opener is built on first use. It stays empty until
// setHistoryOpener is called, and until then showHistory does nothing for a permitted user.
HistoryOpener& opener() {
    static HistoryOpener open;
    return open;
}

// A line edit gives its text. Any other widget of that name gives its currentText property, as a
// combo box has. A missing widget, or one without that property, gives an empty string.
QString fieldText(const Screen& screen, const char* name) {
    const QString objectName = QString::fromLatin1(name);
    if (auto* edit = screen.findChild<QLineEdit*>(objectName))
        return edit->text();
    if (QWidget* w = screen.findChild<QWidget*>(objectName))
        return w->property("currentText").toString();
    return {};
}

} // namespace

// Example: Frm_packageprice with " ab1 " and "x" in its two fields gives Packagepricehead and key
// "AB1/X". Screens with no key fields, such as Frm_company, give an empty key.
std::optional<HistoryRecord> recordShownBy(const Screen& screen) {
    for (const Shown& s : kShown) {
        if (screen.objectName().compare(QLatin1StringView(s.screen), Qt::CaseInsensitive) != 0)
            continue;
        QStringList key;
        for (const char* field : s.keyFields) {
            // A user chosen as "code:name" is the code.
            QString text = fieldText(screen, field).trimmed();
            // "u01 : some name" becomes "U01" after trimming and upper-casing.
            if (qstrcmp(field, "ComboUser") == 0)
                text = text.section(u':', 0, 0).trimmed();
            key << text.toUpper();
        }
        return HistoryRecord{QString::fromLatin1(s.table), key.join(u'/')};
    }
    return std::nullopt;
}

void setHistoryOpener(HistoryOpener open) {
    opener() = std::move(open);
}

void showHistory(Screen& screen) {
    if (screen.session().isDenied(QString::fromLatin1(kHistoryScreen))) {
        messages::warn(&screen, u"ไม่สามารถใช้งานเมนูนี้ได้"_s);
        return;
    }
    if (opener())
        opener()(screen, screen.historyRecord());
}

} // namespace mer::kit
