#pragma once
// What a PDF the program wrote must be whatever wrote it: a file qpdf finds
// sound, whose every font is embedded as a subset with a map back to text.

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTest>

namespace mer::test {

// What is wrong with the PDF `file`; "" when nothing is.
inline QString pdfFaults(const QString& file) {
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    const QString pdffonts = QStandardPaths::findExecutable(QStringLiteral("pdffonts"));
    if (qpdf.isEmpty() || pdffonts.isEmpty())
        return QStringLiteral("qpdf and pdffonts (Debian packages qpdf and poppler-utils) are needed");
    QProcess check;
    check.start(qpdf, {QStringLiteral("--check"), file});
    check.waitForFinished();
    if (check.exitStatus() != QProcess::NormalExit || check.exitCode() != 0)
        return QStringLiteral("qpdf --check %1: %2").arg(file, QString::fromUtf8(check.readAll()));
    QProcess fonts;
    fonts.start(pdffonts, {file});
    fonts.waitForFinished();
    // name type encoding emb sub uni object ID; the type may be two words.
    const QStringList lines =
        QString::fromUtf8(fonts.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(u' ', Qt::SkipEmptyParts);
        if (fields.size() < 6)
            return QStringLiteral("pdffonts: unexpected line \"%1\"").arg(lines[i]);
        const QStringList flags = fields.mid(fields.size() - 5, 3); // emb sub uni
        if (flags != QStringList{QStringLiteral("yes"), QStringLiteral("yes"), QStringLiteral("yes")})
            return QStringLiteral("%1: a font is not embedded as a subset with its text: %2")
                .arg(file, lines[i]);
    }
    return {};
}

inline void verifySoundPdf(const QString& file) {
    const QString faults = pdfFaults(file);
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
}

} // namespace mer::test
