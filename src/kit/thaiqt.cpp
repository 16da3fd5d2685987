/*
 * Gives Qt's own dialogs and buttons Thai texts without a translation file. A translator answers
 * only for a fixed list of Qt contexts, and for those it looks the source text up in a built-in
 * table after stripping mnemonics and accelerator hints. installThaiTexts creates and installs
 * that translator once, after the application object exists, and switches file dialogs to Qt's own
 * so their texts pass through it. useThaiNames is separate and changes only the locale of one
 * calendar. A text missing from the table gets an empty answer, so Qt shows its own source text.
 */
#include "kit/thaiqt.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QHash>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace mer::kit {

namespace {

// Source text → Thai, for the contexts below. A text is looked up without the
// '&' mnemonic, so "&Yes" and "Yes" share one entry.
const QHash<QString, QString>& thaiTexts() {
    // The table is built on first use and kept for the run. Keys must be written in the form
    // translate() looks up: no '&', nothing after a tab, and an upper-case first letter where a
    // context might write the text in lower case, since the second try raises only the first
    // letter. Several keys may share one Thai value.
    static const QHash<QString, QString> texts{
        {u"OK"_s, u"ตกลง"_s},
        {u"Yes"_s, u"ใช่"_s},
        {u"No"_s, u"ไม่ใช่"_s},
        {u"Yes to All"_s, u"ใช่ทั้งหมด"_s},
        {u"No to All"_s, u"ไม่ใช่ทั้งหมด"_s},
        {u"Cancel"_s, u"ยกเลิก"_s},
        {u"Close"_s, u"ปิด"_s},
        {u"Save"_s, u"บันทึก"_s},
        {u"Save All"_s, u"บันทึกทั้งหมด"_s},
        {u"Open"_s, u"เปิด"_s},
        {u"Choose"_s, u"เลือก"_s},
        {u"Abort"_s, u"ยกเลิก"_s},
        {u"Retry"_s, u"ลองอีกครั้ง"_s},
        {u"Ignore"_s, u"ข้าม"_s},
        {u"Discard"_s, u"ไม่บันทึก"_s},
        {u"Help"_s, u"วิธีใช้"_s},
        {u"Apply"_s, u"ใช้"_s},
        {u"Reset"_s, u"ตั้งค่าใหม่"_s},
        {u"Restore Defaults"_s, u"ค่าเริ่มต้น"_s},
        {u"Close without Saving"_s, u"ปิดโดยไม่บันทึก"_s},
        {u"Show Details..."_s, u"รายละเอียด..."_s},
        {u"Hide Details..."_s, u"ซ่อนรายละเอียด..."_s},
        // File dialogs
        {u"Look in:"_s, u"ค้นหาใน:"_s},
        {u"File name:"_s, u"ชื่อแฟ้ม:"_s},
        {u"Files of type:"_s, u"ชนิดแฟ้ม:"_s},
        {u"Directory:"_s, u"โฟลเดอร์:"_s},
        {u"File"_s, u"แฟ้ม"_s},
        {u"File Folder"_s, u"โฟลเดอร์"_s},
        {u"Folder"_s, u"โฟลเดอร์"_s},
        {u"Back"_s, u"ย้อนกลับ"_s},
        {u"Forward"_s, u"ถัดไป"_s},
        {u"Parent Directory"_s, u"โฟลเดอร์แม่"_s},
        {u"Create New Folder"_s, u"สร้างโฟลเดอร์ใหม่"_s},
        {u"New Folder"_s, u"โฟลเดอร์ใหม่"_s},
        {u"List View"_s, u"แสดงเป็นรายการ"_s},
        {u"Detail View"_s, u"แสดงรายละเอียด"_s},
        {u"Sidebar"_s, u"แถบข้าง"_s},
        {u"Files"_s, u"แฟ้ม"_s},
        {u"Rename"_s, u"เปลี่ยนชื่อ"_s},
        {u"Delete"_s, u"ลบ"_s},
        {u"Show hidden files"_s, u"แสดงแฟ้มที่ซ่อน"_s},
        {u"All Files (*)"_s, u"ทุกแฟ้ม (*)"_s},
        {u"Name"_s, u"ชื่อ"_s},
        {u"Size"_s, u"ขนาด"_s},
        {u"Type"_s, u"ชนิด"_s},
        {u"Kind"_s, u"ชนิด"_s},
        {u"Date Modified"_s, u"วันที่แก้ไข"_s},
        {u"Computer"_s, u"คอมพิวเตอร์"_s},
        {u"My Computer"_s, u"คอมพิวเตอร์"_s},
        {u"Recent Places"_s, u"ที่เพิ่งใช้"_s},
        {u"Save As"_s, u"บันทึกเป็น"_s},
        {u"Find Directory"_s, u"เลือกโฟลเดอร์"_s},
        {u"%1 already exists.\nDo you want to replace it?"_s, u"มีแฟ้ม %1 อยู่แล้ว\nต้องการเขียนทับหรือไม่?"_s},
        {u"%1\nFile not found.\nPlease verify the correct file name was given."_s,
         u"%1\nไม่พบแฟ้มนี้\nโปรดตรวจสอบชื่อแฟ้ม"_s},
        {u"%1\nDirectory not found.\nPlease verify the correct directory name was given."_s,
         u"%1\nไม่พบโฟลเดอร์นี้\nโปรดตรวจสอบชื่อโฟลเดอร์"_s},
        // Edit menus of text fields
        {u"Undo"_s, u"เลิกทำ"_s},
        {u"Redo"_s, u"ทำซ้ำ"_s},
        {u"Cut"_s, u"ตัด"_s},
        {u"Copy"_s, u"คัดลอก"_s},
        {u"Paste"_s, u"วาง"_s},
        {u"Select All"_s, u"เลือกทั้งหมด"_s},
        // Print and page set-up dialogs
        {u"Print"_s, u"พิมพ์"_s},
        {u"Page Setup"_s, u"ตั้งค่าหน้ากระดาษ"_s},
        {u"Printer"_s, u"เครื่องพิมพ์"_s},
        {u"Copies"_s, u"จำนวนชุด"_s},
        {u"Paper"_s, u"กระดาษ"_s},
        {u"Orientation"_s, u"แนวกระดาษ"_s},
        {u"Portrait"_s, u"แนวตั้ง"_s},
        {u"Landscape"_s, u"แนวนอน"_s},
        {u"Margins"_s, u"ระยะขอบ"_s},
        {u"Name:"_s, u"ชื่อ:"_s},
        {u"Properties"_s, u"คุณสมบัติ"_s},
        {u"Printer Properties"_s, u"คุณสมบัติเครื่องพิมพ์"_s},
        {u"Location:"_s, u"ที่ตั้ง:"_s},
        {u"Type:"_s, u"ชนิด:"_s},
        {u"Output file:"_s, u"แฟ้มผลลัพธ์:"_s},
        {u"Preview"_s, u"ตัวอย่าง"_s},
        {u"Options >>"_s, u"ตัวเลือก >>"_s},
        {u"<< Options"_s, u"<< ตัวเลือก"_s},
        {u"Options <<"_s, u"ตัวเลือก <<"_s},
        {u"Options"_s, u"ตัวเลือก"_s},
        {u"Print to File (PDF)"_s, u"พิมพ์ลงแฟ้ม (PDF)"_s},
        {u"Local file"_s, u"แฟ้มในเครื่อง"_s},
        {u"Write PDF file"_s, u"เขียนแฟ้ม PDF"_s},
        {u"Copies:"_s, u"จำนวนชุด:"_s},
        {u"Print range"_s, u"ช่วงที่พิมพ์"_s},
        {u"Print all"_s, u"พิมพ์ทั้งหมด"_s},
        {u"Pages from"_s, u"หน้าที่"_s},
        {u"to"_s, u"ถึง"_s},
        {u"Pages"_s, u"หน้า"_s},
        {u"Current Page"_s, u"หน้าปัจจุบัน"_s},
        {u"Selection"_s, u"ส่วนที่เลือก"_s},
        {u"Page Set:"_s, u"ชุดหน้า:"_s},
        {u"All Pages"_s, u"ทุกหน้า"_s},
        {u"Odd Pages"_s, u"หน้าคี่"_s},
        {u"Even Pages"_s, u"หน้าคู่"_s},
        {u"Output Settings"_s, u"การพิมพ์"_s},
        {u"Collate"_s, u"เรียงชุด"_s},
        {u"Reverse"_s, u"กลับลำดับหน้า"_s},
        {u"Double Sided Printing"_s, u"พิมพ์สองหน้า"_s},
        {u"Off"_s, u"ไม่ใช้"_s},
        {u"Long side binding"_s, u"เย็บด้านยาว"_s},
        {u"Short side binding"_s, u"เย็บด้านสั้น"_s},
        {u"Color Mode"_s, u"สี"_s},
        {u"Color"_s, u"สี"_s},
        {u"Grayscale"_s, u"ขาวดำ"_s},
        {u"Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9."_s,
         u"ระบุหน้าหรือช่วงหน้าคั่นด้วยจุลภาค ช่วงหน้าเขียนด้วยเลขสองตัวคั่นด้วยขีด เช่น 3,5-7,9 พิมพ์หน้า 3, 5, 6, 7 และ 9"_s},
        {u"Page"_s, u"หน้ากระดาษ"_s},
        {u"Advanced"_s, u"ขั้นสูง"_s},
        {u"There are conflicts in some options. Please fix them."_s, u"ตัวเลือกบางข้อขัดกัน โปรดแก้ไข"_s},
        {u"Page size:"_s, u"ขนาดกระดาษ:"_s},
        {u"Width:"_s, u"กว้าง:"_s},
        {u"Height:"_s, u"สูง:"_s},
        {u"Paper source:"_s, u"ถาดกระดาษ:"_s},
        {u"Custom"_s, u"กำหนดเอง"_s},
        {u"Reverse landscape"_s, u"แนวนอนกลับด้าน"_s},
        {u"Reverse portrait"_s, u"แนวตั้งกลับด้าน"_s},
        {u"Page Layout"_s, u"การจัดหน้า"_s},
        {u"Pages per sheet:"_s, u"จำนวนหน้าต่อแผ่น:"_s},
        {u"Page order:"_s, u"ลำดับหน้า:"_s},
        {u"Top margin"_s, u"ขอบบน"_s},
        {u"Bottom margin"_s, u"ขอบล่าง"_s},
        {u"Left margin"_s, u"ขอบซ้าย"_s},
        {u"Right margin"_s, u"ขอบขวา"_s},
        {u"Millimeters (mm)"_s, u"มิลลิเมตร (mm)"_s},
        {u"Inches (in)"_s, u"นิ้ว (in)"_s},
        {u"Points (pt)"_s, u"พอยต์ (pt)"_s},
        {u"Pica (P̸)"_s, u"ไพกา (P̸)"_s},
        {u"Didot (DD)"_s, u"ดิโดต์ (DD)"_s},
        {u"Cicero (CC)"_s, u"ซิเซโร (CC)"_s},
        {u"Left to Right, Top to Bottom"_s, u"ซ้ายไปขวา บนลงล่าง"_s},
        {u"Left to Right, Bottom to Top"_s, u"ซ้ายไปขวา ล่างขึ้นบน"_s},
        {u"Right to Left, Bottom to Top"_s, u"ขวาไปซ้าย ล่างขึ้นบน"_s},
        {u"Right to Left, Top to Bottom"_s, u"ขวาไปซ้าย บนลงล่าง"_s},
        {u"Bottom to Top, Left to Right"_s, u"ล่างขึ้นบน ซ้ายไปขวา"_s},
        {u"Bottom to Top, Right to Left"_s, u"ล่างขึ้นบน ขวาไปซ้าย"_s},
        {u"Top to Bottom, Left to Right"_s, u"บนลงล่าง ซ้ายไปขวา"_s},
        {u"Top to Bottom, Right to Left"_s, u"บนลงล่าง ขวาไปซ้าย"_s},
        {u"Job"_s, u"งานพิมพ์"_s},
        {u"Job Options"_s, u"ตัวเลือกงานพิมพ์"_s},
        {u"Job Control"_s, u"การควบคุมงานพิมพ์"_s},
        {u"Scheduled printing:"_s, u"เวลาพิมพ์:"_s},
        {u"Print Immediately"_s, u"พิมพ์ทันที"_s},
        {u"Hold Indefinitely"_s, u"พักไว้ก่อน"_s},
        {u"Specific Time"_s, u"เวลาที่กำหนด"_s},
        {u"Billing information:"_s, u"ข้อมูลการเรียกเก็บ:"_s},
        {u"Job priority:"_s, u"ลำดับความสำคัญ:"_s},
        {u"Banner Pages"_s, u"หน้าคั่นงาน"_s},
        {u"Start:"_s, u"ต้นงาน:"_s},
        {u"End:"_s, u"ท้ายงาน:"_s},
        {u"None"_s, u"ไม่มี"_s},
        {u"Standard"_s, u"มาตรฐาน"_s},
    };
    // Returns a reference to the static table, so each lookup reuses it instead of building it
    // again.
    return texts;
}

// Qt's own contexts whose texts are standard buttons and dialogs.
bool isQtContext(const char* context) {
    // Only these Qt classes are answered, and the match is exact and case-sensitive. A text the
    // table knows still stays in English when it comes from a context not listed here, and the
    // program's own contexts are never touched.
    static const QByteArrayList contexts{
        "QPlatformTheme",   "QGnomeTheme",      "QDialogButtonBox",     "QMessageBox",
        "QFileDialog",      "QFileSystemModel", "QWidgetTextControl",   "QLineEdit",
        "QPrintDialog",     "QPageSetupWidget", "QPageSetupDialog",     "QPrintPropertiesWidget",
        "QUnixPrintWidget", "QPrintWidget",     "QPrintSettingsOutput", "QPrintPropertiesDialog",
        "QCupsJobWidget"};
    // The context is copied into a QByteArray, up to its terminating null, for the comparison.
    return contexts.contains(QByteArray(context));
}

// This translator has no loaded file: every answer comes from thaiTexts() and isQtContext(), so it
// needs no load() call before installation.
class ThaiTranslator final : public QTranslator {
public:
    using QTranslator::QTranslator;

