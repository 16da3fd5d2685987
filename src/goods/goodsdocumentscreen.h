#pragma once
// What the goods sale and the two souvenir screens share on the document
// frame: one list of lines whose amounts follow their unit prices and
// quantity, totals recomputed from the lines that will be stored, and the
// commands handed to the goods services as rows (the head as it stands, the
// lines as the grid holds them). Each screen lays out its own head and grid.

#include "goods/services/goodsdocuments.h"
#include "kit/documentscreen.h"

class QLineEdit;

namespace mer::kit {
class Grid;
class WorkingSet;
} // namespace mer::kit

namespace mer::goods {

class GoodsDocumentScreen : public kit::DocumentScreen {
    Q_OBJECT
public:
    GoodsDocumentScreen(kit::ScreenHost& host, DocumentKind kind, const QString& objectName,
                        const QString& caption);

    const DocumentDef& def() const { return m_def; }
    kit::Grid* lines() const { return m_lines; }
    // The head and the lines as the services take them.
    Document documentOnScreen() const;
    // The head's totals from the lines that will be stored.
    void recomputeTotals();

protected:
    // How a line's amounts follow it: each amount is its unit × the quantity.
    struct LineRules {
        QString quantity;
        QList<QPair<QString, QString>> amounts; // amount column ← unit column
    };

    // The number field with the document lookup's button and "R", placed by `at`.
    QLineEdit* placeNumber(kit::FormPlacer& at, const QString& documentLookup);
    // The staff member's code and name (EdPersoncode, EdPersonname).
    void staffField(QLineEdit* field);
    // The screen's list: `blankRows` after Clear, its code cell, and its
    // amounts. A typed code sets the quantity to 0; a code from the lookup
    // keeps it; either way the amounts and the totals follow.
    void addLines(kit::Grid* grid, int blankRows, const kit::CodeCell& code, LineRules rules);

    QString validate(Command command) override;
    bool confirmStore(Command command) override;
    mer::Outcome<> storeNew() override;
    mer::Outcome<> storeChanges() override;
    bool loadDocument(const QString& docno) override;

private:
    void lineCommitted(int row, const QString& column);
    void setAmounts(int row);

    const DocumentDef& m_def;
    QLineEdit* m_docno = nullptr;
    kit::Grid* m_lines = nullptr;
    QString m_codeColumn;
    LineRules m_rules;
};

} // namespace mer::goods
