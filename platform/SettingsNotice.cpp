// What the user is told about the settings, once each.
#include "platform/SettingsNotice.h"

#include <algorithm>
#include <cstdio>

#include "platform/ProcessState.h"


void noteSettings(const std::string& text)
{
    if (std::find(settingsNoteList.begin(), settingsNoteList.end(), text) != settingsNoteList.end()) return;
    settingsNoteList.push_back(text);
    std::fprintf(stderr, "zorva-chess: %s\n", text.c_str());
    std::fflush(stderr);
}

const std::vector<std::string>& settingsNotes() { return settingsNoteList; }
