// The HTTP transport on libcurl, driven from the Qt event loop through libcurl's multi socket interface: a
// socket notifier per socket that libcurl watches and one timer for its own timing. libcurl hands every
// piece of an answer to the write callback as it takes it from the socket, so the bound on an answer holds
// however fast the server writes: the transfer ends at the first byte past it.
#include "HttpTransport.h"

#include <QHash>
#include <QObject>
#include <QSocketNotifier>
#include <QTimer>

#include <curl/curl.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

namespace {

// As many connections to one host as a browser opens; further transfers wait for one of them.
constexpr long kConnectionsPerHost = 6;

struct Transfer;
void markLeaving(Transfer *transfer);

// A post's body, or one of its parts, as libcurl reads it, from the request's own bytes rather than a copy.
//
// libcurl sends a request again on a fresh connection when the kept-alive connection it used closes without
// an answer, and rewinds the body for that. The server may have read the request and acted on it before it
// closed: the rewind is refused once the body has begun to leave, which ends the transfer with an error
// instead. Connections are still kept alive, and one found dead before the request is sent is replaced as
// before.
struct BodyReader
{
    Transfer *transfer = nullptr;
    QByteArray data;
    qint64 offset = 0;
    bool read = false;
};

size_t readBody(char *buffer, size_t size, size_t count, void *userp)
{
    auto *reader = static_cast<BodyReader *>(userp);
    if (!reader->read) {
        reader->read = true;
        markLeaving(reader->transfer);
    }
    const qint64 bytes = qMin(qint64(size * count), reader->data.size() - reader->offset);
    memcpy(buffer, reader->data.constData() + reader->offset, size_t(bytes));
    reader->offset += bytes;
    return size_t(bytes);
}

int seekBody(void *userp, curl_off_t offset, int origin)
{
    auto *reader = static_cast<BodyReader *>(userp);
    if (reader->read || origin != SEEK_SET || offset != 0)
        return CURL_SEEKFUNC_CANTSEEK;
    reader->offset = 0;
    return CURL_SEEKFUNC_OK;
}

struct Transfer
{
    quint64 id = 0;
    CURL *easy = nullptr;
    curl_slist *headers = nullptr;
    curl_mime *mime = nullptr;
    // A post's body, or its parts, stay here while libcurl sends them.
    std::vector<std::unique_ptr<BodyReader>> bodies;
    // The request began to leave.
    bool leaving = false;
    qint64 maxBytes = 0;
    qint64 received = 0;
    curl_off_t lastReceived = -1;
    curl_off_t lastSent = -1;
    long status = -1;
    bool keepBody = true;
    bool tooLarge = false;
    QByteArray body;
    char error[CURL_ERROR_SIZE] = {};
    HttpTransport::Events events;

    ~Transfer()
    {
        curl_slist_free_all(headers);
        curl_mime_free(mime);
    }
};

void markLeaving(Transfer *transfer)
{
    if (transfer->leaving)
        return;
    transfer->leaving = true;
    if (transfer->events.leaving)
        transfer->events.leaving();
}

size_t onWrite(char *data, size_t size, size_t count, void *userp)
{
    auto *transfer = static_cast<Transfer *>(userp);
    const size_t bytes = size * count;
    if (transfer->status < 0) {
        long status = 0;
        curl_easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &status);
        transfer->status = status;
        // A redirect's body is read (and counted) but never wanted.
        transfer->keepBody = status < 300 || status > 399;
    }
    transfer->received += qint64(bytes);
    if (transfer->maxBytes > 0 && transfer->received > transfer->maxBytes) {
        transfer->tooLarge = true;
        transfer->body = QByteArray();
        return 0;
    }
    if (transfer->keepBody)
        transfer->body.append(data, qsizetype(bytes));
    return bytes;
}

int onProgress(void *userp, curl_off_t, curl_off_t received, curl_off_t, curl_off_t sent)
{
    auto *transfer = static_cast<Transfer *>(userp);
    if (received != transfer->lastReceived || sent != transfer->lastSent) {
        transfer->lastReceived = received;
        transfer->lastSent = sent;
        if (transfer->events.progress)
            transfer->events.progress(qint64(received), qint64(sent));
    }
    return 0;
}

