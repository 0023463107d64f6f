/*
 * Serves loopback HTTP connections one at a time on its own thread, answering each with a head and
 * then a body that never ends. The constructor binds, listens and starts the thread; run() accepts
 * and hands each connection to serve(), which reads the request head and then writes until the
 * client goes or the destructor asks it to stop. All state read from other threads is atomic: the
 * stop flag, the bytes written and the count of requests.
 */
#include "FloodServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace testsupport {

namespace {

// Waits up to 50 ms for the socket to be ready; false when it was not.
bool ready(int socket, short events)
{
    // Every loop polls through here, so each one sees m_stop within about 50 ms of it being set.
    pollfd fd{socket, events, 0};
    return ::poll(&fd, 1, 50) > 0;
}

} // namespace

FloodServer::FloodServer(const QByteArray &head, bool chunked) : m_head(head), m_chunked(chunked)
{
    // The address is zeroed, so port 0 lets the kernel pick a free port, and getsockname reads
    // back which one it picked.
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (::bind(m_listener, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
        ::listen(m_listener, 8) != 0 ||
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        qFatal("flood server: cannot listen on loopback");
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { run(); });
}

FloodServer::~FloodServer()
{
    // The listener is closed only after the join, so the thread never polls a closed descriptor.
    m_stop = true;
    m_thread.join();
    ::close(m_listener);
}

QUrl FloodServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

void FloodServer::run()
{
    while (!m_stop) {
        if (!ready(m_listener, POLLIN))
            continue;
        const int socket = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0)
            continue;
        serve(socket);
        ::close(socket);
    }
}

void FloodServer::serve(int socket)
{
    QByteArray request;
    // Reads only up to the blank line that ends the request head; any request body is ignored. A
    // client that closes first leaves without the request being counted.
    while (!m_stop && !request.contains("\r\n\r\n")) {
        if (!ready(socket, POLLIN))
            continue;
        char buffer[4096];
        const ssize_t got = ::recv(socket, buffer, sizeof(buffer), 0);
        if (got <= 0)
            return;
        request.append(buffer, got);
    }
    ++m_requests;
    static const QByteArray piece(64 * 1024, ' ');
    // The size is in hex: 65536 bytes gives "10000\r\n", then the spaces, then "\r\n". No closing
    // zero-size chunk is ever sent.
    static const QByteArray chunk = QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
    const QByteArray &body = m_chunked ? chunk : piece;
    QByteArray pending = m_head;
    qsizetype offset = 0;
    while (!m_stop) {
        if (offset == pending.size()) {
            pending = body;
            offset = 0;
        }
        if (!ready(socket, POLLOUT))
            continue;
        // MSG_NOSIGNAL turns a write to a closed client into an error return instead of a SIGPIPE
        // that would end the test process.
        const ssize_t sent =
            ::send(socket, pending.constData() + offset, size_t(pending.size() - offset), MSG_NOSIGNAL);
        if (sent <= 0)
            return;
        offset += sent;
        m_written += sent;
    }
}

} // namespace testsupport
