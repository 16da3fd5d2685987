// meridane-cli: printing a screen's list or document, a report screen's report
// and the yearly analysis chart, to a file or a print queue.

#include "app/cli.h"
#include "core/outputfile.h"
#include "db/sql.h"
#include "printing/printersetup.h"
#include "printing/render.h"
#include "printtargets/printtargets.h"
#include "reports/analysischart.h"
#include "reports/services/analysisreports.h"
#include "reports/services/reportjob.h"
#include "reports/services/reportscreens.h"
#include "reports/services/sendmail.h"
#include "services/company.h"
#include "tours/repimm/services/immigration.h"

#include <QCommandLineParser>
#include <QPrinter>

using namespace Qt::StringLiterals;

namespace mer::cli {

namespace {

// Exactly one of --pdf, --xlsx and --printer.
bool oneOutput(const QString& pdf, const QString& xlsx) {
    // Counts the outputs asked for. "--pdf a.pdf --printer q" gives 2 and is refused, and no
    // output at all gives 0.
    return int(!pdf.isEmpty()) + int(!xlsx.isEmpty()) + int(!queue().name.isEmpty()) == 1;
}

// Opens the data for a print or a report to `output`; nullopt (and said why)
// when it cannot, or when `output` names the database or the settings, or the
// print queue asked for is not there.
std::optional<Opened> openForOutput(const QString& dataDirOption, const QString& output) {
    // The queue is checked before the data is opened, so a wrong queue name costs no database
    // work.
    if (!queue().name.isEmpty()) {
        if (const mer::Status there = mer::printing::checkQueue(queue().name); !there) {
            err() << there.error() << '\n';
            return std::nullopt;
        }
    }
    auto opened = openData(dataDirOption, Purpose::Print);
    if (!opened)
        return std::nullopt;
    // Before any work: the database or the settings named as the output.
    // A print queue is no file.
    if (const QString refused = queue().name.isEmpty() ? mer::refusedOutput(output) : QString();
        !refused.isEmpty()) {
        // A refused output stops the command before any print job is built.
        err() << refused << '\n';
        return std::nullopt;
    }
    return opened;
}

// The company's name as the window's session reads it.
QString companyName(const mer::db::Database& db) {
    // The name is empty both when the company cannot be loaded and when none is stored.
    auto company = mer::services::loadCompany(db);
    return company && *company ? (*company)->name : QString();
}

// Sends the job to the print queue asked for.
int toQueue(const mer::printing::PrintJob& job) {
    // The queue name and copies from the command line are handed to renderToPrinter.
    QPrinter printer(QPrinter::HighResolution);
    auto printed = mer::printing::renderToPrinter(job, printer, {queue().name, {}, queue().copies});
    if (!printed) {
        err() << printed.error() << '\n';
        return Failure;
    }
    for (const QString& w : printed->warnings)
        err() << w << '\n';
    // The job name is read back from the printer after rendering.
    out() << queue().name << ": " << printed->pages << " page(s), " << queue().copies << " copy(ies), job \""
          << printer.docName() << "\"\n";
    return Written;
}

// Writes the job of `outcome` to the one file asked for, or tells why not:
// the screen's warning when there is nothing to print.
int write(const mer::Outcome<mer::printing::PrintOutcome>& outcome, const QString& pdf, const QString& xlsx) {
    // There are three endings. An error gives Failure. No job gives NothingToPrint with the
    // screen's own text. Otherwise the job goes to the queue when one was named, and to the one
    // file otherwise.
    if (!outcome) {
        err() << outcome.error() << '\n';
        return Failure;
    }
    if (!outcome->job) {
        err() << outcome->nothingToPrint << '\n';
        return NothingToPrint;
    }
    if (!queue().name.isEmpty())
        return toQueue(*outcome->job);
    // oneOutput already made sure exactly one of pdf and xlsx is set here, so an empty pdf means
    // xlsx.
    auto written = pdf.isEmpty() ? mer::printing::renderToXlsx(*outcome->job, xlsx)
                                 : mer::printing::renderToPdf(*outcome->job, pdf);
    if (!written) {
        err() << written.error() << '\n';
        return Failure;
    }
    for (const QString& w : written->warnings)
        err() << w << '\n';
    out() << (pdf.isEmpty() ? xlsx : pdf) << ": " << written->pages << " page(s)\n";
    return Written;
}

// Immigration cards: the customers whose names contain --name, or whose
// codes lie from --codebegin to --codeend, one card each from --template.
int printCards(const QCommandLineParser& parser, const QString& dataDirOption, const QString& pdf,
               const QString& xlsx) {
    namespace im = mer::tours::immigration;
    // The template is checked first, before the search options.
    const QString templateFile = parser.value(u"template"_s);
    if (templateFile.isEmpty())
        return usage(u"print repimm: which card template? --template FILE"_s);
    const bool byName = parser.isSet(u"name"_s);
    const bool byCode = parser.isSet(u"codebegin"_s) || parser.isSet(u"codeend"_s);
    // Exactly one way of choosing is allowed. Both ways together, or neither, is refused. Either
    // --codebegin or --codeend alone already counts as the code range.
    if (byName == byCode)
        return usage(u"print repimm: give either --name TEXT or --codebegin C --codeend C"_s);
    im::Search search;
    search.mode = byName ? im::SearchMode::Contains : im::SearchMode::CodeRange;
    search.text = parser.value(u"name"_s);
    search.codeBegin = parser.value(u"codebegin"_s);
    search.codeEnd = parser.value(u"codeend"_s);
    // Only the output file is checked against the protected files.
    auto opened = openForOutput(dataDirOption, pdf.isEmpty() ? xlsx : pdf);
    if (!opened)
        return Failure;
    auto customers = im::searchCustomers(opened->db, search);
    if (!customers) {
        err() << customers.error() << '\n';
        return Failure;
    }
    // Each card is printed from the template, with the data folder's picture folder.
    return write(im::printCards(**customers, templateFile, opened->settings.pictureFolder, opened->dataDir),
                 pdf, xlsx);
}

// The screen names of the report screens, used in usage messages only.
QStringList reportScreenNames() {
    QStringList names;
    for (const mer::reports::ReportScreenDef* def : mer::reports::reportScreens())
        names << def->screen;
    return names;
}

// The envelope labels of every customer of a type and level; with
// --with-address-only, of those with an address.
int sendmail(const QCommandLineParser& parser, const QStringList& args, const QString& dataDirOption) {
    // The criteria come only from options; a third positional word is refused.
    if (args.size() > 2)
        return usage(u"report sendmail: criteria are options, not '%1'"_s.arg(args.at(2)));
    // Help is answered before the output check, so "report sendmail --help" needs no --pdf.
    if (parser.isSet(u"help"_s)) {
        out() << "Frm_sendmail \"พิมพ์จ่าหน้าซองจดหมาย\": envelope labels, two across\n\n"
                 "  --artype T            customer type: 0 all (default), 1 to 5\n"
                 "  --levelcode L         customer level, exactly this code (default: every level)\n"
                 "  --with-address-only   leave out customers without an address\n";
        return Written;
    }
    const QString pdf = parser.value(u"pdf"_s);
    const QString xlsx = parser.value(u"xlsx"_s);
    if (!oneOutput(pdf, xlsx))
        return usage(u"report: give exactly one of --pdf FILE, --xlsx FILE or --printer QUEUE"_s);
    // Type "0" means all. A given type matches an item when the item equals it after trimming, or
    // when the item's first character equals it. The last match found is kept, so "3" picks the
    // item that starts with 3.
    QString type = u"0"_s;
    if (parser.isSet(u"artype"_s)) {
        const QString given = parser.value(u"artype"_s).trimmed();
        type.clear();
        for (const QString& item : mer::reports::customerTypeItems())
            if (item.trimmed() == given || item.left(1) == given)
                type = item.left(1);
        if (type.isEmpty())
            return usage(
                u"report sendmail: --artype is a customer type from 0 (all) to 5, not '%1'"_s.arg(given));
    }
    auto opened = openForOutput(dataDirOption, pdf.isEmpty() ? xlsx : pdf);
    if (!opened)
        return Failure;
    // An empty --levelcode is passed as empty; the help text calls that every level.
    auto found = mer::reports::searchCustomers(opened->db, type, parser.value(u"levelcode"_s));
    if (!found) {
        err() << found.error() << '\n';
        return Failure;
    }
    mer::reports::ChosenCustomers chosen;
    // Every found customer is taken; --with-address-only then drops those without an address.
    chosen.replace(*found);
    if (parser.isSet(u"with-address-only"_s))
        chosen.keepWithAddress();
    return write(mer::reports::labelJob(chosen.customers(), companyName(opened->db), opened->dataDir), pdf,
                 xlsx);
}

} // namespace

// The arguments are checked in order: screen, output, card path, target, key(s), tab and Thai
// form. All of this happens before the data is opened.
int print(const QCommandLineParser& parser, const QStringList& args, const QString& dataDirOption) {
    if (args.size() < 2)
        return usage(u"print: which screen?"_s);
    // A leading "Frm_" in any case is dropped, so "FRM_repimm" and "repimm" name the same screen.
    const QString screen =
        args.at(1).startsWith(u"Frm_"_s, Qt::CaseInsensitive) ? args.at(1).mid(4) : args.at(1);
    const QString pdf = parser.value(u"pdf"_s);
    const QString xlsx = parser.value(u"xlsx"_s);
    if (!oneOutput(pdf, xlsx))
        return usage(u"print: give exactly one of --pdf FILE, --xlsx FILE or --printer QUEUE"_s);
    if (screen.compare(u"repimm"_s, Qt::CaseInsensitive) == 0) {
        // The cards take no key; the customers are chosen by options.
        if (args.size() > 2)
            return usage(u"print repimm: the customers are options (--name, --codebegin, --codeend)"_s);
        return printCards(parser, dataDirOption, pdf, xlsx);
    }
    auto& targets = mer::printing::PrintTargets::instance();
    const mer::printing::PrintTarget* target = targets.find(screen);
    if (!target)
        return usage(
            u"print: no printed list for '%1'; known: %2"_s.arg(screen, targets.names().join(u", "_s)));
    // The key is checked only for targets that need one; for the others a given key is passed on
    // unchecked.
    const QString key = args.size() > 2 ? args.at(2) : QString();
    if (targets.needsKey(screen) && key.isEmpty())
        return usage(u"print %1: which code or document number?"_s.arg(screen));
    const QString secondKey = args.size() > 3 ? args.at(3) : QString();
    if (targets.needsKey(screen) && targets.keyCount(screen) > 1 && secondKey.isEmpty())
        return usage(u"print %1: the key has two parts; give both"_s.arg(screen));
    bool tabOk = true;
    // Without --tab the tab is 0, and it is checked only when given. For a screen with 3 tabs,
    // "--tab 4" gets "its tabs are 1 to 3".
    const int tab = parser.isSet(u"tab"_s) ? parser.value(u"tab"_s).toInt(&tabOk) : 0;
    if (!tabOk)
        return usage(u"print: --tab takes a number"_s);
    const int tabs = targets.tabCount(screen);
    if (parser.isSet(u"tab"_s) && (tab < 1 || tab > tabs))
        return usage(
            tabs == 1
                ? u"print %1: the screen has no tab %2 (it has one page)"_s.arg(screen).arg(tab)
                : u"print %1: the screen has no tab %2 (its tabs are 1 to %3)"_s.arg(screen).arg(tab).arg(
                      tabs));
    const bool thai = parser.isSet(u"thai"_s);
    if (thai && !targets.hasThaiForm(screen))
        return usage(u"print %1: the screen has no separate Thai form (--thai)"_s.arg(screen));

    auto opened = openForOutput(dataDirOption, pdf.isEmpty() ? xlsx : pdf);
    if (!opened)
        return Failure;
    // The fields follow PrintRequest's order: db, key, tab, company name, picture folder, data
    // folder, second key, Thai form.
    const mer::printing::PrintRequest request{
        opened->db,      key,       tab, companyName(opened->db), opened->settings.pictureFolder,
        opened->dataDir, secondKey, thai};
    return write((*target)(request), pdf, xlsx);
}

// Every criterion of every report screen is an option of the command line.
QStringList criterionOptions() {
    // Each name appears once, in the order the screens and their criteria first give it.
    QStringList names;
    for (const mer::reports::ReportScreenDef* def : mer::reports::reportScreens())
        for (const mer::reports::Criterion& c : def->criteria)
            if (!names.contains(c.name))
                names << c.name;
    return names;
}

// The chart of a yearly analysis as a picture or a one-page PDF.
int chart(const QCommandLineParser& parser, const QStringList& args, const QString& dataDirOption) {
    // Only repanalysis has a chart, with or without "Frm_", in any case.
    if (args.size() != 2 || (args.at(1).compare(u"repanalysis"_s, Qt::CaseInsensitive) != 0 &&
                             args.at(1).compare(u"Frm_repanalysis"_s, Qt::CaseInsensitive) != 0))
        return usage(u"chart: the charts are those of repanalysis"_s);
    const QString png = parser.value(u"png"_s);
    const QString pdf = parser.value(u"pdf"_s);
    if (png.isEmpty() == pdf.isEmpty())
        return usage(u"chart: give exactly one of --png FILE or --pdf FILE"_s);
    const mer::reports::ReportScreenDef& def = mer::reports::analysisReports();
    bool choiceOk = false;
    const int choice = parser.value(u"choice"_s).toInt(&choiceOk);
    // --choice counts from 1, as in the help text, and is passed on as an index from 0.
    if (!choiceOk || choice < 1 || choice > def.choices.size())
        return usage(u"chart repanalysis: --choice is a number from 1 to %1"_s.arg(def.choices.size()));
    // Only --year is passed as a criterion; other criterion options on the line are not.
    QList<QPair<QString, QString>> given;
    if (parser.isSet(u"year"_s))
        given.append({u"year"_s, parser.value(u"year"_s)});
    // Today's date is handed in with the given options.
    auto criteria = mer::reports::criteriaFromOptions(def, choice - 1, given, QDate::currentDate());
    if (!criteria)
        return usage(u"chart repanalysis: %1"_s.arg(criteria.error()));
    auto opened = openForOutput(dataDirOption, png.isEmpty() ? pdf : png);
    if (!opened)
        return Failure;
    auto outcome = mer::reports::analysisChartOf(opened->db, choice - 1, *criteria);
    if (!outcome) {
        err() << outcome.error() << '\n';
        return Failure;
    }
    // A warning means there is nothing to draw, and no file is written.
    if (!outcome->warning.isEmpty()) {
        err() << outcome->warning << '\n';
        return NothingToPrint;
    }
    // A bar chart unless --line is given.
    const bool bars = !parser.isSet(u"line"_s);
    const mer::Status written = png.isEmpty() ? mer::reports::saveChartPdf(*outcome->chart, bars, pdf)
                                              : mer::reports::saveChartPng(*outcome->chart, bars, png);
    if (!written) {
        err() << written.error() << '\n';
        return Failure;
    }
    // The count reported is the chart's points, not pages.
    out() << (png.isEmpty() ? pdf : png) << ": " << outcome->chart->points.size() << " point(s)\n";
    return Written;
}

int report(const QCommandLineParser& parser, const QStringList& args, const QString& dataDirOption) {
    // sendmail is handled by its own function before the report screens are searched.
    if (args.size() >= 2 && (args.at(1).compare(u"sendmail"_s, Qt::CaseInsensitive) == 0 ||
                             args.at(1).compare(u"Frm_sendmail"_s, Qt::CaseInsensitive) == 0))
        return sendmail(parser, args, dataDirOption);
    if (args.size() < 2)
        return usage(u"report: which screen? known: %1"_s.arg(reportScreenNames().join(u", "_s)));
    const mer::reports::ReportScreenDef* def = mer::reports::findReportScreen(args.at(1));
    if (!def)
        return usage(
            u"report: no report screen '%1'; known: %2"_s.arg(args.at(1), reportScreenNames().join(u", "_s)));
    if (args.size() > 2)
        return usage(
            u"report: criteria are options (see report %1 --help), not '%2'"_s.arg(def->screen, args.at(2)));
    // Help comes after the screen is known and before the output check, so "report X --help" needs
    // no output option.
    if (parser.isSet(u"help"_s)) {
        out() << mer::reports::reportHelp(*def);
        return Written;
    }
    const QString pdf = parser.value(u"pdf"_s);
    const QString xlsx = parser.value(u"xlsx"_s);
    if (!oneOutput(pdf, xlsx))
        return usage(u"report: give exactly one of --pdf FILE, --xlsx FILE or --printer QUEUE"_s);
    if (!parser.isSet(u"choice"_s))
        return usage(
            u"report %1: which report? --choice N, from 1 to %2"_s.arg(def->screen).arg(def->choices.size()));
    bool choiceOk = false;
    const int choice = parser.value(u"choice"_s).toInt(&choiceOk);
    if (!choiceOk || choice < 1 || choice > def->choices.size())
        return usage(
            u"report %1: --choice is a number from 1 to %2"_s.arg(def->screen).arg(def->choices.size()));
    // Every criterion option set on the line is passed on, even one this screen does not have;
    // criteriaFromOptions takes it from there.
    QList<QPair<QString, QString>> given;
    for (const QString& name : criterionOptions())
        if (parser.isSet(name))
            given.append({name, parser.value(name)});
    // A rejected criterion is a usage error, reported with the screen's name.
    auto criteria = mer::reports::criteriaFromOptions(*def, choice - 1, given, QDate::currentDate());
    if (!criteria)
        return usage(u"report %1: %2"_s.arg(def->screen, criteria.error()));

    auto opened = openForOutput(dataDirOption, pdf.isEmpty() ? xlsx : pdf);
    if (!opened)
        return Failure;
    // Goes through write, so the result is the same as with print: a file, the queue, or
    // NothingToPrint.
    return write(mer::reports::reportJob(*def, choice - 1, *criteria,
                                         {opened->db, companyName(opened->db), opened->dataDir}),
                 pdf, xlsx);
}

namespace {

// One line of comma-separated values, each quoted where it must be.
QByteArray csvLine(const QStringList& values) {
    // A value with a comma, a quote or a newline is quoted, and its quotes are doubled: a,"b
    // becomes "a,""b". Every line ends with CRLF.
    QStringList quoted;
    for (const QString& v : values)
        quoted << (v.contains(u',') || v.contains(u'"') || v.contains(u'\n')
                       ? u'"' + QString(v).replace(u"\""_s, u"\"\""_s) + u'"'
                       : v);
    return (quoted.join(u',') + u"\r\n"_s).toUtf8();
}

int writeCsv(const mer::printing::DataTable& rows, const QString& file) {
    // Errors from both open and commit are printed with exit code Failure. The row count is
    // printed only after the commit succeeds.
    mer::OutputFile output(file);
    if (mer::Status s = output.open(); !s) {
        err() << s.error() << '\n';
        return Failure;
    }
    QStringList header;
    for (int c = 0; c < rows.columnCount(); ++c)
        header << rows.columnName(c);
    output.device().write("\xEF\xBB\xBF"); // spreadsheets then read the Thai as UTF-8
    output.device().write(csvLine(header));
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList values;
        for (int c = 0; c < rows.columnCount(); ++c)
            values << mer::db::text(rows.value(r, c));
        output.device().write(csvLine(values));
    }
    if (mer::Status s = output.commit(); !s) {
        err() << s.error() << '\n';
        return Failure;
    }
    out() << file << ": " << rows.rowCount() << " row(s)\n";
    return Written;
}

} // namespace

