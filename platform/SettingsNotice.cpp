// What the user is told about the settings, once each.
#include "platform/SettingsNotice.h"

#include <algorithm>
#include <cstdio>

static std::vector<std::string> notes;

void noteSettings(const std::string& text)
{
    if (std::find(notes.begin(), notes.end(), text) != notes.end()) return;
    notes.push_back(text);
    std::fprintf(stderr, "zorva-chess: %s\n", text.c_str());
    std::fflush(stderr);
}

const std::vector<std::string>& settingsNotes() { return notes; }
