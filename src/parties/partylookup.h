#pragma once
// The customer and supplier lookups: a search by name, call name, birthday or
// code that fills two linked lists, the parties and their contact persons, and
// hands the chosen party to the screen that opened it, as every lookup does.

#include "kit/lookupdialog.h"
#include "kit/screen.h"
#include "parties/services/parties.h"

#include <QPointer>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStandardItemModel;

namespace mer::parties {
class PartyRowsModel;
}
class QTableView;

namespace mer::parties {

struct PartyLookupDef {
    Party party;
    QString screen; // "Frm_seekarcode"
    QString caption;
    QStringList modes; // the four radio buttons
    QString partiesCaption, contactsCaption;
    QList<kit::LookupColumn> partyColumns, contactColumns;
    QString maintenance; // "Frm_arcode"
    QList<kit::LookupCaller> callers;
};

class PartyLookup : public kit::Screen {
    Q_OBJECT
public:
    PartyLookup(kit::ScreenHost& host, PartyLookupDef desc);

    const PartyLookupDef& desc() const { return m_desc; }
    // Who receives the next pick; an empty tag stands for the caller's object name.
    Q_INVOKABLE void setCaller(QObject* caller, const QString& tag = {});
    // The same, as document screens call it.
    Q_INVOKABLE void setCaller(QWidget* caller, const QString& tag = {}) {
        setCaller(static_cast<QObject*>(caller), tag);
    }
    QString callerTag() const;

    void search(); // F7
    void clear();  // F6
    void choose(); // double click: returns the current party row

    int partyCount() const;
    int contactCount() const;
    // Click on a row of either list: the other list follows it.
    void selectParty(int row);
    void selectContact(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int mode() const;
    void modeChanged();
    void showRows(PartyRowsModel* model, const QList<kit::LookupColumn>& columns, const QList<Row>& rows);

    PartyLookupDef m_desc;
    QPointer<QObject> m_caller;
    QLineEdit* m_src = nullptr;
    QLineEdit* m_seek = nullptr;
    QLabel* m_seekLabel = nullptr;
    QList<QRadioButton*> m_modes;
    QList<QWidget*> m_birthdayWidgets;
    QComboBox* m_day = nullptr; // customers
    QComboBox* m_month = nullptr;
    QDateEdit* m_from = nullptr; // suppliers
    QDateEdit* m_to = nullptr;
    QTableView* m_partyView = nullptr;
    QTableView* m_contactView = nullptr;
    PartyRowsModel* m_partyModel = nullptr;
    PartyRowsModel* m_contactModel = nullptr;
    QList<Row> m_parties, m_contacts;
    bool m_searched = false;
};

PartyLookupDef customerLookupDef();
PartyLookupDef supplierLookupDef();
kit::LookupDef staffLookupDef();

} // namespace mer::parties