    // The base class would report itself empty because no file is loaded. This translator always
    // reports that it has texts, since they are built in.
    bool isEmpty() const override { return false; }

    // Returns the Thai text for a known context and source, otherwise an empty string, which lets
    // the next installed translator or the source text stand.
    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        // The same Thai text is returned whatever the plural count or disambiguation.
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        // A null context or a null source is answered with an empty string.
        if (!context || !sourceText || !isQtContext(context))
            return {};
        // Source texts arrive as UTF-8 bytes.
        QString source = QString::fromUtf8(sourceText);
        // "&Yes", "N&o to All", "Show &hidden files": the key is the text without
        // its mnemonic and trailing accelerator hint.
        source.remove(u'&');
        // Everything from the first tab on is dropped. With the '&' already removed, a source
        // written "&Copy" followed by a tab and "Ctrl+C" is looked up as "Copy".
        if (const qsizetype tab = source.indexOf(u'\t'); tab >= 0)
            source.truncate(tab);
        auto it = thaiTexts().constFind(source);
        // For the second try only the first character is raised: "copy" misses, becomes "Copy",
        // and is found. The rest of the text must already match a key exactly.
        if (it == thaiTexts().constEnd()) {
            // Case of the first letter varies between contexts ("Show hidden files").
            source[0] = source[0].toUpper();
            it = thaiTexts().constFind(source);
        }
        // The answer is empty when neither form is in the table.
        return it == thaiTexts().constEnd() ? QString() : it.value();
    }
};

} // namespace

QTranslator* installThaiTexts() {
    // The pointer survives across calls, so the translator is created and installed at most once,
    // and every later call returns that same pointer.
    static ThaiTranslator* translator = nullptr;
    // Before a QCoreApplication exists, nothing is installed and nullptr is returned. The first
    // call made after the application exists does the installation.
    if (!translator && QCoreApplication::instance()) {
        // Qt's own file dialogs, whose texts this translator knows; a desktop's
        // native dialog would speak whatever language its session has.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        // The translator is parented to the application object, so it is deleted with the
        // application.
        translator = new ThaiTranslator(QCoreApplication::instance());
        // Qt asks the most recently installed translator first, so a translator installed after
        // this one takes precedence for the same texts.
        QCoreApplication::installTranslator(translator);
    }
    return translator;
}

void useThaiNames(QCalendarWidget* calendar) {
    // A null calendar is ignored. The Thai locale is set on this widget only, so the application's
    // default locale and other widgets' formatting stay as they were.
    if (calendar)
        calendar->setLocale(QLocale(QLocale::Thai, QLocale::Thailand));
}

} // namespace mer::kit
