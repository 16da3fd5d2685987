/*
 * Shows a party's picture or map file in a fixed 200×200 label that hides itself whenever nothing
 * is shown. It also maps between stored picture names and paths in a pictures folder. The picture
 * buttons open a file dialog, which a process-wide chooser can replace. showFile resolves the name
 * with picturePath, then decodes it at the label's size.
 */
#include "parties/pictureview.h"

#include "printing/safefile.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace mer::parties {

namespace {

// A function-local static, empty until setPictureChooser gives it a function.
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
    // Clearing first means a failed read leaves the view hidden instead of showing the previous
    // picture.
    clearPicture();
    if (stored.trimmed().isEmpty())
        return false;
    const QString path = picturePath(stored.trimmed(), folder);
    // Only a regular file is opened (a FIFO would hold the screen), and the
    // photo is decoded at the size shown, whatever the camera made.
    const QImage image = printing::readPicture(path, size());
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
    // With folder "/pics", "/pics/a/b.jpg" gives "a/b.jpg". "/other/c.jpg" gives "../other/c.jpg",
    // which starts with "..", so the full path is kept.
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
