/*
 * Draws text as a QR code with libqrencode into an 8-bit grayscale image. It also keeps one PNG
 * per distinct text in a private temporary folder for the life of the process. A file name is
 * derived from a hash of the text, so printing the same text again reuses the file. One mutex
 * serialises creating the folder, checking for a file and writing it.
 */
#include "printtargets/qrpicture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>

#include <qrencode.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace mer::printing {

namespace {

constexpr int kQuietZone = 4; // modules of white around the code, as readers expect

// A single lock is shared by every caller of qrPictureFile, whatever thread it runs on.
QMutex& folderLock() {
    static QMutex lock;
    return lock;
}

} // namespace

QImage qrImage(const QString& text, int moduleSize) {
    if (text.isEmpty() || moduleSize < 1)
        return {};
    const QByteArray bytes = text.toUtf8();
    // Version 0 lets libqrencode pick the smallest symbol that holds the bytes. A null result, as
    // for text too long for any version, gives a null image. The unique_ptr frees the code on
    // every return.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeData(static_cast<int>(bytes.size()),
                          reinterpret_cast<const unsigned char*>(bytes.constData()), 0, QR_ECLEVEL_M),
        &QRcode_free);
    if (!code)
        return {};
    const int modules = code->width;
    // A 21-module code with moduleSize 8 is (21 + 2×4) × 8 = 232 pixels on each side.
    const int side = (modules + 2 * kQuietZone) * moduleSize;
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    for (int y = 0; y < modules; ++y)
        for (int x = 0; x < modules; ++x) {
            // Bit 0 of each byte is the module's colour (1: dark).
            if (!(code->data[y * modules + x] & 1))
                continue;
            for (int dy = 0; dy < moduleSize; ++dy) {
                // Grayscale8 stores one byte per pixel, so each of the module's pixel rows gets
                // moduleSize bytes set to 0, which is black.
                uchar* line = image.scanLine((y + kQuietZone) * moduleSize + dy);
                std::fill_n(line + (x + kQuietZone) * moduleSize, moduleSize, uchar(0));
            }
        }
    return image;
}

Outcome<QString> qrPictureFile(const QString& text) {
    if (text.isEmpty())
        return QString();
    // The lock is held through the existence check, the save and the rename, so two threads with
    // the same text never write the same file at once.
    QMutexLocker locker(&folderLock());
    // Made 0700 by QTemporaryDir, removed with everything in it at exit.
    static QTemporaryDir folder(QDir::tempPath() + u"/meridane-qr-XXXXXX"_s);
    if (!folder.isValid())
        return Outcome<QString>::failed(u"ไม่สามารถสร้างโฟลเดอร์ของรูป QR ได้: "_s + folder.errorString());
    // The name is the first 32 hex digits (128 bits) of the SHA-256 of the UTF-8 text, so equal
    // texts map to the same file.
    const QString name = QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
    const QString path = folder.filePath(name + u".png"_s);
    if (QFile::exists(path))
        return path;
    const QImage image = qrImage(text);
    if (image.isNull())
        return Outcome<QString>::failed(u"ข้อความยาวเกินกว่าจะพิมพ์เป็น QR ได้"_s);
    // The image is saved under a ".part" name and then renamed, so a file under the final name is
    // always complete. On failure the partial file is removed.
    const QString work = path + u".part"_s;
    if (!image.save(work, "PNG") || !QFile::rename(work, path)) {
        QFile::remove(work);
        return Outcome<QString>::failed(u"ไม่สามารถบันทึกรูป QR ได้: "_s + path);
    }
    return path;
}

} // namespace mer::printing
