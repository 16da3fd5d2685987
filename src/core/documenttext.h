#pragma once
// The questions and warnings every document command shares, for the screens
// that ask them and the services that refuse with them.

#include <QString>

namespace mer::documentText {

inline const QString askSave = QStringLiteral("ต้องการบันทึกข้อมูลนี้หรือไม่?");
inline const QString askChange = QStringLiteral("ต้องการแก้ไขข้อมูลนี้หรือไม่?");
inline const QString askDelete = QStringLiteral("ต้องการลบข้อมูลนี้หรือไม่?");
inline const QString noNumber = QStringLiteral("ไม่มีการป้อนเลขที่เอกสารโปรดตรวจสอบ ");
inline const QString duplicate = QStringLiteral("ข้อมูลซ้ำโปรดตรวจสอบ");
inline const QString notStoredForChange = QStringLiteral("ไม่มีข้อมูลโปรดตรวจสอบ");
inline const QString notStoredForDelete = QStringLiteral("ไม่พบข้อมูลโปรดตรวจสอบ");
inline const QString notStoredForPrint = QStringLiteral("ไม่พบข้อมูลโปรดตรวจสอบ ");
// A date field left empty on saving; %1 is its label.
inline const QString noDate = QStringLiteral("ไม่มีการป้อน%1โปรดตรวจสอบ");
// The status line after a command; %1 is the document's number.
inline const QString storedAs = QStringLiteral("บันทึกเลขที่ %1 เรียบร้อยแล้ว");
inline const QString changesStored = QStringLiteral("บันทึกการแก้ไขเลขที่ %1 เรียบร้อยแล้ว");
inline const QString removed = QStringLiteral("ลบเลขที่ %1 เรียบร้อยแล้ว");
// Numbering drew another number than the one on screen (taken meanwhile by
// another workstation); %1 the number shown, %2 the number stored.
inline const QString storedUnderNext = QStringLiteral("เลขที่ %1 ถูกใช้ไปแล้ว บันทึกเป็นเลขที่ %2 เรียบร้อยแล้ว");
inline const QString nothingToChoose = QStringLiteral("ไม่พบข้อมูลที่ต้องการเลือก");

} // namespace mer::documentText
