#pragma once
// What the user is told about the settings: each text goes to standard
// error the first time it is noted, and stays for the console.
#include <string>
#include <vector>

void noteSettings(const std::string& text);
// Every text noted in this run, in order, each once.
const std::vector<std::string>& settingsNotes();
