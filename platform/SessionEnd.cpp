#include "platform/SessionEnd.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstring>

namespace {

volatile sig_atomic_t terminating = 0;
bool quitQueued = false;

void say(const char* line)
{
    ssize_t written = write(STDERR_FILENO, line, std::strlen(line));
    (void)written;
}

// Xlib calls this when the connection breaks; returning would let Xlib call
// exit, whose destructors would talk to the dead display again.
int onDisplayLost(Display*)
{
    say("zorva-chess: the X display went away; ending\n");
    _exit(1);
}

// No thread waits for the signal (SDL forks for its message boxes, and a
// forked child must not find a lock held): the handler arms the timer, and
// the event pump queues the quit event.
void onTerminationSignal(int)
{
    // A second request does not wait.
    if (terminating) _exit(1);
    terminating = 1;
    itimerval grace = {};
    grace.it_value.tv_sec = time_t(TERMINATION_GRACE_SECONDS);
    grace.it_value.tv_usec = suseconds_t((TERMINATION_GRACE_SECONDS - double(grace.it_value.tv_sec)) * 1e6);
    setitimer(ITIMER_REAL, &grace, nullptr);
}

void onGraceOver(int)
{
    say("zorva-chess: asked to end, but the frame did not return; ending\n");
    _exit(1);
}

void handle(int signal, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void watchSessionEnd()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    XSetIOErrorHandler(onDisplayLost);
    handle(SIGALRM, onGraceOver);
    handle(SIGTERM, onTerminationSignal);
    handle(SIGINT, onTerminationSignal);
}

void queueQuitOnTermination()
{
    if (!terminating || quitQueued) return;
    quitQueued = true;
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}
