#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <arpa/inet.h>

#include <functional>

class QObject;

namespace platform {

// What HttpClient needs of the HTTP/1.1 and TLS machinery underneath: one transfer at a time, no redirects
// followed, the answer's body counted where it is read from the socket so that no answer can take more
// memory than its bound. A request is sent once: a connection that dies after the request began to leave
// ends the transfer with an error, never a second sending (the server may have acted on the first). The
// machinery lives in a module of its own that HttpClient loads with the first transfer, so that a process
// that sends nothing never loads it. The module exports one C function, kHttpTransportFactory, that makes a
// transport on the calling thread's event loop.
class HttpTransport
{
public:
    struct Part
    {
        QByteArray name;
        // Empty for a text field; a file part has a file name and a content type.
        QByteArray fileName;
        QByteArray contentType;
        QByteArray data;
    };

    struct Request
    {
        QUrl url;
        bool post = false;
        QList<QPair<QByteArray, QByteArray>> headers;
        // A post's body as it stands, or, when parts is not empty, a multipart/form-data body of them.
        QByteArray body;
        QList<Part> parts;
        // The most bytes of answer body taken; a longer answer ends the transfer. 0: no bound.
        qint64 maxBytes = 0;
        // Goes straight to the host, whatever proxy the environment names (loopback hosts).
        bool direct = false;
    };

    struct Answer
    {
        int statusCode = 0;
        QByteArray contentType;
        // The target of a redirect (3xx with a Location), resolved against the request's URL; the body of
        // such an answer is not kept.
        QUrl location;
        QByteArray body;
        // The answer's validators of its body ("ETag", "Last-Modified"), as the server sent them.
        QByteArray etag;
        QByteArray lastModified;
        // Empty when the exchange completed, whatever its status.
        QString error;
        bool tooLarge = false;
        // The request began to leave (or an answer came): from then on the server may have it, and may
        // have acted on it, whatever went wrong after.
        bool sent = false;
    };

    struct Events
    {
        // A byte moved, either way. Called from inside the transfer: it must not start or abort transfers.
        std::function<void(qint64 received, qint64 sent)> progress;
        // Once, on the event loop, unless the transfer was aborted.
        std::function<void(const Answer &answer)> finished;
        // Once, when the request begins to leave. Called from inside the transfer, as progress is.
        std::function<void()> leaving;
    };

    virtual ~HttpTransport() = default;

    // Starts the transfer; the id is never 0.
    virtual quint64 start(const Request &request, Events events) = 0;
    // Ends the transfer and frees what it holds; its finished is not called. Unknown ids are ignored.
    virtual void abort(quint64 id) = 0;
};

using HttpTransportFactory = HttpTransport *(*)();
inline constexpr const char *kHttpTransportFactory = "qelux_create_http_transport";

// The module also watches whether a host can be reached (HttpClient::startMonitoring), so that Qt Network
// too loads only when it is asked for.
using NetworkMonitoringStart = void (*)(const QString &host, const std::function<void(bool reachable)> &);
inline constexpr const char *kStartNetworkMonitoring = "qelux_start_network_monitoring";

// localhost, or a literal loopback address: 127.0.0.0/8, ::1, or 127.0.0.0/8 mapped into IPv6. Read by the
// C library, which a program that shows its first frame has loaded anyway.
inline bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QByteArray text = host.toLatin1();
    if (text.contains('\0'))
        return false;
    in_addr v4{};
    if (inet_pton(AF_INET, text.constData(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.constData(), &v6) == 1)
        return IN6_IS_ADDR_LOOPBACK(&v6) || (IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127);
    return false;
}

} // namespace platform
