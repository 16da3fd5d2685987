#pragma once
// The picture or map beside a party's file field. Only the file's name is
// stored; the picture is read through an image reader that checks the format
// and the size first, and any file that cannot be shown simply hides it.

#include <QLabel>
#include <functional>

namespace mer::parties {

class PictureView : public QLabel {
    Q_OBJECT
public:
    explicit PictureView(QWidget* parent = nullptr);

    // Shows `stored` (a name in `folder`, or a full path); false, and hidden,
    // when it is empty or cannot be read.
    bool showFile(const QString& stored, const QString& folder);
    void clearPicture();
    bool hasPicture() const { return m_shown; }

private:
    bool m_shown = false;
};

// The file a stored picture name stands for: a bare or relative name is looked
// up in the pictures folder.
QString picturePath(const QString& stored, const QString& folder);
// What is stored for a chosen file: its name relative to the pictures folder
// when it lies there, its full path otherwise.
QString storedPictureName(const QString& chosenPath, const QString& folder);

// The file dialog of the picture buttons: "Open Image", JPG, BMP and GIF
// files in either case. Tests replace it; returns "" when cancelled.
using PictureChooser = std::function<QString(QWidget* parent, const QString& folder)>;
QString choosePicture(QWidget* parent, const QString& folder);
void setPictureChooser(PictureChooser chooser);

} // namespace mer::parties
