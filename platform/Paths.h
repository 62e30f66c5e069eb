#pragma once
// Where the program lives, where the user's desktop is, and where the files
// the user names go.
#include "core/String.h"

// The directory of the running executable (no trailing slash unless it is "/").
bool executableDirectory(String& directory);

// Where the data files are: the executable's directory when it holds them
// (a build), else ../share/zorva-chess beside it (an installation).
bool dataDirectory(String& directory);
void chooseDataDirectory(const char* executableDirectory, String& directory);

// The folders chooseDataDirectory looks in, in its order, and whether one of
// them holds the data (else it takes the executable's, which does not).
struct DataSearch {
    String folders[2];
    int count = 0;
    bool found = false;
};
void searchDataDirectories(const char* executableDirectory, DataSearch& search);

// Where screenshots go; onDesktop tells whether it is the user's desktop.
// Linux: XDG_DESKTOP_DIR from $XDG_CONFIG_HOME/user-dirs.dirs (default
// ~/.config), else $HOME/Desktop when it exists, else $HOME. Windows: the
// Desktop folder, else Pictures, else the profile folder. False without any.
bool screenshotDirectory(String& directory, bool& onDesktop);

// The XDG_DESKTOP_DIR value of a user-dirs.dirs text, with a leading $HOME
// replaced by home; false when the text has none.
bool parseDesktopDir(const char* userDirs, const char* home, String& directory);

// The user's folder for the files named by a relative path (demos, the demo
// log): $XDG_DATA_HOME/Zorva, default ~/.local/share/Zorva; false without either.
bool userDataDirectory(String& directory);

// An absolute name as it is; a relative one joined to userDataDirectory, which is
// made when missing. False when there is no such folder or it cannot be made.
bool userFilePath(const char* name, String& path);
