#include "ui/UserInterface.h"

#include "ui/MainMenu.h"
#include "ui/MainWindow.h"

#ifndef ZORVA_CONTACT_EMAIL
#define ZORVA_CONTACT_EMAIL "zorva@example.org"
#endif
#ifndef ZORVA_CONTACT_IM
#define ZORVA_CONTACT_IM "ICQ 0"
#endif
#ifndef ZORVA_CONTACT_WEB
#define ZORVA_CONTACT_WEB "https://zorva.example.org"
#endif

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
