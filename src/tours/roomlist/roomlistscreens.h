#pragma once

namespace mer::tours {

// Adds Frm_roomlist and Frm_seekroomlist to the screen registry.
void registerRoomListScreens();

} // namespace mer::tours