class CurlTransport final : public QObject, public HttpTransport
{
public:
    CurlTransport()
    {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        m_multi = curl_multi_init();
        curl_multi_setopt(m_multi, CURLMOPT_SOCKETFUNCTION, &CurlTransport::onSocket);
        curl_multi_setopt(m_multi, CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(m_multi, CURLMOPT_TIMERFUNCTION, &CurlTransport::onTimer);
        curl_multi_setopt(m_multi, CURLMOPT_TIMERDATA, this);
        curl_multi_setopt(m_multi, CURLMOPT_MAX_HOST_CONNECTIONS, kConnectionsPerHost);
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        connect(&m_timer, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
    }

    ~CurlTransport() override
    {
        for (auto &[id, transfer] : m_transfers) {
            curl_multi_remove_handle(m_multi, transfer->easy);
            curl_easy_cleanup(transfer->easy);
        }
        m_transfers.clear();
        curl_multi_cleanup(m_multi);
        for (const Watch &watch : std::as_const(m_sockets)) {
            delete watch.read;
            delete watch.write;
        }
        curl_global_cleanup();
    }

    quint64 start(const Request &request, Events events) override
    {
        auto transfer = std::make_unique<Transfer>();
        transfer->id = ++m_lastId;
        transfer->maxBytes = request.maxBytes;
        transfer->events = std::move(events);
        CURL *easy = curl_easy_init();
        transfer->easy = easy;
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        curl_easy_setopt(easy, CURLOPT_URL, request.url.toEncoded().constData());
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &onWrite);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &onProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
        if (request.maxBytes > 0)
            curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(request.maxBytes));
        if (request.direct)
            curl_easy_setopt(easy, CURLOPT_PROXY, "");
        for (const auto &[name, value] : request.headers)
            transfer->headers =
                curl_slist_append(transfer->headers, QByteArray(name + ": " + value).constData());
        // The body leaves at once, without waiting for the server's leave to send it.
        transfer->headers = curl_slist_append(transfer->headers, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
        if (request.post && request.parts.isEmpty()) {
            auto reader = std::make_unique<BodyReader>();
            reader->transfer = transfer.get();
            reader->data = request.body;
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(reader->data.size()));
            curl_easy_setopt(easy, CURLOPT_READFUNCTION, &readBody);
            curl_easy_setopt(easy, CURLOPT_READDATA, reader.get());
            curl_easy_setopt(easy, CURLOPT_SEEKFUNCTION, &seekBody);
            curl_easy_setopt(easy, CURLOPT_SEEKDATA, reader.get());
            transfer->bodies.push_back(std::move(reader));
        } else if (request.post) {
            transfer->mime = curl_mime_init(easy);
            for (const Part &part : request.parts) {
                curl_mimepart *mimePart = curl_mime_addpart(transfer->mime);
                curl_mime_name(mimePart, part.name.constData());
                auto reader = std::make_unique<BodyReader>();
                reader->transfer = transfer.get();
                reader->data = part.data;
                curl_mime_data_cb(mimePart, curl_off_t(part.data.size()), &readBody, &seekBody, nullptr,
                                  reader.get());
                transfer->bodies.push_back(std::move(reader));
                if (!part.fileName.isEmpty()) {
                    curl_mime_filename(mimePart, part.fileName.constData());
                    curl_mime_type(mimePart, part.contentType.constData());
                }
            }
            curl_easy_setopt(easy, CURLOPT_MIMEPOST, transfer->mime);
        }
        const quint64 id = transfer->id;
        m_transfers.emplace(id, std::move(transfer));
        // libcurl asks for its timer at once; the transfer begins on the event loop's next turn.
        curl_multi_add_handle(m_multi, easy);
        return id;
    }

    void abort(quint64 id) override
    {
        auto it = m_transfers.find(id);
        if (it == m_transfers.end())
            return;
        const std::unique_ptr<Transfer> transfer = std::move(it->second);
        m_transfers.erase(it);
        curl_multi_remove_handle(m_multi, transfer->easy);
        curl_easy_cleanup(transfer->easy);
    }

private:
    struct Watch
    {
        QSocketNotifier *read = nullptr;
        QSocketNotifier *write = nullptr;
    };

    static int onSocket(CURL *, curl_socket_t socket, int what, void *userp, void *)
    {
        static_cast<CurlTransport *>(userp)->watch(socket, what);
        return 0;
    }

    static int onTimer(CURLM *, long timeoutMs, void *userp)
    {
        QTimer &timer = static_cast<CurlTransport *>(userp)->m_timer;
        if (timeoutMs < 0)
            timer.stop();
        else
            timer.start(int(qMin(timeoutMs, long(INT_MAX))));
        return 0;
    }

