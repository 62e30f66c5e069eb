// Stands in for the screensaver settings' preview: a window of its own, the
// screensaver started with "/p <window>", and the window destroyed when a
// line arrives on standard input. Prints the handle, then how the
// screensaver ended; exits 0 when it ended by itself after the window went.
// Usage: preview-host <zorva-chess.scr>
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

HWND host = nullptr;

DWORD WINAPI waitForLine(LPVOID)
{
    char line[64];
    std::fgets(line, sizeof line, stdin);
    PostMessageA(host, WM_CLOSE, 0, 0);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: preview-host <zorva-chess.scr>\n");
        return 2;
    }
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hbrBackground = HBRUSH(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = "PreviewHost";
    RegisterClassA(&windowClass);
    host = CreateWindowExA(0, "PreviewHost", "PreviewHost", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40,
                           320, 240, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!host) return 1;

    std::string command = "\"" + std::string(argv[1]) + "\" /p " + std::to_string((unsigned long)(uintptr_t)host);
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::printf("cannot start %s\n", command.c_str());
        return 1;
    }
    std::printf("window %lu\n", (unsigned long)(uintptr_t)host);
    std::fflush(stdout);
    CloseHandle(CreateThread(nullptr, 0, waitForLine, nullptr, 0, nullptr));

    // Messages until the window is closed; its destruction takes the child window with it.
    MSG message;
    bool open = true;
    while (open && GetMessageA(&message, nullptr, 0, 0) > 0) {
        if (message.hwnd == host && message.message == WM_CLOSE) {
            DestroyWindow(host);
            open = false;
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // The screensaver ends on its own once the window is gone.
    DWORD code = 1;
    const bool ended = WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0;
    if (ended) GetExitCodeProcess(process.hProcess, &code);
    else TerminateProcess(process.hProcess, 1);
    std::printf(ended ? "ended %lu\n" : "still running\n", (unsigned long)code);
    return ended ? 0 : 1;
}