// History has a single report (choice 0) with only option criteria, and it can also write CSV.
int history(const QCommandLineParser& parser, const QStringList& args, const QString& dataDirOption) {
    if (args.size() > 1)
        return usage(u"history: criteria are options, not '%1'"_s.arg(args.at(1)));
    const QString pdf = parser.value(u"pdf"_s);
    const QString xlsx = parser.value(u"xlsx"_s);
    const QString csv = parser.value(u"csv"_s);
    // A print queue is refused here even though --printer was accepted by main.
    if (int(!pdf.isEmpty()) + int(!xlsx.isEmpty()) + int(!csv.isEmpty()) != 1 || !queue().name.isEmpty())
        return usage(u"history: give exactly one of --pdf FILE, --xlsx FILE or --csv FILE"_s);
    // A day range must name both ends or neither.
    if (parser.isSet(u"daybegin"_s) != parser.isSet(u"dayend"_s))
        return usage(u"history: --daybegin and --dayend go together"_s);
    const mer::reports::ReportScreenDef& def = mer::reports::changeHistoryReports();
    QList<QPair<QString, QString>> given;
    // The option names are mapped to the report's criterion names: --user becomes histuser and
    // --key becomes histkey.
    for (const auto& [option, criterion] :
         {std::pair{u"daybegin"_s, u"daybegin"_s}, std::pair{u"dayend"_s, u"dayend"_s},
          std::pair{u"user"_s, u"histuser"_s}, std::pair{u"key"_s, u"histkey"_s}})
        if (parser.isSet(option))
            given.append({criterion, parser.value(option)});
    if (parser.isSet(u"table"_s)) {
        // The table is looked up first, and the name stored in its definition is what is passed
        // on.
        const mer::db::TableDef* table = mer::db::findTable(parser.value(u"table"_s).trimmed());
        if (!table)
            return usage(u"history: no table '%1'"_s.arg(parser.value(u"table"_s)));
        given.append({u"histtable"_s, QString::fromLatin1(table->name)});
    }
    auto criteria = mer::reports::criteriaFromOptions(def, 0, given, QDate::currentDate());
    if (!criteria)
        return usage(u"history: %1"_s.arg(criteria.error()));
    const QString output = !pdf.isEmpty() ? pdf : !xlsx.isEmpty() ? xlsx : csv;
    auto opened = openForOutput(dataDirOption, output);
    if (!opened)
        return Failure;
    // Without days the start is the date in the first ten characters of the earliest Histlocal.
    // With no history, or a value that does not read as an ISO date, it falls back to today.
    if (!parser.isSet(u"daybegin"_s)) {
        // Without days: the whole history, from its first day.
        auto first = mer::db::scalar(opened->db, u"SELECT MIN(Histlocal) FROM Historyhead"_s);
        const QDate day = first ? QDate::fromString(mer::db::text(*first).left(10), Qt::ISODate) : QDate();
        criteria->set(u"daybegin"_s, day.isValid() ? day : QDate::currentDate());
    }
    // CSV gets the report's rows, not a print job.
    if (!csv.isEmpty()) {
        auto rows = mer::reports::reportRows(def, 0, *criteria, opened->db);
        if (!rows) {
            err() << rows.error() << '\n';
            return Failure;
        }
        // An empty result gives NothingToPrint, and no CSV file is made.
        if ((*rows)->rowCount() == 0) {
            err() << mer::reports::reportText::nothingToReport << '\n';
            return NothingToPrint;
        }
        return writeCsv(**rows, csv);
    }
    // PDF and spreadsheet output go through the same write path as the reports.
    return write(
        mer::reports::reportJob(def, 0, *criteria, {opened->db, companyName(opened->db), opened->dataDir}),
        pdf, xlsx);
}

} // namespace mer::cli
