#pragma once
// RequestControl: a hold on a running request from outside the call that waits on it. A form
// that sends keeps its Cancel usable through it: cancel() ends the request at once, and the call
// that waits returns a failure that says so. It also bounds the whole exchange: the request's own
// limit counts only inactivity, so an answer that trickles in a few bytes at a time would
// otherwise keep the call waiting for as long as the sender likes.
//
// Threads: the thread that runs the request (cancel() comes from its event loop, which the
// waiting call runs).
#include <QPointer>
#include <QString>

class QNetworkReply;

class RequestControl
{
public:
    /// `totalLimitMs` bounds the whole exchange (0: no bound beyond the inactivity limit).
    explicit RequestControl(int totalLimitMs = 0) : limitMs(totalLimitMs) {}

    /// Ends the request now, or the next one that waits on this control before it starts.
    void cancel();
    bool cancelled() const { return wasCancelled; }
    int totalLimitMs() const { return limitMs; }
    /// Whether the last request ran past totalLimitMs and was ended for it.
    bool overran() const { return ranOver; }

    /// For the waiting call: the reply it waits on (null when it has ended), and that it ended the
    /// reply because the total limit passed.
    void attach(QNetworkReply* reply) { running = reply; }
    void markOverrun() { ranOver = true; }

    /// "The request was cancelled".
    static QString cancelledMessage();
    /// "The request did not end within %1 s: %2".
    static QString overrunMessage(int limitMs, const QString& url);

private:
    QPointer<QNetworkReply> running;
    int limitMs = 0;
    bool wasCancelled = false;
    bool ranOver = false;
};
