// The session's end on Linux: a lost display and termination signals.
#include "platform/linux/SessionEnd.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

// Lock-free, so safe in a signal handler and across threads.
std::atomic<bool> terminating{false};
std::atomic<const char*> graceMessage{""};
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

// Arms the grace timer, once; false when it was armed already. Safe in a
// signal handler and from any thread.
bool beginGrace(const char* message)
{
    if (terminating.exchange(true)) return false;
    graceMessage = message;
    itimerval grace = {};
    grace.it_value.tv_sec = time_t(TERMINATION_GRACE_SECONDS);
    grace.it_value.tv_usec = suseconds_t((TERMINATION_GRACE_SECONDS - double(grace.it_value.tv_sec)) * 1e6);
    setitimer(ITIMER_REAL, &grace, nullptr);
    return true;
}

// No thread waits for the signal (SDL forks for its message boxes, and a
// forked child must not find a lock held): the handler arms the timer, and
// the event pump queues the quit event.
void onTerminationSignal(int)
{
    // A second request does not wait.
    if (!beginGrace("zorva-chess: asked to end, but the frame did not return; ending\n")) _exit(1);
}

void onGraceOver(int)
{
    say(graceMessage);
    _exit(1);
}

// Once main has returned the loop has ended: what runs after it (a leak
// checker, say) is not a frame and is not cut short.
void stopGrace()
{
    itimerval none = {};
    setitimer(ITIMER_REAL, &none, nullptr);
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
    atexit(stopGrace);
    handle(SIGALRM, onGraceOver);
    handle(SIGTERM, onTerminationSignal);
    handle(SIGINT, onTerminationSignal);
    // A closed terminal or a logged-out session hangs up.
    handle(SIGHUP, onTerminationSignal);
}

void askToEnd(const char* graceMessage)
{
    beginGrace(graceMessage);
}

bool askedToEnd()
{
    return terminating;
}

void queueQuitOnTermination()
{
    if (!terminating || quitQueued) return;
    quitQueued = true;
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}
