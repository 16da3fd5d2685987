/*
 * Finds a named function in a module's shared library by trying folders in order: those given to
 * lookFirstIn, newest first, then the program's folder, then MERIDANE_MODULE_DIR under it. The
 * first folder whose library has the symbol wins.
 */
#include "kit/modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

namespace mer::kit::modules {

namespace {

QStringList& firstFolders() {
    static QStringList folders;
    return folders;
}

} // namespace

void lookFirstIn(const QString& folder) {
    // A folder already listed keeps its place, so repeated calls add nothing.
    if (!firstFolders().contains(folder))
        firstFolders().prepend(folder);
}

QFunctionPointer resolve(const QString& name, const char* symbol) {
    const QDir program(QCoreApplication::applicationDirPath());
    QStringList folders = firstFolders();
    folders << program.path() << program.filePath(QStringLiteral(MERIDANE_MODULE_DIR));
    for (const QString& folder : std::as_const(folders))
        if (QFunctionPointer f = QLibrary::resolve(QDir(folder).filePath(name), symbol))
            return f;
    return nullptr;
}

} // namespace mer::kit::modules
