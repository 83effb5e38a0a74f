// The self-pipe for the signals that ask the program to stop.
#include "app/StopSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {
// Shared by every TStopSignals: the pipe is made once, by the first, and -1 in the read end marks
// it as not made yet.
int SignalPipe[2] = {-1, -1};

void Handler(int signal) {
    // Runs inside the signal, so it only saves errno, writes one byte and puts errno back, leaving
    // the interrupted code's errno as it found it.
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(SignalPipe[1], &number, 1);
    errno = saved;
}
} // namespace

TStopSignals::TStopSignals(std::function<void(int)> onSignal, QObject* parent)
    : QObject(parent), OnSignal(std::move(onSignal)) {
    // If pipe2 fails, neither the notifier nor the handlers are installed, and the three signals
    // keep their earlier action.
    if (SignalPipe[0] < 0 && pipe2(SignalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier = new QSocketNotifier(SignalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        unsigned char number = 0;
        if (read(SignalPipe[0], &number, 1) == 1)
            OnSignal(number);
    });
    struct sigaction action = {};
    action.sa_handler = Handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        sigaction(signal, &action, nullptr);
}
