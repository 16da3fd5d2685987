/*
 * Finds, loads, saves and removes report templates. Built-in ones are read from the compiled-in
 * resource folder, and an agency's copy under the data folder's templates folder is preferred when
 * it exists. loadTemplate picks between the two, and falls back to the built-in one when the copy
 * reads a data source the built-in no longer reads. The save and remove calls accept only built-in
 * names, so a copy always shadows an existing template.
 */
#include "printing/templatelibrary.h"

#include "core/outputfile.h"
#include "printing/templatereader.h"
#include "printing/templatewriter.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

using namespace Qt::StringLiterals;

namespace mer::printing {

namespace {

// Each feature's library brings its own templates here (see
// the table meridane_templates in the top CMakeLists.txt).
const QString kResourceFolder = u":/templates"_s;

} // namespace

// No check of `name` is made here; loadTemplate and the save and remove calls check or restrict it
// before it gets here.
QString templateOverridePath(const QString& name, const QString& dataFolder) {
    return QDir(dataFolder).filePath(u"templates/"_s + name);
}

namespace {

// The data sources a template reads: its master band's and its lists'.
QSet<QString> sourcesOf(const ReportTemplate& report) {
    // Names are lower-cased, so sources differing only in case count as the same source.
    QSet<QString> sources;
    if (!report.masterSource.isEmpty())
        sources.insert(report.masterSource.toLower());
    for (const DetailList& d : report.details)
        sources.insert(d.source.toLower());
    return sources;
}

} // namespace

Outcome<ReportTemplate> loadTemplate(const QString& name, const QString& dataFolder) {
    // A name with a separator is refused, so it stays one file directly inside the resource folder
    // or the templates folder.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\'))
        return Outcome<ReportTemplate>::failed(u"\"%1\" is not a template name"_s.arg(name));
    const QString builtIn = kResourceFolder + u'/' + name;
    const bool isBuiltIn = QFileInfo::exists(builtIn);
    if (!dataFolder.isEmpty()) {
        const QString local = templateOverridePath(name, dataFolder);
        if (QFileInfo::exists(local)) {
            // When the copy cannot be read, its failure is returned as it is, with no fallback to
            // the built-in. A copy with no built-in of its name is returned as read.
            auto agencys = readTemplateFile(local);
            if (!agencys || !isBuiltIn)
                return agencys;
            // A copy made for an earlier layout of this print reads data the
            // print no longer gives (the cost sheet's and tour prints' lists
            // once came as one table): the built-in layout prints instead, and
            // the copy stays on disk for the designer to redo.
            auto current = readTemplateFile(builtIn);
            // The subtraction keeps the sources the copy reads that the built-in does not. With a
            // copy reading {tour, costs} and a built-in reading {tour}, {costs} remains, so the
            // built-in prints. If the built-in itself fails to read, the copy is kept.
            if (!current || sourcesOf(*agencys).subtract(sourcesOf(*current)).isEmpty())
                return agencys;
            qWarning("%s was made for an earlier layout of this print; the built-in layout prints instead",
                     qPrintable(local));
            return current;
        }
    }
    // With no copy, or an empty data folder, only the resource folder is consulted.
    if (!isBuiltIn)
        return Outcome<ReportTemplate>::failed(u"There is no report template \"%1\"."_s.arg(name));
    return readTemplateFile(builtIn);
}

QStringList builtInTemplates() {
    // Only files in the resource folder are listed, sorted by name.
    QStringList names = QDir(kResourceFolder).entryList(QDir::Files, QDir::Name);
    return names;
}

bool isBuiltInTemplate(const QString& name) {
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\'))
        return false;
    // isFile rather than exists, so a sub-folder of the resource folder does not count as a
    // template.
    return QFileInfo(kResourceFolder + u'/' + name).isFile();
}

Outcome<ReportTemplate> loadBuiltInTemplate(const QString& name) {
    if (!isBuiltInTemplate(name))
        return Outcome<ReportTemplate>::failed(u"There is no report template \"%1\"."_s.arg(name));
    return readTemplateFile(kResourceFolder + u'/' + name);
}

Status saveTemplateFile(const ReportTemplate& report, const QString& path) {
    // A failed open returns its Status before anything is written.
    OutputFile out(path);
    if (Status opened = out.open(); !opened)
        return opened;
    const QByteArray xml = writeTemplate(report);
    // A short write returns before commit(), so commit is reached only after the whole XML went
    // out.
    if (out.device().write(xml) != xml.size())
        return Status::failure(u"Cannot write \"%1\": %2."_s.arg(path, out.device().errorString()));
    return out.commit();
}

Status saveTemplateOverride(const ReportTemplate& report, const QString& name, const QString& dataFolder) {
    // Only a built-in name can take an override; this also keeps separators out of the path.
    if (!isBuiltInTemplate(name))
        return Status::failure(u"There is no report template \"%1\"."_s.arg(name));
    if (dataFolder.isEmpty())
        return Status::failure(u"No data folder to keep the agency's templates in."_s);
    const QString folder = QDir(dataFolder).filePath(u"templates"_s);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return Status::failure(u"Cannot make the folder \"%1\"."_s.arg(folder));
    return saveTemplateFile(report, templateOverridePath(name, dataFolder));
}

Status removeTemplateOverride(const QString& name, const QString& dataFolder) {
    // An unknown name or an empty data folder has no copy to remove, and counts as success.
    if (!isBuiltInTemplate(name) || dataFolder.isEmpty())
        return {};
    QFile copy(templateOverridePath(name, dataFolder));
    if (copy.exists() && !copy.remove())
        return Status::failure(u"Cannot remove \"%1\": %2."_s.arg(copy.fileName(), copy.errorString()));
    return {};
}

} // namespace mer::printing