    void watch(curl_socket_t socket, int what)
    {
        if (what == CURL_POLL_REMOVE) {
            const Watch watch = m_sockets.take(socket);
            // The notifier may be the one whose signal is running: it goes once that has returned. Disabled
            // now, it no longer stands for the descriptor, which libcurl is about to close.
            for (QSocketNotifier *notifier : {watch.read, watch.write}) {
                if (notifier) {
                    notifier->setEnabled(false);
                    notifier->deleteLater();
                }
            }
            return;
        }
        Watch &watch = m_sockets[socket];
        setWatched(watch.read, socket, QSocketNotifier::Read, what & CURL_POLL_IN, CURL_CSELECT_IN);
        setWatched(watch.write, socket, QSocketNotifier::Write, what & CURL_POLL_OUT, CURL_CSELECT_OUT);
    }

    void setWatched(QSocketNotifier *&notifier, curl_socket_t socket, QSocketNotifier::Type type, bool wanted,
                    int mask)
    {
        if (!notifier) {
            if (!wanted)
                return;
            notifier = new QSocketNotifier(socket, type, this);
            connect(notifier, &QSocketNotifier::activated, this, [this, socket, mask] { act(socket, mask); });
        }
        notifier->setEnabled(wanted);
    }

    void act(curl_socket_t socket, int mask)
    {
        int running = 0;
        curl_multi_socket_action(m_multi, socket, mask, &running);
        finishDone();
    }

    // Ends every transfer that libcurl reports done. Their blocks run after libcurl has let go of them, so
    // that a block may start or abort transfers.
    void finishDone()
    {
        std::vector<std::pair<quint64, CURLcode>> done;
        int left = 0;
        while (CURLMsg *message = curl_multi_info_read(m_multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            Transfer *transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            if (transfer)
                done.emplace_back(transfer->id, message->data.result);
        }
        for (const auto &[id, code] : done) {
            auto it = m_transfers.find(id);
            if (it == m_transfers.end())
                continue;
            const std::unique_ptr<Transfer> transfer = std::move(it->second);
            m_transfers.erase(it);
            const Answer answer = answerOf(*transfer, code);
            curl_multi_remove_handle(m_multi, transfer->easy);
            curl_easy_cleanup(transfer->easy);
            const Events events = std::move(transfer->events);
            if (events.finished)
                events.finished(answer);
        }
    }

    static Answer answerOf(Transfer &transfer, CURLcode code)
    {
        Answer answer;
        long status = 0;
        curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
        answer.statusCode = int(status);
        const char *contentType = nullptr;
        if (curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType)
            answer.contentType = contentType;
        const char *location = nullptr;
        if (status >= 300 && status <= 399 &&
            curl_easy_getinfo(transfer.easy, CURLINFO_REDIRECT_URL, &location) == CURLE_OK && location)
            answer.location = QUrl::fromEncoded(location);
        answer.etag = headerValue(transfer.easy, "ETag");
        answer.lastModified = headerValue(transfer.easy, "Last-Modified");
        answer.sent = transfer.leaving || status > 0;
        if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            answer.tooLarge = true;
            answer.error = QStringLiteral("answer too large");
        } else if (code == CURLE_SEND_FAIL_REWIND) {
            answer.error =
                QStringLiteral("the connection closed after the request was sent, without an answer");
        } else if (code != CURLE_OK) {
            answer.error = QString::fromUtf8(transfer.error[0] ? transfer.error : curl_easy_strerror(code));
            // What the system said names the cause ("Connection refused") where libcurl's text does not.
            long osError = 0;
            if (curl_easy_getinfo(transfer.easy, CURLINFO_OS_ERRNO, &osError) == CURLE_OK && osError)
                answer.error += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(strerror(int(osError))));
        } else {
            answer.body = std::move(transfer.body);
        }
        return answer;
    }

    // The last value of a header of the last answer; empty when it had none.
    static QByteArray headerValue(CURL *easy, const char *name)
    {
        curl_header *header = nullptr;
        if (curl_easy_header(easy, name, 0, CURLH_HEADER, -1, &header) != CURLHE_OK || !header)
            return {};
        return QByteArray(header->value).trimmed();
    }

    CURLM *m_multi = nullptr;
    QTimer m_timer;
    QHash<curl_socket_t, Watch> m_sockets;
    std::unordered_map<quint64, std::unique_ptr<Transfer>> m_transfers;
    quint64 m_lastId = 0;
};

} // namespace

} // namespace platform

extern "C" Q_DECL_EXPORT platform::HttpTransport *qelux_create_http_transport()
{
    return new platform::CurlTransport;
}
