#pragma once
// The shell's own screens: company settings, document numbering and user
// rights, and what they share.

#include <QString>

class QPushButton;
class QWidget;

namespace mer::shell {

// Adds Frm_company, Frm_setdoc and Frm_usercode to the screen registry.
void registerShellScreens();

// A toolbar button of a screen: object name, caption with its key, hint.
QPushButton* toolButton(QWidget* parent, const QString& objectName, const QString& caption,
                        const QString& hint);

} // namespace mer::shell
