#include "ui/UserInterface.h"

#include "ui/MainMenu.h"
#include "ui/MainWindow.h"

// The contact details come from the build settings (ZORVA_CONTACT_*).
UserInterface::UserInterface(MainWindow* window) : console(window), controls(window->app)
{
    buildMainMenu(*window, menu);
}

const char* aboutText()
{
    return "This application was written by Zorva.\n\n"
           "E-mail: " ZORVA_CONTACT_EMAIL "\n"
           "Messenger: " ZORVA_CONTACT_IM "\n"
           "Web: " ZORVA_CONTACT_WEB;
}
