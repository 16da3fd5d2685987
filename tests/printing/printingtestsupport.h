#pragma once
// Small helpers shared by the report engine's tests.

#include "printing/datasource.h"
#include "printing/layout.h"
#include "printing/printjob.h"
#include "printing/templatereader.h"

#include <QFile>
#include <QTest>

#include <memory>

namespace mer::printing::test {

// The print moment of every test job, so that [DATE] prints the same every day.
inline QDateTime fixedPrintTime() {
    return QDateTime(QDate(2024, 3, 5), QTime(9, 30, 0));
}

inline QString testDir() {
    return QStringLiteral(MERIDANE_PRINTING_TEST_DIR);
}

// A template written inline: page and font as most tests want them, bands given.
inline QByteArray
reportXml(const QString& bands,
          const QString& page = QStringLiteral(R"(<page width="100" height="60" margins="5"/>)")) {
    return QStringLiteral(
               R"(<?xml version="1.0" encoding="UTF-8"?><report font="Waree" size="10">%1%2</report>)")
        .arg(page, bands)
        .toUtf8();
}

inline std::shared_ptr<DataTable> table(std::vector<Column> columns, const std::vector<QVariantList>& rows) {
    auto t = std::make_shared<DataTable>(std::move(columns));
    for (const QVariantList& row : rows)
        t->appendRow(row);
    return t;
}

// A job for the given template text with "frxDBDataset" bound to the table.
inline PrintJob jobFor(const QByteArray& xml, std::shared_ptr<const DataSource> data = {},
                       const QString& name = QStringLiteral("test.xml")) {
    auto t = readTemplate(xml, name);
    if (!t)
        qWarning("%s", qPrintable(t.error()));
    PrintJob job(t ? t.value() : ReportTemplate{});
    if (data)
        job.addSource(QStringLiteral("frxDBDataset"), std::move(data));
    job.printedAt = fixedPrintTime();
    return job;
}

// Texts of one page in item order, for assertions that care about content only.
inline QStringList pageTexts(const Document& doc, int page) {
    QStringList out;
    for (const PageItem& item : doc.pages.at(page).items) {
        if (item.kind == PageItem::Kind::Text)
            out << item.text;
    }
    return out;
}

// Compares with a golden file; MERIDANE_UPDATE_GOLDEN=1 rewrites the file instead.
inline bool matchesGolden(const QString& actual, const QString& fileName) {
    const QString path = testDir() + QStringLiteral("/golden/") + fileName;
    if (qEnvironmentVariableIntValue("MERIDANE_UPDATE_GOLDEN") == 1) {
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            qWarning("cannot write %s", qPrintable(path));
            return false;
        }
        out.write(actual.toUtf8());
        return true;
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        qWarning("missing golden file %s; run with MERIDANE_UPDATE_GOLDEN=1 to create it",
                 qPrintable(fileName));
        return false;
    }
    const QString expected = QString::fromUtf8(in.readAll());
    if (expected == actual)
        return true;
    const QStringList a = actual.split(u'\n');
    const QStringList e = expected.split(u'\n');
    for (qsizetype i = 0; i < qMax(a.size(), e.size()); ++i) {
        const QString al = a.value(i);
        const QString el = e.value(i);
        if (al != el) {
            qWarning("%s differs at line %lld:\n  expected: %s\n  actual:   %s", qPrintable(fileName),
                     static_cast<long long>(i + 1), qPrintable(el), qPrintable(al));
            break;
        }
    }
    return false;
}

} // namespace mer::printing::test
