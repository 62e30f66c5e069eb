// The screensaver program: one application object, built before main runs.
#include <string>

#include "chess/ChessApp.h"

namespace {

ChessApp application;

}  // namespace

int main(int argc, char** argv)
{
    std::string commandLine;
    for (int i = 1; i < argc; i++) {
        if (i > 1) commandLine += ' ';
        commandLine += argv[i];
    }
    if (!application.InitInstance(commandLine.c_str())) return application.exitCode;
    // SDL stays up to the end: unloading the GL driver would hide its
    // allocations from the leak checker's library suppressions.
    return application.Run();
}
