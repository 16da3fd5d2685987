#pragma once
// The customer and supplier lookups: a search by name, call name, birthday or
// code that fills two linked lists, the parties and their contact persons, and
// hands the chosen party to the screen that opened it, as every lookup does.

#include "kit/lookupdialog.h"
#include "parties/services/parties.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QRadioButton;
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
};

class PartyLookup : public kit::Lookup {
    Q_OBJECT
public:
    PartyLookup(kit::ScreenHost& host, PartyLookupDef desc);

    const PartyLookupDef& desc() const { return m_desc; }
    void search();          // F7
    void clear();           // F6
    void choose() override; // double click: returns the current party row

    int partyCount() const;
    int contactCount() const;
    // Click on a row of either list: the other list follows it.
    void selectParty(int row);
    void selectContact(int row);

private:
    int mode() const;
    void modeChanged();

    PartyLookupDef m_desc;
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
    kit::LookupRowsModel* m_partyModel = nullptr;
    kit::LookupRowsModel* m_contactModel = nullptr;
    QList<Row> m_parties, m_contacts;
    bool m_searched = false;
};

PartyLookupDef customerLookupDef();
PartyLookupDef supplierLookupDef();
kit::LookupDef staffLookupDef();

} // namespace mer::parties
