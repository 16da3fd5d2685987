#include "parties/pictureview.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>

using namespace Qt::StringLiterals;

namespace mer::parties {

namespace {

// A customer's photo or a map scan; anything larger is not a picture we show.
constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;
constexpr int kMaxSide = 12000;

PictureChooser& chooser() {
    static PictureChooser c;
    return c;
}

} // namespace

PictureView::PictureView(QWidget* parent)
    : QLabel(parent) {
    setFixedSize(200, 200);
    setAlignment(Qt::AlignCenter);
    setFrameShape(QFrame::StyledPanel);
    clearPicture();
}

void PictureView::clearPicture() {
    clear();
    m_shown = false;
    setVisible(false);
}

bool PictureView::showFile(const QString& stored, const QString& folder) {
    clearPicture();
    if (stored.trimmed().isEmpty())
        return false;
    const QString path = picturePath(stored.trimmed(), folder);
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaxFileBytes)
        return false;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid() || size.width() > kMaxSide || size.height() > kMaxSide)
        return false;
    reader.setScaledSize(size.scaled(width(), height(), Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    setPixmap(QPixmap::fromImage(image));
    m_shown = true;
    setVisible(true);
    return true;
}

QString picturePath(const QString& stored, const QString& folder) {
    if (stored.isEmpty() || QDir::isAbsolutePath(stored) || folder.isEmpty())
        return stored;
    return QDir(folder).filePath(stored);
}

QString storedPictureName(const QString& chosenPath, const QString& folder) {
    if (chosenPath.isEmpty() || folder.isEmpty())
        return chosenPath;
    const QString relative = QDir(folder).relativeFilePath(chosenPath);
    if (relative.startsWith(u".."_s) || QDir::isAbsolutePath(relative))
        return chosenPath;
    return relative;
}

QString choosePicture(QWidget* parent, const QString& folder) {
    if (chooser())
        return chooser()(parent, folder);
    return QFileDialog::getOpenFileName(parent, u"Open Image"_s, folder,
                                        u"JPG files (*.jpg *.JPG *.jpeg *.JPEG);;BMP files (*.bmp *.BMP);;"
                                        u"GIF files (*.gif *.GIF)"_s);
}

void setPictureChooser(PictureChooser c) {
    chooser() = std::move(c);
}

} // namespace mer::parties
