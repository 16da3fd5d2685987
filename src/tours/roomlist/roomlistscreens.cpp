/*
 * Registers the rooming-list screen and its number lookup dialog under their form names, so the
 * screen registry can open either one by name.
 */
#include "tours/roomlist/roomlistscreens.h"

#include "kit/screenregistry.h"
#include "tours/roomlist/roomlistlookup.h"
#include "tours/roomlist/roomlistscreen.h"

using namespace Qt::StringLiterals;

namespace mer::tours {

void registerRoomListScreens() {
    kit::ScreenRegistry::instance().add({
        {u"Frm_roomlist"_s, kit::screenOf<RoomListScreen>()},
        {u"Frm_seekroomlist"_s, kit::screenFrom<kit::LookupDialog>(roomListLookupDef)},
    });
}

} // namespace mer::tours
