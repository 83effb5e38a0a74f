// SIGTERM, SIGHUP and SIGINT turned into a call on the window's thread: the handler only
// writes the signal's number to a pipe, which a socket notifier reads.
#pragma once

#include <QObject>

#include <functional>

class TStopSignals : public QObject {
public:
    // From here on the three signals call onSignal(number) on this thread.
    TStopSignals(std::function<void(int)> onSignal, QObject* parent);

private:
    std::function<void(int)> OnSignal;
};
