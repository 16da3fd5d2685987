#include "tours/roomlist/roomlistscreens.h"

#include "kit/screenregistry.h"
#include "tours/roomlist/roomlistlookup.h"
#include "tours/roomlist/roomlistscreen.h"

using namespace Qt::StringLiterals;

namespace mer::tours {

void registerRoomListScreens() {
    auto& registry = kit::ScreenRegistry::instance();
    registry.add(u"Frm_roomlist"_s, [](kit::ScreenHost& h) { return new RoomListScreen(h); });
    registry.add(u"Frm_seekroomlist"_s,
                 [](kit::ScreenHost& h) { return new kit::LookupDialog(h, roomListLookupDef()); });
}

} // namespace mer::tours
