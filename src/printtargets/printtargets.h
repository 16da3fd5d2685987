#pragma once
// What each screen prints, reachable without the screen: the command line
// (`meridane-cli print <screen> [<key>] [--tab N]`) and the screens' F5 both
// ask here for the job. Feature folders add their targets at start-up.

#include "core/outcome.h"
#include "db/database.h"
#include "printing/printjob.h"

#include <QString>
#include <functional>
#include <map>
#include <optional>

namespace mer::printing {

struct PrintRequest {
    const db::Database& db;
    QString key;         // code or document number, when the screen prints one record
    int tab = 0;         // the tab F5 was pressed on (from 1), for screens that print by tab; 0: the first
    QString companyName; // the [CompanyName] variable
    QString pictureFolder;
    QString dataFolder;     // its templates folder may hold the agency's own templates
    QString secondKey = {}; // the second part of a key of two (a package's supplier)
    // The Thai form of a print that has one beside its usual form (the
    // rooming list's "ภาษาไทย"); targets without one never see it set.
    bool thai = false;
};

// A job, or the screen's own warning when there is nothing to print.
struct PrintOutcome {
    std::optional<PrintJob> job;
    QString nothingToPrint;

    static PrintOutcome of(PrintJob job) { return {std::move(job), {}}; }
    static PrintOutcome nothing(QString warning) { return {std::nullopt, std::move(warning)}; }
};

using PrintTarget = std::function<Outcome<PrintOutcome>(const PrintRequest&)>;

// The print of one stored record: a failed load is the failure, a record
// that is not stored is `missing` (nothing to print), else `print(record)`.
template <typename T, typename Print>
Outcome<PrintOutcome> printStored(const Outcome<std::optional<T>>& loaded, const QString& missing,
                                  Print&& print) {
    if (!loaded)
        return Outcome<PrintOutcome>::failed(loaded.error());
    if (!*loaded)
        return PrintOutcome::nothing(missing);
    return print(**loaded);
}

class PrintTargets {
public:
    static PrintTargets& instance();

    // `screen` is the screen's object name without "Frm_" ("departcode", "tourlist");
    // `tabs` is how many tabs the screen has (a screen without tabs has one page);
    // `keys` how many parts its key has (the command line takes each).
    void add(const QString& screen, PrintTarget target, bool needsKey = false, int tabs = 1, int keys = 1);
    // Says that `screen`'s target also prints a Thai form (PrintRequest::thai).
    void setThaiForm(const QString& screen);
    const PrintTarget* find(const QString& screen) const;
    bool needsKey(const QString& screen) const;
    int tabCount(const QString& screen) const;
    int keyCount(const QString& screen) const;
    bool hasThaiForm(const QString& screen) const;
    QStringList names() const;

private:
    struct Entry {
        PrintTarget target;
        bool needsKey = false;
        int tabs = 1;
        int keys = 1;
        bool thaiForm = false;
    };
    std::map<QString, Entry> m_targets; // lower-case names
};

} // namespace mer::printing
