// The three party screens described as data, and their registration.

#include "parties/partyscreens.h"

#include "kit/dateedit.h"
#include "kit/grid.h"
#include "kit/lookupnames.h"
#include "kit/screenhost.h"
#include "kit/screenregistry.h"
#include "parties/calyeardialog.h"
#include "parties/partylookup.h"
#include "parties/partyscreen.h"
#include "parties/services/passport.h"

#include <QApplication>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace mer::parties {

namespace {

const QStringList kPartyTypes = {u"1 : บุคคลธรรมดา"_s, u"2 : องค์กรเอกชน"_s, u"3 : หน่วยงานราชการ"_s,
                                 u"4 : รัฐวิสาหกิจ"_s, u"5 : อื่น ๆ "_s};
const QString kSeekHint = u"ค้นหา"_s;

// Builds a "..." search button with the shared hint. Its name is what ties it to a lookup: for
// example, BtnSeeklevel is also the button of the Level reference below, and BtnSeek is the
// screen's seekButton.
FieldButton seek(const QString& name) {
    return {name, u"..."_s, kSeekHint};
}

// The "R" button beside a party's own code field. Customers and suppliers get it through
// partyContact, and staff get it directly.
FieldButton running() {
    return {u"BtnRunning"_s, u"R"_s, u"Running"_s};
}

// The braces follow FieldDef's member order (column, control, label, kind, page, then the six
// optional members), so a member added to or moved in FieldDef must be reflected here.
FieldDef text(const QString& column, const QString& control, const QString& label, int page) {
    return {column, control, label, FieldKind::Text, page, {}, {}, {}, {}, {}, {}};
}

// Same as text but with another FieldKind; every other field helper starts from here.
FieldDef kind(FieldKind k, const QString& column, const QString& control, const QString& label, int page) {
    FieldDef f = text(column, control, label, page);
    f.kind = k;
    return f;
}

// Takes the field by value and replaces its buttons, so it can wrap any field expression in place.
FieldDef withButtons(FieldDef f, QList<FieldButton> buttons) {
    f.buttons = std::move(buttons);
    return f;
}

// clearChoice defaults to empty, so Clear selects no entry. Among these screens only Pricetype
// ("A") and Prguser ("Y") pass one.
FieldDef choice(FieldKind k, const QString& column, const QString& control, const QString& label, int page,
                QStringList choices, const QString& clearChoice = {}) {
    FieldDef f = kind(k, column, control, label, page);
    f.choices = std::move(choices);
    f.clearChoice = clearChoice;
    return f;
}

// The control is always "Ed" + column. For example, column "Armappath" gives control "EdArmappath"
// with view "ImageArmap". Only the staff picture passes a chooserName; the others leave its
// default.
FieldDef picture(const QString& column, const QString& label, int page, const QString& view,
                 const QString& hint, const QString& chooserName = {}) {
    FieldDef f = kind(FieldKind::Picture, column, u"Ed"_s + column, label, page);
    f.picture = view;
    f.chooserHint = hint;
    f.chooserName = chooserName;
    return f;
}

// The fields customers and suppliers share, first on their pages: columns
// and controls named with `prefix` ("Ar", "Ap"), labels naming `noun`.
QList<FieldDef> partyContact(const QString& prefix, const QString& noun) {
    // Prefixes both the column and the control: prefix "Ar" with name "code" gives column "Arcode"
    // and control "EdArcode". The lambdas capture by reference and are used only inside this call.
    const auto field = [&prefix](FieldKind k, const QString& name, const QString& label, int page) {
        return kind(k, prefix + name, u"Ed"_s + prefix + name, label, page);
    };
    const auto line = [&field](const QString& name, const QString& label, int page) {
        return field(FieldKind::Text, name, label, page);
    };
    // Order matters: addr2 and cntaddr2 have empty labels and so belong to the line above. The
    // picture and type fields build their names with the prefix themselves, since they don't go
    // through field. The group seek button lower-cases the prefix, giving "BtnSeekargroup" or
    // "BtnSeekapgroup", which are exactly the buttons of the group references.
    return {
        withButtons(field(FieldKind::Code, u"code"_s, u"รหัส"_s + noun, 0), {seek(u"BtnSeek"_s), running()}),
        line(u"title"_s, u"คำนำหน้าชื่อ"_s, 0),
        line(u"name"_s, u"ชื่อ"_s + noun, 0),
        line(u"callname"_s, u"ชื่อเรียก"_s, 0),
        line(u"addr1"_s, u"ที่อยู่ออกเอกสาร"_s, 0),
        line(u"addr2"_s, {}, 0),
        picture(prefix + u"pictpath"_s, u"ที่เก็บแฟ้มรูปภาพ"_s, 0, u"Image"_s + prefix + u"pict"_s,
                u"เลือกแฟ้มรูปภาพ"_s),
        choice(FieldKind::Choice, prefix + u"type"_s, u"Combo"_s + prefix + u"type"_s, u"ประเภท"_s + noun, 1,
               kPartyTypes),
        withButtons(field(FieldKind::Code, u"groupcode"_s, u"รหัสกลุ่ม"_s + noun, 1),
                    {seek(u"BtnSeek"_s + prefix.toLower() + u"group"_s)}),
        line(u"groupdes"_s, u"กลุ่ม"_s + noun, 1),
        withButtons(line(u"cntaddr1"_s, u"ที่อยู่ที่ติดต่อได้"_s, 1), {{u"Btncopy"_s, u"คัดลอก"_s, u"คัดลอก"_s}}),
        line(u"cntaddr2"_s, {}, 1),
        line(u"tel"_s, u"โทรศัพท์"_s, 1),
        line(u"fax"_s, u"แฟกซ์"_s, 1),
        line(u"sms"_s, u"SMS"_s, 1),
        line(u"email"_s, u"E- Mail"_s, 1),
        line(u"web"_s, u"Website"_s, 1)};
}

// lookup defaults to false; only the code columns of the lists pass true, matching each ListDef's
// codeColumn.
kit::GridColumn column(const QString& name, const QString& caption, kit::Editor editor = kit::Editor::Text,
                       bool lookup = false) {
    kit::GridColumn c;
    c.name = name;
    c.caption = caption;
    c.editor = editor;
    c.lookup = lookup;
    return c;
}

// Column names are the prefix plus a suffix, for example "Arcontactpositioncode". The position
// code cell is looked up in the Position table. Its copies put the code table's Positioncode into
// that code cell first, then Positiondes into the position column.
ListDef contacts(const char* table, const QString& prefix) {
    ListDef l;
    l.table = table;
    l.page = 0;
    l.caption = u"รายชื่อผู้ติดต่อ"_s;
    l.columns = {column(prefix + u"title"_s, u"คำนำหน้าชื่อ"_s),
                 column(prefix + u"name"_s, u"ชื่อผู้ติดต่อ"_s),
                 column(prefix + u"tel"_s, u"โทรศัพท์"_s),
                 column(prefix + u"fax"_s, u"แฟกซ์"_s),
                 column(prefix + u"sms"_s, u"SMS"_s),
                 column(prefix + u"positioncode"_s, u"รหัสตำแหน่ง"_s, kit::Editor::Code, true),
                 column(prefix + u"position"_s, u"ตำแหน่ง"_s),
                 column(prefix + u"birthday"_s, u"วันเกิด"_s, kit::Editor::Date)};
    l.blankRows = 9;
    l.dateColumn = prefix + u"birthday"_s;
    l.codeColumn = prefix + u"positioncode"_s;
    l.codeTable = CodeTable::Position;
    l.copies = {{u"Positioncode"_s, prefix + u"positioncode"_s}, {u"Positiondes"_s, prefix + u"position"_s}};
    l.lookup = u"Frm_seekpositioncode"_s;
    return l;
}

// The parameter order differs from CodeReference's member order: the flag comes last with a
// default of true, yet in the braces it stands before lookup and button. Occupation, Department
// and Position pass false, so an unknown code keeps what was typed and only the description is
// emptied.
CodeReference reference(const QString& control, CodeTable table, QList<QPair<QString, QString>> copies,
                        const QString& lookup, const QString& button, bool emptyCode = true) {
    return {control, table, std::move(copies), emptyCode, lookup, button};
}

// F7 opens the lookup of the code field that has the focus, as every code screen does.
void bindSeekKey(PartyScreen& s) {
    // Search order: a grid holding the focus, then the screen's own code field, then the reference
    // controls. The lambda captures the screen by reference.
    s.bindKey(Qt::Key_F7, [&s] {
        QWidget* focus = QApplication::focusWidget();
        // Walks up from the focused widget, stopping at the screen, so a cell editor inside a grid
        // still finds its grid.
        for (QWidget* p = focus; p && p != &s; p = p->parentWidget()) {
            // Any grid ends the search, even one that is none of the lists. With no current row
            // (-1) nothing is emitted.
            if (auto* grid = qobject_cast<kit::Grid*>(p)) {
                const int row = grid->currentRow();
                for (const ListDef& l : s.desc().lists)
                    if (grid == s.list(QString::fromLatin1(l.table)) && row >= 0)
                        emit grid->lookupRequested(row, l.codeColumn);
                return;
            }
        }
        // With no focus the name is empty and matches no control, so nothing opens.
        const QString name = focus ? focus->objectName() : QString();
        // The own code control is "Ed" plus the party's key column, the same pattern partyContact
        // gives the code field.
        if (name == u"Ed"_s + QString::fromLatin1(partyDef(s.desc().party).key)) {
            kit::openLookup(s.host(), s.desc().ownLookup, &s);
            return;
        }
        for (const CodeReference& ref : s.desc().references)
            if (ref.control == name)
                kit::openLookup(s.host(), ref.lookup, &s);
    });
}

// Page numbers in FieldDef and ListDef index into s.pages, so these five pages are 0 to 4.
PartyScreenDef customerDef() {
    PartyScreenDef s;
    s.party = Party::Customer;
    s.screen = u"Frm_arcode"_s;
    s.caption = u"บันทึกรหัสลูกค้า"_s;
    s.pages = {u"รหัสลูกค้า"_s, u"รายละเอียดลูกค้า"_s, u"แผนที่"_s, u"รายละเอียดชื่อภาษาอังกฤษ"_s, u"รายละเอียดอื่นๆ"_s};
    s.ownLookup = kit::lookupNames::customer;
    s.seekButton = u"BtnSeek"_s;
    // Set for customers and suppliers; staff leave it false.
    s.keepAfterAdd = true;
    s.fields = partyContact(u"Ar"_s, u"ลูกค้า"_s);
    // Customer-only fields follow the shared ones on pages 1 to 3. The two passport date buttons
    // are wired in afterBuild below.
    s.fields.append(QList<FieldDef>{
        kind(FieldKind::Money, u"Arcreditmoney"_s, u"EdArcreditmoney"_s, u"วงเงินเครดิต"_s, 1),
        kind(FieldKind::Whole, u"Arcreditday"_s, u"EdArcreditday"_s, u"จำนวนวันเครดิต"_s, 1),
        withButtons(kind(FieldKind::Code, u"Levelcode"_s, u"EdLevelcode"_s, u"รหัสระดับ"_s, 1),
                    {seek(u"BtnSeeklevel"_s)}),
        text(u"Leveldes"_s, u"EdLeveldes"_s, u"ระดับ"_s, 1),
        kind(FieldKind::DateText, u"Arbirthday"_s, u"EdArbirthday"_s, u"วันเกิด"_s, 1),
        text(u"Arcomments"_s, u"EdArcomments"_s, u"หมายเหตุ"_s, 1),
        choice(FieldKind::Choice, u"Pricetype"_s, u"ComboPricetype"_s, u"ราคาที่ใช้"_s, 1,
               {u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s}, u"A"_s),
        picture(u"Armappath"_s, u"ที่เก็บแฟ้มแผนที่"_s, 2, u"ImageArmap"_s, u"เลือกแฟ้มแผนที่"_s),
        text(u"Artitleeng"_s, u"EdArtitleeng"_s, u"Title"_s, 3),
        text(u"Arfirstname"_s, u"EdArfirstname"_s, u"First Name"_s, 3),
        text(u"Arfamilyname"_s, u"EdArfamilyname"_s, u"Family Name"_s, 3),
        text(u"Armiddlename"_s, u"EdArmiddlename"_s, u"Middle Name"_s, 3),
        withButtons(kind(FieldKind::Code, u"Occcode"_s, u"EdOcccode"_s, u"Occupation Code"_s, 3),
                    {seek(u"BtnSeekocc"_s)}),
        text(u"Occdes"_s, u"EdOccdes"_s, u"Occupation "_s, 3),
        choice(FieldKind::ChoiceWhole, u"Gender"_s, u"ComboGender"_s, u"Gender"_s, 3,
               {u"Male"_s, u"Female"_s}),
        text(u"Placeofbirth"_s, u"EdPlaceofbirth"_s, u"Place of Birth"_s, 3),
        text(u"Nationality"_s, u"EdNationality"_s, u"Nationality"_s, 3),
        text(u"Religion"_s, u"EdReligion"_s, u"Religion"_s, 3),
        choice(FieldKind::ChoiceWhole, u"Marries"_s, u"ComboMarries"_s, u"Marital Status"_s, 3,
               {u"Single"_s, u"Marry"_s}),
        text(u"Passportno"_s, u"EdPassportno"_s, u"Passport No"_s, 3),
        withButtons(kind(FieldKind::Date, u"Passportissue"_s, u"EdPassportissue"_s, u"Passport Issue"_s, 3),
                    {{u"BtnPassportissue"_s, u"..."_s, u"วันที่แบบปี ค.ศ"_s}}),
        withButtons(
            kind(FieldKind::Date, u"Passportexpire"_s, u"EdPassportexpire"_s, u"Passport Expire"_s, 3),
            {{u"BtnPassportexpire"_s, u"..."_s, u"วันที่แบบปี ค.ศ"_s}}),
        text(u"Placeofpassport"_s, u"EdPlaceofpassport"_s, u"Place of Passport"_s, 3),
    });
    // Each control and button here matches a field and seek button defined above. The copies list
    // the code first, for example Levelcode into EdLevelcode, then Leveldes into EdLeveldes.
    s.references = {
        reference(u"EdArgroupcode"_s, CodeTable::CustomerGroup,
                  {{u"Argroupcode"_s, u"EdArgroupcode"_s}, {u"Argroupdes"_s, u"EdArgroupdes"_s}},
                  u"Frm_seekargroupcode"_s, u"BtnSeekargroup"_s),
        reference(u"EdLevelcode"_s, CodeTable::Level,
                  {{u"Levelcode"_s, u"EdLevelcode"_s}, {u"Leveldes"_s, u"EdLeveldes"_s}},
                  u"Frm_seeklevelcode"_s, u"BtnSeeklevel"_s),
        reference(u"EdOcccode"_s, CodeTable::Occupation,
                  {{u"occcode"_s, u"EdOcccode"_s}, {u"occdes"_s, u"EdOccdes"_s}}, u"Frm_seekocccode"_s,
                  u"BtnSeekocc"_s, false),
    };
    // The extra-details list on the last page (index 4). It has no dateColumn, so no cell is
    // filled with today.
    ListDef options;
    options.table = "Aroption";
    options.page = 4;
    options.caption = u"รายละเอียดอื่นๆ"_s;
    options.columns = {column(u"Optioncode"_s, u"รหัสรายละเอียดเพิ่มเติม"_s, kit::Editor::Code, true),
                       column(u"Optiondes"_s, u"รายละเอียด"_s), column(u"Optioncomments"_s, u"หมายเหตุ"_s)};
    options.blankRows = 19;
    options.codeColumn = u"Optioncode"_s;
    options.codeTable = CodeTable::Option;
    options.copies = {{u"optioncode"_s, u"Optioncode"_s}, {u"optiondes"_s, u"Optiondes"_s}};
    options.lookup = u"Frm_seekoptioncode"_s;
    s.lists = {contacts("Arcontact", u"Arcontact"_s), options};
    // Btncopy is the button partyContact puts beside the contact address. It names the two address
    // lines as the source and the two contact address lines as the target.
    s.copies = {{u"Btncopy"_s, {u"EdAraddr1"_s, u"EdAraddr2"_s}, {u"EdArcntaddr1"_s, u"EdArcntaddr2"_s}}};
    // Runs after the fields exist, so control() and findChild can find the passport controls.
    s.afterBuild = [](PartyScreen& screen) {
        bindSeekKey(screen);
        auto* issue = qobject_cast<kit::DateEdit*>(screen.control(u"EdPassportissue"_s));
        // Leaving the issue date recomputes the expiry through passportExpiry, which is given the
        // issue date or a null date. This overwrites whatever expiry was there.
        QObject::connect(issue, &kit::DateEdit::left, &screen, [&screen, issue] {
            screen.setFieldValue(u"Passportexpire"_s, passportExpiry(issue->dateOrNull()));
        });
        const QList<std::pair<QString, QString>> dates = {{u"BtnPassportissue"_s, u"Passportissue"_s},
                                                          {u"BtnPassportexpire"_s, u"Passportexpire"_s}};
        // Each "..." button opens the Frm_calyear dialog with this screen as the target, a tag
        // naming the field ("Frm_arcode-2" for issue, "Frm_arcode-3" for expiry) and the field's
        // current text. takeChoice reads the tag back.
        for (const auto& [buttonName, column] : dates) {
            const QString tag = column == u"Passportissue" ? u"Frm_arcode-2"_s : u"Frm_arcode-3"_s;
            auto* b = screen.findChild<QPushButton*>(buttonName);
            QObject::connect(b, &QPushButton::clicked, &screen, [&screen, tag, column] {
                // If the opened screen is not a CalYearDialog, the click does nothing.
                if (auto* dialog = qobject_cast<CalYearDialog*>(screen.host().openScreen(u"Frm_calyear"_s)))
                    dialog->start(&screen, tag, screen.fieldText(column));
            });
        }
    };
    // Takes only Frm_calyear rows and returns false for every other lookup. Any tag other than
    // "Frm_arcode-2" counts as the expiry. The row's "Days" value becomes the date, and the focus
    // returns to that field.
    s.takeChoice = [](PartyScreen& screen, const kit::LookupChoice& choice) {
        if (choice.lookup != u"Frm_calyear")
            return false;
        const QString column = choice.tag == u"Frm_arcode-2" ? u"Passportissue"_s : u"Passportexpire"_s;
        screen.setFieldValue(column, choiceValue(choice.row, u"Days"_s).toDate());
        kit::focusInScreen(screen.control(u"Ed"_s + column));
        return true;
    };
    return s;
}

// The level controls are spelled "Edlevelcode" and "Edleveldes" here, and the Level reference uses
// the same spelling. The country and count code fields have no seek button and no reference of
// their own.
PartyScreenDef supplierDef() {
    PartyScreenDef s;
    s.party = Party::Supplier;
    s.screen = u"Frm_apcode"_s;
    s.caption = u"บันทึกรหัสผู้จำหน่าย"_s;
    s.pages = {u"รหัสผู้จำหน่าย"_s, u"รายละเอียดผู้จำหน่าย"_s, u"แผนที่"_s};
    s.ownLookup = kit::lookupNames::supplier;
    s.seekButton = u"BtnSeek"_s;
    s.keepAfterAdd = true;
    s.fields = partyContact(u"Ap"_s, u"ผู้จำหน่าย"_s);
    s.fields.append(QList<FieldDef>{
        kind(FieldKind::Date, u"Apbirthday"_s, u"EdApbirthday"_s, u"วันเกิด"_s, 1),
        withButtons(kind(FieldKind::Code, u"Levelcode"_s, u"Edlevelcode"_s, u"รหัสระดับ"_s, 1),
                    {seek(u"BtnSeeklevel"_s)}),
        text(u"Leveldes"_s, u"Edleveldes"_s, u"ระดับ"_s, 1),
        text(u"Apcomments"_s, u"EdApcomments"_s, u"หมายเหตุ"_s, 1),
        kind(FieldKind::Whole, u"Apcreditday"_s, u"EdApcreditday"_s, u"จำนวนวันเครดิต"_s, 1),
        kind(FieldKind::Money, u"Apcreditmoney"_s, u"EdApcreditmoney"_s, u"วงเงินเครดิต (บาท)"_s, 1),
        withButtons(kind(FieldKind::Code, u"Citycode"_s, u"Edcitycode"_s, u"รหัสเมือง"_s, 1),
                    {seek(u"BtnSeekcity"_s)}),
        text(u"Citydes"_s, u"Edcitydes"_s, u"ชื่อเมือง"_s, 1),
        kind(FieldKind::Code, u"Countrycode"_s, u"Edcountrycode"_s, u"รหัสประเทศ"_s, 1),
        text(u"Countrydes"_s, u"Edcountrydes"_s, u"ชื่อประเทศ"_s, 1),
        kind(FieldKind::Code, u"Countcode"_s, u"Edcountcode"_s, u"รหัสทวีป"_s, 1),
        text(u"Countdes"_s, u"Edcountdes"_s, u"ชื่อทวีป"_s, 1),
        picture(u"Apmappath"_s, u"ที่เก็บแฟ้มแผนที่"_s, 2, u"ImageApmap"_s, u"เลือกแฟ้มแผนที่"_s),
    });
    // Leaving the city code fills six fields: the city's code and description, plus the country
    // and count codes and descriptions, all from the city row.
    s.references = {
        reference(u"EdApgroupcode"_s, CodeTable::SupplierGroup,
                  {{u"Apgroupcode"_s, u"EdApgroupcode"_s}, {u"Apgroupdes"_s, u"EdApgroupdes"_s}},
                  u"Frm_seekapgroupcode"_s, u"BtnSeekapgroup"_s),
        reference(u"Edlevelcode"_s, CodeTable::Level,
                  {{u"Levelcode"_s, u"Edlevelcode"_s}, {u"Leveldes"_s, u"Edleveldes"_s}},
                  u"Frm_seeklevelcode"_s, u"BtnSeeklevel"_s),
        reference(u"Edcitycode"_s, CodeTable::City,
                  {{u"citycode"_s, u"Edcitycode"_s},
                   {u"citydes"_s, u"Edcitydes"_s},
                   {u"countrycode"_s, u"Edcountrycode"_s},
                   {u"countrydes"_s, u"Edcountrydes"_s},
                   {u"countcode"_s, u"Edcountcode"_s},
                   {u"countdes"_s, u"Edcountdes"_s}},
                  u"Frm_seekcitycode"_s, u"BtnSeekcity"_s),
    };
    s.lists = {contacts("Apcontact", u"Apcontact"_s)};
    s.copies = {{u"Btncopy"_s, {u"EdApaddr1"_s, u"EdApaddr2"_s}, {u"EdApcntaddr1"_s, u"EdApcntaddr2"_s}}};
    // bindSeekKey already has the PartyHook signature, so it is the whole hook here.
    s.afterBuild = bindSeekKey;
    return s;
}

// A single page, no lists and keepAfterAdd left false. Because of that, F7's grid branch never
// finds a matching list. seekButton is the first button of the Personcode field.
PartyScreenDef staffDef() {
    PartyScreenDef s;
    s.party = Party::Employee;
    s.screen = u"Frm_personcode"_s;
    s.caption = u"บันทึกรหัสพนักงาน"_s;
    s.pages = {u"รหัสพนักงาน"_s};
    s.ownLookup = kit::lookupNames::staff;
    s.seekButton = u"BtnSeekperson"_s;
    s.fields = {
        withButtons(kind(FieldKind::Code, u"Personcode"_s, u"EdPersoncode"_s, u"รหัสพนักงาน"_s, 0),
                    {seek(u"BtnSeekperson"_s), running()}),
        text(u"Persontitle"_s, u"EdPersontitle"_s, u"คำนำหน้าชื่อ"_s, 0),
        text(u"Personname"_s, u"EdPersonname"_s, u"ชื่อ"_s, 0),
        text(u"Personnickname"_s, u"EdPersonnickname"_s, u"ชื่อเล่น"_s, 0),
        withButtons(kind(FieldKind::Code, u"Departcode"_s, u"EdDepartcode"_s, u"รหัสแผนก"_s, 0),
                    {seek(u"BtnSeekdepart"_s)}),
        text(u"Departdes"_s, u"EdDepartdes"_s, u"รายละเอียดแผนก"_s, 0),
        withButtons(kind(FieldKind::Code, u"Positioncode"_s, u"EdPositioncode"_s, u"รหัสตำแหน่ง"_s, 0),
                    {seek(u"BtnSeekposition"_s)}),
        text(u"Positiondes"_s, u"EdPositiondes"_s, u"รายละเอียดตำแหน่ง"_s, 0),
        text(u"Personaddr1"_s, u"EdPersonaddr1"_s, u"ที่อยู่ที่ติดต่อได้"_s, 0),
        text(u"Personaddr2"_s, u"EdPersonaddr2"_s, {}, 0),
        withButtons(text(u"Personlawaddr1"_s, u"EdPersonlawaddr1"_s, u"ที่อยู่ตามบัตรประชาชน"_s, 0),
                    {{u"Btncopy"_s, u"คัดลอก"_s, u"คัดลอก"_s}}),
        text(u"Personlawaddr2"_s, u"EdPersonlawaddr2"_s, {}, 0),
        text(u"Persontel"_s, u"EdPersontel"_s, u"โทรศัพท์"_s, 0),
        text(u"Personfax"_s, u"EdPersonfax"_s, u"แฟกซ์"_s, 0),
        text(u"Personmail"_s, u"EdPersonmail"_s, u"E-Mail"_s, 0),
        text(u"Personsms"_s, u"EdPersonsms"_s, u"SMS"_s, 0),
        picture(u"Personpictpath"_s, u"ที่เก็บแฟ้มรูปภาพ"_s, 0, u"ImagePersonpict"_s, u"เลือกแฟ้มรูปภาพ"_s,
                u"ButtonOpenpicture"_s),
        choice(FieldKind::ChoiceWhole, u"Prguser"_s, u"ComboPrguser"_s, u"สิทธิในการใช้โปรแกรม"_s, 0,
               {u"Y"_s, u"N"_s}, u"Y"_s),
        kind(FieldKind::Password, u"Password"_s, u"EdPassword"_s, u"รหัสผ่าน"_s, 0),
    };
    s.references = {
        reference(u"EdDepartcode"_s, CodeTable::Department,
                  {{u"Departcode"_s, u"EdDepartcode"_s}, {u"Departdes"_s, u"EdDepartdes"_s}},
                  u"Frm_seekdepartcode"_s, u"BtnSeekdepart"_s, false),
        reference(u"EdPositioncode"_s, CodeTable::Position,
                  {{u"Positioncode"_s, u"EdPositioncode"_s}, {u"Positiondes"_s, u"EdPositiondes"_s}},
                  u"Frm_seekpositioncode"_s, u"BtnSeekposition"_s, false),
    };
    // Copies the contact address lines into the ID-card address lines. The button sits beside
    // Personlawaddr1.
    s.copies = {{u"Btncopy"_s,
                 {u"EdPersonaddr1"_s, u"EdPersonaddr2"_s},
                 {u"EdPersonlawaddr1"_s, u"EdPersonlawaddr2"_s}}};
    s.afterBuild = bindSeekKey;
    return s;
}

} // namespace

// The screen names match each definition's screen member, and the lookup names match ownLookup, so
// openLookup and F7 find them. Frm_calyear is registered here because the customer screen opens it
// by name. The staff lookup uses the generic LookupDialog rather than PartyLookup.
void registerPartyScreens() {
    kit::ScreenRegistry::instance().add({
        {u"Frm_arcode"_s, kit::screenFrom<PartyScreen>(customerDef)},
        {u"Frm_apcode"_s, kit::screenFrom<PartyScreen>(supplierDef)},
        {u"Frm_personcode"_s, kit::screenFrom<PartyScreen>(staffDef)},
        {kit::lookupNames::customer, kit::screenFrom<PartyLookup>(customerLookupDef)},
        {kit::lookupNames::supplier, kit::screenFrom<PartyLookup>(supplierLookupDef)},
        {kit::lookupNames::staff, kit::screenFrom<kit::LookupDialog>(staffLookupDef)},
        {u"Frm_calyear"_s, kit::screenOf<CalYearDialog>()},
    });
}

} // namespace mer::parties
