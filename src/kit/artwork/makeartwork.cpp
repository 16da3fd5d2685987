// Writes the pictures drawn from fonts into a folder, with artwork.qrc that
// lists them, for the program to show them from its resources:
// makeartwork <folder>.

#include "kit/artwork/drawn.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;
using namespace mer::kit::artwork;

int main(int argc, char** argv) {
    // The application object comes first, since fonts and painting text need a GUI application.
    QGuiApplication app(argc, argv);
    // Exit code 2 for wrong use, 1 for a folder or file that cannot be written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: makeartwork <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // Creates the folder and any missing parents.
    if (!folder.mkpath(u"."_s))
        return 1;
    std::vector<std::pair<QString, QImage>> pictures = {{u"splash.png"_s, drawSplash()},
                                                        {u"logo.png"_s, drawLogo()}};
    for (const Badge& b : readyBadges())
        pictures.emplace_back(badgeFile(b.letters, b.colour), drawBadge(b.letters, b.colour));
    // Entries are relative to the folder under the "/artwork" prefix, the path the program reads
    // ready pictures from.
    QString list = u"<RCC><qresource prefix=\"/artwork\">\n"_s;
    for (const auto& [name, picture] : pictures) {
        // The first failed picture stops the run before artwork.qrc is written; pictures saved
        // before it stay.
        if (!picture.save(folder.filePath(name), "PNG")) {
            std::fprintf(stderr, "makeartwork: cannot write %s\n", qPrintable(folder.filePath(name)));
            return 1;
        }
        list += u"<file>"_s + name + u"</file>\n"_s;
    }
    list += u"</qresource></RCC>\n"_s;
    QFile qrc(folder.filePath(u"artwork.qrc"_s));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Text) || qrc.write(list.toUtf8()) < 0) {
        std::fprintf(stderr, "makeartwork: cannot write %s\n", qPrintable(qrc.fileName()));
        return 1;
    }
    return 0;
}
