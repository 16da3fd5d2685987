#pragma once
// Frm_roomlist: the rooming list of one tour departure on the document frame:
// the tour with its dates and head counts, the tour leader, the partner agency
// and one line per traveller, filled from the customer record and completed
// with visa, room and souvenir. The head reads and shows itself through the
// frame by column; the services check and store it. F5 prints the English
// list, or the Thai one with "ภาษาไทย" checked.

#include "kit/documentscreen.h"
#include "tours/roomlist/services/roomlistservice.h"

class QCheckBox;

namespace mer::tours {

class RoomListScreen : public kit::DocumentScreen {
    Q_OBJECT
public:
    explicit RoomListScreen(kit::ScreenHost& host);

    kit::Grid* travellers() const { return m_travellers; }

    // What the screen holds, as the services take it.
    roomlist::RoomList listOnScreen() const;
    // Load: the stored list onto the screen, focus on the number. False when
    // it is not stored.
    bool loadList(const QString& docno);
    // The field events, also run by the lookups' picks.
    void pickTour();
    void pickAgency();
    void pickTraveller(int row);

protected:
    QString validate(Command command) override;
    mer::Outcome<> storeNew() override;
    mer::Outcome<> storeChanges() override;
    mer::Outcome<> print() override;
    bool loadDocument(const QString& docno) override;
    void clearExtra() override;

private:
    void buildHead();
    void buildTravellers();
    void declareLookups();
    // Shows a pick's columns in the head; false (after the error box) when
    // the database failed.
    bool showPick(const Outcome<db::Row>& pick);

    QLineEdit* m_docno = nullptr;
    QLineEdit* m_tourcode = nullptr;
    QLineEdit* m_agencycode = nullptr;
    QCheckBox* m_thai = nullptr;
    kit::Grid* m_travellers = nullptr;
};

} // namespace mer::tours
