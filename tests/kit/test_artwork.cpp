// The pictures the program shows from its resources are those its drawing
// code makes, and the modules are found by name, beside the program or in a
// folder named first.

#include "kit/artwork.h"
#include "kit/artwork/drawn.h"
#include "kit/modules.h"

#include <algorithm>
#include <cstdlib>

#include <QTest>

using namespace Qt::StringLiterals;
using namespace mer::kit;

namespace {

// The largest difference of one colour channel between two pictures of one
// size (a PNG keeps the colours of half-transparent edges to a unit or so).
int largestDifference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int largest = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row);
            const QRgb q = y.pixel(col, row);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return largest;
}

} // namespace

class ArtworkTest : public QObject {
    Q_OBJECT
private slots:
    void readyPicturesAreTheDrawnOnes_data();
    void readyPicturesAreTheDrawnOnes();
    void modulesAreFoundByName_data();
    void modulesAreFoundByName();
};

void ArtworkTest::readyPicturesAreTheDrawnOnes_data() {
    QTest::addColumn<QImage>("shown");
    QTest::addColumn<QImage>("drawn");
    QTest::newRow("splash") << artwork::splash().toImage() << artwork::drawSplash();
    QTest::newRow("logo") << artwork::logo().toImage() << artwork::drawLogo();
    for (const artwork::Badge& b : artwork::readyBadges())
        QTest::newRow(qPrintable(artwork::badgeFile(b.letters, b.colour)))
            << artwork::badge(b.letters, b.colour).pixmap(48, 48).toImage()
            << artwork::drawBadge(b.letters, b.colour);
}

void ArtworkTest::readyPicturesAreTheDrawnOnes() {
    QFETCH(QImage, shown);
    QFETCH(QImage, drawn);
    QVERIFY(!shown.isNull());
    QCOMPARE(shown.size(), drawn.size());
    QVERIFY(largestDifference(shown, drawn) <= 2);
}

void ArtworkTest::modulesAreFoundByName_data() {
    QTest::addColumn<QString>("module");
    QTest::addColumn<QByteArray>("symbol");
    QTest::addColumn<bool>("found");
    QTest::newRow("charts") << u"meridane_charts"_s << QByteArray("meridaneCharts") << true;
    QTest::newRow("sound") << u"meridane_sound"_s << QByteArray("meridaneSoundLoop") << true;
    QTest::newRow("no such function") << u"meridane_sound"_s << QByteArray("meridaneCharts") << false;
    QTest::newRow("no such module") << u"meridane_nothing"_s << QByteArray("meridaneCharts") << false;
}

void ArtworkTest::modulesAreFoundByName() {
    QFETCH(QString, module);
    QFETCH(QByteArray, symbol);
    QFETCH(bool, found);
    modules::lookFirstIn(QStringLiteral(MERIDANE_MODULE_BUILD_DIR));
    QCOMPARE(modules::resolve(module, symbol.constData()) != nullptr, found);
}

QTEST_MAIN(ArtworkTest)
#include "test_artwork.moc"
