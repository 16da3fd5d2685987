#include "printing/printersetup.h"

#include "db/settings.h"

#include <QDir>
#include <QPrintEngine>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSettings>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace mer::printing {

namespace {

// One group per print in the settings file; a template's name may hold a slash
// (reports/daily.xml), which QSettings would take for a group.
QString settingsGroup(const QString& templateName) {
    return u"printers/"_s + QString::fromLatin1(QUrl::toPercentEncoding(templateName));
}

// The settings file of the data folder; "" when the folder is not there.
QString settingsFile() {
    const QString dataDir = db::resolveDataDir({});
    if (dataDir.isEmpty() || !QDir(dataDir).exists())
        return {};
    return db::Settings::fileName(dataDir);
}

// The options of a CUPS job as name, value pairs: the key of Qt's CUPS print
// engine, which its print dialog fills too.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);
const QString kOrientationRequested = u"orientation-requested"_s;
const QString kLandscape = u"4"_s;

} // namespace

QPageLayout printerLayout(const PageSetup& page) {
    QPageLayout layout = page.toPageLayout();
    // The page model places everything from the sheet's corner, so the printer must
    // not move the origin to its margins; the margins still show in the dialogs.
    layout.setMode(QPageLayout::FullPageMode);
    layout.setMargins(page.marginsMm);
    return layout;
}

QString documentCaption(const Document& doc) {
    return QStringList{doc.title, doc.documentNumber}.join(u' ').simplified();
}

QString jobName(const Document& doc) {
    const QString caption = documentCaption(doc);
    return caption.isEmpty() ? doc.name : caption;
}

PaperFit fitToPaper(const PageSetup& page, const QPageLayout& paper) {
    const QRectF from = page.printableMm();
    const QRectF to =
        paper.fullRect(QPageLayout::Millimeter).marginsRemoved(paper.margins(QPageLayout::Millimeter));
    if (from.isEmpty() || to.isEmpty())
        return {};
    double scale = qMin(to.width() / from.width(), to.height() / from.height());
    // The same paper measured through another unit is the same paper.
    if (qAbs(scale - 1) < 1e-6)
        scale = 1;
    const QPointF origin(to.left() + (to.width() - from.width() * scale) / 2 - from.left() * scale,
                         to.top() - from.top() * scale);
    return {QPointF(qAbs(origin.x()) < 1e-6 ? 0 : origin.x(), qAbs(origin.y()) < 1e-6 ? 0 : origin.y()),
            scale};
}

PrinterChoice recallPrinter(const QString& templateName) {
    PrinterChoice choice;
    const QString file = settingsFile();
    if (file.isEmpty())
        return choice;
    QSettings ini(file, QSettings::IniFormat);
    ini.beginGroup(settingsGroup(templateName));
    const QString queue = ini.value(u"queue"_s).toString();
    if (!queue.isEmpty() && !QPrinterInfo::printerInfo(queue).isNull())
        choice.queue = queue;
    const QSizeF size(ini.value(u"width"_s).toDouble(), ini.value(u"height"_s).toDouble());
    if (size.width() > 0 && size.height() > 0) {
        const auto orientation = ini.value(u"orientation"_s).toString() == u"landscape"
                                     ? QPageLayout::Landscape
                                     : QPageLayout::Portrait;
        choice.layout = QPageLayout(QPageSize(size, QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
                                    orientation, QMarginsF(), QPageLayout::Millimeter);
    }
    return choice;
}

void rememberPrinter(const QString& templateName, const PrinterChoice& choice) {
    const QString file = settingsFile();
    if (file.isEmpty())
        return;
    {
        QSettings ini(file, QSettings::IniFormat);
        ini.beginGroup(settingsGroup(templateName));
        ini.setValue(u"queue"_s, choice.queue);
        if (choice.layout) {
            const QSizeF size = choice.layout->pageSize().size(QPageSize::Millimeter);
            ini.setValue(u"width"_s, size.width());
            ini.setValue(u"height"_s, size.height());
            ini.setValue(u"orientation"_s, choice.layout->orientation() == QPageLayout::Landscape
                                               ? u"landscape"_s
                                               : u"portrait"_s);
        } else {
            for (const QString& key : {u"width"_s, u"height"_s, u"orientation"_s})
                ini.remove(key);
        }
    }
    db::restrictToOwner(file);
}

PrinterChoice choiceOf(const QPrinter& printer) {
    PrinterChoice choice;
    if (printer.outputFormat() == QPrinter::NativeFormat)
        choice.queue = printer.printerName();
    choice.layout = printer.pageLayout();
    choice.copies = printer.copyCount();
    return choice;
}

void requestOrientation(QPrinter& printer) {
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return;
    QPrintEngine* engine = printer.printEngine();
    QStringList options = engine->property(kCupsOptions).toStringList();
    for (qsizetype i = 0; i + 1 < options.size();) {
        if (options.at(i) == kOrientationRequested)
            options.remove(i, 2);
        else
            i += 2;
    }
    if (printer.pageLayout().orientation() == QPageLayout::Landscape)
        options << kOrientationRequested << kLandscape;
    engine->setProperty(kCupsOptions, options);
}

Status checkQueue(const QString& queue) {
    if (!QPrinterInfo::printerInfo(queue).isNull())
        return {};
    const QStringList known = QPrinterInfo::availablePrinterNames();
    if (known.isEmpty())
        return Status::failure(u"There is no print queue \"%1\"; no printer is set up."_s.arg(queue));
    return Status::failure(
        u"There is no print queue \"%1\"; the queues are: %2."_s.arg(queue, known.join(u", "_s)));
}

Status setUpPrinter(QPrinter& printer, const Document& doc, const PrinterChoice& choice) {
    // Where no queue is set up at all a new printer writes PDF; a queue asked for
    // is still checked, and named in the message.
    if (!choice.queue.isEmpty()) {
        if (Status there = checkQueue(choice.queue); !there)
            return there;
        printer.setPrinterName(choice.queue);
    }
    QPageLayout layout = printerLayout(doc.page);
    if (choice.layout) {
        layout.setOrientation(choice.layout->orientation());
        layout.setPageSize(choice.layout->pageSize());
    }
    // A queue that takes no paper of this size prints on its own paper, turned and
    // with the margins asked for; the sheet is fitted to it.
    if (!printer.setPageLayout(layout)) {
        printer.setFullPage(true);
        printer.setPageOrientation(layout.orientation());
        printer.setPageMargins(layout.margins(), layout.units());
    }
    printer.setFullPage(true);
    printer.setDocName(jobName(doc));
    printer.setCopyCount(qMax(1, choice.copies));
    printer.setPrintRange(QPrinter::AllPages);
    printer.setFromTo(0, 0);
    return {};
}

} // namespace mer::printing
