#include "printing/templatelibrary.h"

#include "printing/templatereader.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

// The resources live in a static library; naming the initialiser here keeps the
// linker from dropping them. Q_INIT_RESOURCE may not be used inside a namespace.
static void initTemplateResources() {
    Q_INIT_RESOURCE(templates);
}

namespace mer::printing {

namespace {

const QString kResourceFolder = u":/templates"_s;

void ensureResources() {
    static const bool done = [] {
        initTemplateResources();
        return true;
    }();
    Q_UNUSED(done);
}

} // namespace

QString templateOverridePath(const QString& name, const QString& dataFolder) {
    return QDir(dataFolder).filePath(u"templates/"_s + name);
}

Result<ReportTemplate> loadTemplate(const QString& name, const QString& dataFolder) {
    ensureResources();
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\'))
        return Result<ReportTemplate>::failure(u"\"%1\" is not a template name"_s.arg(name));
    if (!dataFolder.isEmpty()) {
        const QString local = templateOverridePath(name, dataFolder);
        if (QFileInfo::exists(local))
            return readTemplateFile(local);
    }
    const QString builtIn = kResourceFolder + u'/' + name;
    if (!QFileInfo::exists(builtIn))
        return Result<ReportTemplate>::failure(u"There is no report template \"%1\"."_s.arg(name));
    return readTemplateFile(builtIn);
}

QStringList builtInTemplates() {
    ensureResources();
    QStringList names = QDir(kResourceFolder).entryList(QDir::Files, QDir::Name);
    return names;
}

} // namespace mer::printing
