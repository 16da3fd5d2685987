#pragma once
// The one way a screen prints and shows a print. A screen names its print
// target as registered for the command line ("saletour", "departcode"), the
// session fills in the database, the company's name and the folders, and the
// finished job goes to the presenter: the preview, or what a test puts in.
// The target's warning ("nothing to print") and error come back as the
// screen's outcome, for kit::report.

#include "core/outcome.h"
#include "printtargets/printtargets.h"

#include <QString>

#include <functional>

class QWidget;

namespace mer::kit {

class Screen;
class Session;

using PrintPresenter = std::function<void(QWidget* parent, const printing::PrintJob& job)>;
// Puts `presenter` in the preview's place; an empty one puts the preview back.
void setPrintPresenter(PrintPresenter presenter);
// Shows a finished job; a preview that cannot open says why.
void present(QWidget* parent, const printing::PrintJob& job);

// A target's answer as the screen's outcome: the job shown (done), the
// target's warning (refused) or its error (failed).
Outcome<> presentOutcome(QWidget* parent, const Outcome<printing::PrintOutcome>& outcome);

// What a screen gives its target beyond what the session knows. Keys are
// trimmed and put in upper case, as every stored code and number is.
struct PrintAsk {
    QString key = {};       // code or document number, when one record prints
    int tab = 0;            // the tab F5 was pressed on (from 1); 0: the first
    QString secondKey = {}; // the second part of a key of two
    bool thai = false;      // the Thai form, for a target that has one
};

// Runs the registered target `target` and presents its outcome.
Outcome<> printThrough(QWidget* parent, Session& session, const QString& target, const PrintAsk& ask = {});
Outcome<> printThrough(Screen& screen, const QString& target, const PrintAsk& ask = {});

} // namespace mer::kit
