#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <functional>
#include <initializer_list>
#include <memory>

namespace platform {

class HttpActivity final : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void finished(const QUrl &url);
};

// The HTTP client under the server road: posts a URL-encoded or a multipart form and decodes the JSON answer.
// An HttpClient is a small configuration (accepted content types, text encoding, time-out); the transfers of
// every client share one connection pool on the main thread, made with the first transfer, and both blocks
// are called there.
//
// An answer is accepted only when the status is 2xx, its content type is one of the accepted types and the
// whole body decodes as JSON (object or array). Everything else - no connection, time-out, another status,
// another content type, a truncated or malformed body, a body larger than maxBodyBytes() (counted as it is
// read from the socket, so that no server can make the client hold more) - is a failure. Two deadlines end a
// post, both on platform::Clock, so tests reach them by advancing the virtual clock: the time-out counts from
// the last byte received or sent, and the whole deadline from the start, so that a server sending a byte now
// and then cannot hold a post for ever. An upload's whole deadline grows with its size. A post is sent once:
// nothing underneath sends it again after a failure, which may have come after the server acted on it.
class HttpClient final
{
public:
    struct FilePart
    {
        QString name;
        QString fileName;
        QByteArray contentType;
        QByteArray data;
    };

    // What a transfer ended with; description() is the text of a failure for logs (never the form's values).
    struct Result
    {
        QUrl url;
        int statusCode = 0;
        QByteArray contentType;
        QString error;
        // A failure after the request began to leave (a time-out, a closed connection, an HTTP error, an
        // answer that is not JSON): the server may have it and may have acted on it. False only when the
        // request certainly never left (connection refused, host not found, endpoint refused).
        bool mayHaveArrived = false;
        QString description() const;
    };

    using Success = std::function<void(const QJsonDocument &json, const Result &result)>;
    using Failure = std::function<void(const Result &result)>;

    // The defaults of the server road: the seven accepted content types, UTF-8, 60 seconds without progress,
    // 60 seconds in all.
    HttpClient();

    QStringList acceptableContentTypes() const { return m_acceptable; }
    void setAcceptableContentTypes(const QStringList &types) { m_acceptable = types; }
    qint64 timeoutInterval() const { return m_timeoutMs; }
    void setTimeoutInterval(qint64 ms) { m_timeoutMs = ms; }
    // From the start of a post to its whole answer; 0: none. A multipart post adds kUploadMsPer100KB for each
    // 100 KB (begun) of its parts.
    qint64 deadlineInterval() const { return m_deadlineMs; }
    void setDeadlineInterval(qint64 ms) { m_deadlineMs = ms; }
    static constexpr qint64 kUploadMsPer100KB = 10000;
    // The whole deadline of a multipart post of that many bytes.
    qint64 uploadDeadline(qint64 bytes) const;
    qint64 maxBodyBytes() const { return m_maxBodyBytes; }
    void setMaxBodyBytes(qint64 bytes) { m_maxBodyBytes = bytes; }

    // Posts the form URL-encoded in UTF-8 (keys in sorted order; a list as key[], a map as key[sub]).
    void post(const QUrl &url, const QVariantMap &form, Success success, Failure failure) const;
    // Posts the text fields, then the file parts, as multipart/form-data.
    void postMultipart(const QUrl &url, const QVariantMap &fields, const QList<FilePart> &parts,
                       Success success, Failure failure) const;

    // The standard form serialisation of the client, as it goes on the wire.
    static QByteArray encodeForm(const QVariantMap &form);
    // A text field set over a form: it takes the place of whatever the form holds under its name.
    struct Field
    {
        QString name;
        QString value;
    };
    // The serialisation of the form with the fields, in the order of their names, set over it: the same
    // bytes as encodeForm() of the form with the fields inserted, without that form being built.
    static QByteArray encodeForm(const QVariantMap &form, std::initializer_list<Field> over);
    // Posts a form already serialised by encodeForm().
    void postEncoded(const QUrl &url, const QByteArray &body, Success success, Failure failure) const;

    // True when the URL may carry the client's requests: https, or http to a loopback host (127.0.0.0/8,
    // ::1, localhost). Otherwise false with the reason in *why. Certificate checks are never switched off.
    static bool checkEndpoint(const QUrl &url, QString *why = nullptr);

    // What a server sent to tell one version of a resource's bytes from another ("ETag", "Last-Modified").
    struct Validators
    {
        QByteArray etag;
        QByteArray lastModified;
        bool isEmpty() const { return etag.isEmpty() && lastModified.isEmpty(); }
    };

    // A GET of a picture: redirects followed within http and https, never from https to http. The block
    // gets the body of a 2xx answer with its validators, or the reason of the failure (a time-out after
    // timeoutMs without a byte moving, a body larger than maxBytes, another status, no connection). With
    // the validators of a copy already held, the GET asks whether the bytes changed since: an answer that
    // they did not ("304 Not Modified") comes as notModified, without a body.
    struct Download
    {
        QUrl url;
        int statusCode = 0;
        QByteArray contentType;
        QByteArray body;
        Validators validators;
        bool notModified = false;
        QString error;
    };
    using Downloaded = std::function<void(const Download &download)>;
    enum class Priority { Normal, Low };
    static quint64 get(const QUrl &url, qint64 timeoutMs, qint64 maxBytes, Downloaded done,
                       Priority priority = Priority::Normal, const Validators &held = {});
    // Ends a transfer that get() started; its block is not called.
    static void abort(quint64 transfer);

    // The transfers under way (the URL each was asked for) and the bytes each has moved so far. They are
    // aborted, their blocks dropped, when the application object goes.
    struct Flight
    {
        QUrl url;
        qint64 bytesReceived = 0;
        qint64 bytesSent = 0;
    };
    static QList<Flight> inFlight();
    // While held, a transfer asked for is under way (inFlight() lists it, its time-out counts) but nothing is
    // sent and the HTTP machinery is not loaded; the release sends what waits, in the order asked.
    static void holdTransfers(bool hold);
    // Tells, after a transfer's own block has run, that it ended.
    static HttpActivity &activity();

    // Starts watching whether the host can be reached; the block gets true or false on each change.
    static void startMonitoring(const QString &host, std::function<void(bool reachable)> statusBlock);

private:
    QStringList m_acceptable;
    qint64 m_timeoutMs = 60000;
    qint64 m_deadlineMs = 60000;
    qint64 m_maxBodyBytes = 16 * 1024 * 1024;
};

} // namespace platform
