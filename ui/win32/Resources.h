#pragma once
// Ids of the program's resources: the controls dialog and its controls.
#define IDD_CONTROLS 101
#define IDC_FIRST_KEY_LIST 1004  // the eleven key lists, 1004 to 1014
#define IDC_MOUSE_SPEED 1015
#define IDC_CONSOLE_INPUT 1000
#define IDC_CONSOLE_OUTPUT 1001
