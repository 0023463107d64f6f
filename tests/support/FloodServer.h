#pragma once

#include <QByteArray>
#include <QUrl>

#include <atomic>
#include <thread>

namespace testsupport {

// A hostile server on a thread of its own, on loopback: it answers each request with the given head, then
// a body that never ends - chunked, or raw until it closes - written as fast as the socket takes it. It
// stops writing when the client goes, and counts what left.
class FloodServer final
{
public:
    FloodServer(const QByteArray &head, bool chunked);
    ~FloodServer();
    FloodServer(const FloodServer &) = delete;
    FloodServer &operator=(const FloodServer &) = delete;

    QUrl url(const QString &path = QStringLiteral("/api")) const;
    qint64 written() const { return m_written.load(); }
    int requests() const { return m_requests.load(); }

private:
    void run();
    void serve(int socket);

    QByteArray m_head;
    bool m_chunked = false;
    int m_listener = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_written{0};
    std::atomic<int> m_requests{0};
    std::thread m_thread;
};

} // namespace testsupport
