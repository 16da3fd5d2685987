#pragma once
// Thai texts for the standard buttons and dialogs Qt draws itself (message
// box buttons, file dialogs, the date pop-up). Qt ships no Thai translation,
// so the program carries the few texts its users meet.

class QCalendarWidget;
class QTranslator;

namespace mer::kit {

// Installs the translator on the application (once) and returns it; file
// dialogs are Qt's own from then on.
QTranslator* installThaiTexts();

// Thai month and day names in a calendar pop-up, without changing how
// numbers and dates are written anywhere else.
void useThaiNames(QCalendarWidget* calendar);

} // namespace mer::kit
