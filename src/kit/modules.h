#pragma once
// The program's modules: parts whose libraries are heavy to load (the about
// box's sound, the analysis charts) live in shared objects of their own,
// loaded when first used, so that they cost nothing at start. A module is
// looked for beside the program, then in the installed library folder.

#include <QLibrary>
#include <QString>

namespace mer::kit::modules {

// The function `symbol` of the module `name` (no suffix: "meridane_sound"),
// loading the module on the first call; nullptr when no module of that name
// is found or it lacks the function. The module stays loaded.
QFunctionPointer resolve(const QString& name, const char* symbol);

// A folder to look in before the others (a build tree whose programs do not
// sit beside the modules, as the tests' do not).
void lookFirstIn(const QString& folder);

} // namespace mer::kit::modules
