/*
 * Connects the print preview window to the designer through three hooks installed by
 * installPrintDesign(). designFolder() gives the data folder a design is saved to, or nothing when
 * the user may not design. design() opens the designer on a print job's template, offering the
 * job's columns and variables. restore() asks for confirmation, then deletes the saved template
 * override.
 */
#include "designer/printdesign.h"

#include "designer/designerwindow.h"
#include "kit/messages.h"
#include "kit/preview/previewwindow.h"
#include "kit/screen.h"
#include "kit/session.h"
#include "printing/templatelibrary.h"

using namespace Qt::StringLiterals;

namespace mer::designer {

namespace {

QString designFolder(QWidget* parent) {
    // Empty without a parent, without a screen, or when the session denies the design rights
    // screen.
    kit::Screen* screen = parent ? kit::Screen::of(parent) : nullptr;
    if (!screen || screen->session().isDenied(kDesignRightsScreen))
        return {};
    return screen->session().dataDir();
}

void design(QWidget* parent, const printing::PrintJob& job, const QString& dataFolder) {
    DesignContext context;
    // Each source offers its own columns plus any names the binding maps that the source lacks,
    // compared case-insensitively.
    for (const printing::SourceBinding& b : job.sources) {
        DesignContext::Source s{b.alias, {}};
        if (b.source)
            for (int c = 0; c < b.source->columnCount(); ++c)
                s.columns << b.source->columnName(c);
        // Names the template uses in place of the source's own.
        for (auto it = b.columns.cbegin(); it != b.columns.cend(); ++it)
            if (!s.columns.contains(it.key(), Qt::CaseInsensitive))
                s.columns << it.key();
        context.sources.push_back(s);
    }
    context.variables = job.variables.names();
    for (const printing::VariableDeclaration& v : job.report.variables)
        if (!context.variables.contains(v.name, Qt::CaseInsensitive))
            context.variables << v.name;
    // The preview copies the whole job and swaps in the template being edited, keeping the job's
    // sources and variables.
    context.previewJob = [job](const printing::ReportTemplate& t) -> Outcome<printing::PrintJob> {
        printing::PrintJob preview = job;
        preview.report = t;
        return preview;
    };
    context.builtInName = job.report.name;
    context.dataFolder = dataFolder;
    // Edits and saves at the override path for the template's name in the data folder.
    auto* window = new DesignerWindow(job.report, printing::templateOverridePath(job.report.name, dataFolder),
                                      std::move(context), parent);
    window->runModal();
}

void restore(QWidget* parent, const QString& name, const QString& title, const QString& dataFolder) {
    if (!kit::messages::ask(parent, u"ต้องการคืนแบบฟอร์ม \"%1\" เป็นแบบเดิมของโปรแกรมหรือไม่"_s.arg(title)))
        return;
    // Shows the error only when removing the override fails.
    if (Status removed = printing::removeTemplateOverride(name, dataFolder); !removed)
        kit::messages::error(parent, removed.error());
}

} // namespace

void installPrintDesign() {
    kit::PreviewWindow::setDesignHook({designFolder, design, restore});
}

} // namespace mer::designer
