// UserInterface: the menu, console, dialog and About box of one window.
#include "ui/UserInterface.h"

// The contact details come from the build settings (ZORVA_CONTACT_*).
const char* aboutText()
{
    return "This application was written by Zorva.\n\n"
           "E-mail: " ZORVA_CONTACT_EMAIL "\n"
           "Messenger: " ZORVA_CONTACT_IM "\n"
           "Web: " ZORVA_CONTACT_WEB;
}

bool UserInterface::closeDialog()
{
    if (aboutOpen) {
        aboutOpen = false;
        return true;
    }
    if (controls.isOpen()) {
        controls.close();
        return true;
    }
    return false;
}
