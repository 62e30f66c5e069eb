// Looks at and ends the screensaver's window (class "ZorvaWindow", title
// "Render") from another process, as the system does:
//   session-probe menu          prints "menu" while its thread is in a menu, else "none"
//   session-probe popup         prints "popup" while a popup menu is shown, else "none"
//   session-probe checked ID    prints 1 or 0: the check mark of menu item ID
//   session-probe endsession    WM_QUERYENDSESSION and WM_ENDSESSION, as at log-off,
//                               then ends the process at once, as the session's end
//                               does; prints what the window answered
// Exits 1 when there is no such window.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int inMenu(HWND window)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    const bool menu = GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) &&
                      (info.flags & GUI_INMENUMODE);
    std::printf(menu ? "menu\n" : "none\n");
    return 0;
}

int popupShown()
{
    HWND popup = FindWindowA("#32768", nullptr);
    std::printf(popup && IsWindowVisible(popup) ? "popup\n" : "none\n");
    return 0;
}

int checked(HWND window, const char* id)
{
    HMENU menu = GetMenu(window);
    if (!menu) return 1;
    const UINT state = GetMenuState(menu, UINT(std::atoi(id)), MF_BYCOMMAND);
    if (state == UINT(-1)) return 1;
    std::printf("%d\n", (state & MF_CHECKED) ? 1 : 0);
    return 0;
}

int endSession(HWND window)
{
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, processId);
    DWORD_PTR answer = 0;
    if (!SendMessageTimeoutA(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 20000, &answer))
        return 1;
    std::printf("query %lu\n", (unsigned long)answer);
    DWORD_PTR ignored = 0;
    if (answer) SendMessageTimeoutA(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 20000, &ignored);
    // The session ends the process once the window has answered.
    if (process) {
        TerminateProcess(process, 9);
        CloseHandle(process);
    }
    std::printf("ended\n");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: session-probe menu|popup|checked ID|endsession\n");
        return 2;
    }
    HWND window = FindWindowA("ZorvaWindow", "Render");
    if (!window) return 1;
    if (std::strcmp(argv[1], "menu") == 0) return inMenu(window);
    if (std::strcmp(argv[1], "popup") == 0) return popupShown();
    if (std::strcmp(argv[1], "checked") == 0 && argc == 3) return checked(window, argv[2]);
    if (std::strcmp(argv[1], "endsession") == 0) return endSession(window);
    return 2;
}
