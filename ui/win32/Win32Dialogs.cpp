// Win32ControlsDialog and the About box, in real Win32.
#include <windows.h>
#include <commctrl.h>

#include "ui/ControlsDialog.h"
#include "ui/KeyNameTable.h"
#include "ui/UserInterface.h"
#include "ui/win32/Resources.h"
#include "ui/win32/Win32Panes.h"

namespace {

// The lists' ids must stay consecutive: index 0 is 1004 and index 10 is 1014.
HWND keyList(HWND dialog, int index) { return GetDlgItem(dialog, IDC_FIRST_KEY_LIST + index); }

// Fills the lists in key-table order and shows the model's choices.
void fillDialog(HWND dialog, const ControlsDialog& controls)
{
    // A list's row number doubles as the index into keyNameTable, which is what selection holds;
    // this needs lists that do not sort themselves.
    for (int entry = 0; entry < KEY_NAME_COUNT; entry++)
        for (int i = 0; i < ControlsDialog::COMBO_COUNT; i++)
            SendMessageA(keyList(dialog, i), CB_ADDSTRING, 0, LPARAM(keyNameTable[entry].name));
    for (int i = 0; i < ControlsDialog::COMBO_COUNT; i++)
        SendMessageA(keyList(dialog, i), CB_SETCURSEL, WPARAM(controls.selection[i]), 0);
    HWND speed = GetDlgItem(dialog, IDC_MOUSE_SPEED);
    // The range goes first because the trackbar clamps a position to its current range.
    SendMessageA(speed, TBM_SETRANGE, FALSE, MAKELPARAM(ControlsDialog::MIN_MOUSE_SPEED, ControlsDialog::MAX_MOUSE_SPEED));
    SendMessageA(speed, TBM_SETPOS, TRUE, controls.mouseSpeedPosition);
}

void readDialog(HWND dialog, ControlsDialog& controls)
{
    // A list with no choice gives CB_ERR, -1, and that is stored as it is.
    for (int i = 0; i < ControlsDialog::COMBO_COUNT; i++)
        controls.selection[i] = int(SendMessageA(keyList(dialog, i), CB_GETCURSEL, 0, 0));
    controls.mouseSpeedPosition = int(SendMessageA(GetDlgItem(dialog, IDC_MOUSE_SPEED), TBM_GETPOS, 0, 0));
}

void centreOver(HWND dialog, HWND owner)
{
    RECT outer, own;
    GetWindowRect(owner, &outer);
    GetWindowRect(dialog, &own);
    // An owner from 100 to 900 and a dialog 300 wide give 100 + (800 - 300) / 2 = 350.
    const int x = outer.left + ((outer.right - outer.left) - (own.right - own.left)) / 2;
    const int y = outer.top + ((outer.bottom - outer.top) - (own.bottom - own.top)) / 2;
    SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

DWORD WINAPI aboutThread(LPVOID owner)
{
    MessageBoxA(HWND(owner), aboutText(), "About", MB_OK | MB_ICONINFORMATION);
    return 0;
}

}  // namespace

// The object arrives in lParam with WM_INITDIALOG and is kept in the dialog's user slot; until
// then self is null. The buttons only change the model: the window goes when update() next finds
// it closed.
INT_PTR CALLBACK Win32ControlsDialog::procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* self = reinterpret_cast<Win32ControlsDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        self = reinterpret_cast<Win32ControlsDialog*>(lParam);
        SetWindowLongPtrA(dialog, DWLP_USER, LONG_PTR(self));
        fillDialog(dialog, *self->model);
        centreOver(dialog, self->owner);
        return TRUE;
    case WM_COMMAND:
        if (!self || !self->model) return FALSE;
        if (LOWORD(wParam) == IDOK) {
            readDialog(dialog, *self->model);
            self->model->OnOK();
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            self->model->close();
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}

Win32ControlsDialog::~Win32ControlsDialog()
{
    // Windows destroys owned windows along with their owner, so the handle may already be dead
    // here.
    if (dialog && IsWindow(dialog)) DestroyWindow(dialog);
}

void Win32ControlsDialog::update(ControlsDialog& controls)
{
    // Set before the dialog is created, since WM_INITDIALOG arrives inside CreateDialogParamA and
    // reads the model.
    model = &controls;
    if (controls.isOpen() && !dialog) {
        dialog = CreateDialogParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_CONTROLS), owner, procedure,
                                    LPARAM(this));
        // If creation fails the model is closed, or every later update would try again.
        if (dialog) ShowWindow(dialog, SW_SHOW);
        else controls.close();
    } else if (!controls.isOpen() && dialog) {
        DestroyWindow(dialog);
        dialog = nullptr;
        SetFocus(owner);
    }
}

bool Win32ControlsDialog::processMessage(MSG& message)
{
    // True means the message has already been handled, Tab and Enter included, so the caller must
    // not dispatch it again.
    return dialog && IsDialogMessageA(dialog, &message);
}

void showAboutBox(HWND owner)
{
    // MessageBoxA does not return until the box is closed, so it gets its own thread and the
    // caller goes on. Closing the handle does not end that thread.
    HANDLE thread = CreateThread(nullptr, 0, aboutThread, owner, 0, nullptr);
    if (thread) CloseHandle(thread);
}
