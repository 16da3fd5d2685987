#pragma once
// Frm_tourlist: a tour programme with its head and eight lists, on the
// document frame: the frame gives the window, toolbar, keys, the shape of the
// commands and the lists; this screen declares its fields and grids, reads
// them into a Tour for the services, and loads a tour back.

#include "kit/documentscreen.h"
#include "kit/grid.h"
#include "tours/services/tourprogramme.h"

#include <array>
#include <optional>

class QComboBox;
class QLineEdit;

namespace mer::kit {
class DateEdit;
class NumericEdit;
class SelectorCombo;
class WorkingSet;
} // namespace mer::kit

namespace mer::tours {

class TourListScreen : public kit::DocumentScreen {
    Q_OBJECT
public:
    explicit TourListScreen(kit::ScreenHost& host);

    // Load: the stored tour onto the screen, first tab, focus on the code.
    // False (and nothing changed) when the tour is not stored.
    bool loadDocument(const QString& code) override;

    kit::Grid* grid(TourList list) const { return m_grids[static_cast<size_t>(list)]; }
    kit::WorkingSet* set(TourList list) const;

    // What the screen holds, as the services take it.
    Tour tourOnScreen() const;

protected:
    QString validate(Command command) override;
    mer::Outcome<> storeNew() override;
    mer::Outcome<> storeChanges() override;
    void afterStoreNew() override;
    void clearExtra() override;

private:
    void buildHead(QWidget* page);
    kit::Grid* makeGrid(TourList list, QList<kit::GridColumn> columns, int blankRows, bool numbered,
                        bool renumberButton);
    void computeTotalDays();

    QLineEdit* m_code = nullptr;
    kit::NumericEdit* m_seats = nullptr;
    kit::NumericEdit* m_remaining = nullptr;
    kit::DateEdit* m_begin = nullptr;
    kit::DateEdit* m_end = nullptr;
    kit::NumericEdit* m_days = nullptr;
    QLineEdit* m_commit = nullptr;
    kit::SelectorCombo* m_status = nullptr;
    std::array<kit::Grid*, tourListCount> m_grids{};

    // The tour as loaded (or last stored from this screen): its code and
    // remaining seats, so that a change applies the user's edit of the
    // remaining seats relative to what was loaded.
    QString m_loadedCode;
    double m_loadedRemaining = 0;
};

} // namespace mer::tours
