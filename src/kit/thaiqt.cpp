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
        {u"Show Details..."_s, u"แสดงรายละเอียด..."_s},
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
    };
    return texts;
}

// Qt's own contexts whose texts are standard buttons and dialogs.
bool isQtContext(const char* context) {
    static const QByteArrayList contexts{"QPlatformTheme",     "QGnomeTheme",      "QDialogButtonBox",
                                         "QMessageBox",        "QFileDialog",      "QFileSystemModel",
                                         "QWidgetTextControl", "QLineEdit",        "QPrintDialog",
                                         "QPageSetupWidget",   "QPageSetupDialog", "QPrintPropertiesWidget",
                                         "QUnixPrintWidget",   "QPrintWidget"};
    return contexts.contains(QByteArray(context));
}

class ThaiTranslator final : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (!context || !sourceText || !isQtContext(context))
            return {};
        QString source = QString::fromUtf8(sourceText);
        // "&Yes", "N&o to All", "Show &hidden files": the key is the text without
        // its mnemonic and trailing accelerator hint.
        source.remove(u'&');
        if (const qsizetype tab = source.indexOf(u'\t'); tab >= 0)
            source.truncate(tab);
        auto it = thaiTexts().constFind(source);
        if (it == thaiTexts().constEnd()) {
            // Case of the first letter varies between contexts ("Show hidden files").
            source[0] = source[0].toUpper();
            it = thaiTexts().constFind(source);
        }
        return it == thaiTexts().constEnd() ? QString() : it.value();
    }
};

} // namespace

QTranslator* installThaiTexts() {
    static ThaiTranslator* translator = nullptr;
    if (!translator && QCoreApplication::instance()) {
        // Qt's own file dialogs, whose texts this translator knows; a desktop's
        // native dialog would speak whatever language its session has.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        translator = new ThaiTranslator(QCoreApplication::instance());
        QCoreApplication::installTranslator(translator);
    }
    return translator;
}

void useThaiNames(QCalendarWidget* calendar) {
    if (calendar)
        calendar->setLocale(QLocale(QLocale::Thai, QLocale::Thailand));
}

} // namespace mer::kit
