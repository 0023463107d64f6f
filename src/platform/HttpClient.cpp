#include "HttpClient.h"

#include "Clock.h"
#include "Log.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QHostInfo>
#include <QHttpMultiPart>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <limits>
#include <map>
#include <memory>
#include <utility>

namespace platform {

namespace {

const char kFormContentType[] = "application/x-www-form-urlencoded; charset=utf-8";

QString fieldText(const QVariant &value)
{
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return value.toString();
}

// The pairs of the standard form serialisation: keys sorted, lists as key[], maps as key[sub].
void appendPairs(const QString &key, const QVariant &value, QList<QPair<QString, QVariant>> &out)
{
    if (value.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it)
            appendPairs(key.isEmpty() ? it.key() : key + QLatin1Char('[') + it.key() + QLatin1Char(']'),
                        it.value(), out);
    } else if (value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList) {
        for (const QVariant &item : value.toList())
            appendPairs(key + QStringLiteral("[]"), item, out);
    } else {
        out.append({key, value});
    }
}

QString mediaType(const QByteArray &contentType)
{
    return QString::fromLatin1(contentType).section(QLatin1Char(';'), 0, 0).trimmed().toLower();
}

bool isAccepted(const QStringList &accepted, const QString &type)
{
    for (const QString &pattern : accepted) {
        if (pattern == type)
            return true;
        if (pattern.endsWith(QLatin1String("/*")) && type.startsWith(pattern.chopped(1)))
            return true;
    }
    return false;
}

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// The time-outs of every transfer in flight, kept by one timer on the platform clock for the earliest of
// them, so that a request costs no timer of its own.
class Deadlines final
{
public:
    static Deadlines &instance()
    {
        static Deadlines deadlines;
        return deadlines;
    }

    void set(QNetworkReply *reply, qint64 ms, std::function<void()> onExpired)
    {
        const qint64 due = Clock::instance().now() + ms;
        m_entries[reply] = {due, ms, reply, std::move(onExpired)};
        if (!m_timer || due < m_timerDue)
            arm(due);
    }

    // Moves the transfer's deadline to a full interval from now. The timer stays where it is: when it fires
    // early it finds nothing due and waits for the next deadline.
    void touch(QNetworkReply *reply)
    {
        auto it = m_entries.find(reply);
        if (it != m_entries.end())
            it->second.due = Clock::instance().now() + it->second.interval;
    }

    void clear(QNetworkReply *reply) { m_entries.erase(reply); }

private:
    struct Entry
    {
        qint64 due = 0;
        qint64 interval = 0;
        QPointer<QNetworkReply> reply;
        std::function<void()> onExpired;
    };

    void arm(qint64 due)
    {
        if (m_timer)
            Clock::instance().cancel(m_timer);
        m_timerDue = due;
        m_timer = Clock::instance().schedule(due - Clock::instance().now(), nullptr, [this] { fire(); });
    }

    void fire()
    {
        m_timer = 0;
        const qint64 now = Clock::instance().now();
        QList<Entry> expired;
        for (auto it = m_entries.begin(); it != m_entries.end();) {
            if (!it->second.reply) {
                it = m_entries.erase(it);
            } else if (it->second.due <= now) {
                expired << it->second;
                it = m_entries.erase(it);
            } else {
                ++it;
            }
        }
        for (const Entry &entry : std::as_const(expired)) {
            if (entry.reply && entry.onExpired)
                entry.onExpired();
        }
        qint64 next = std::numeric_limits<qint64>::max();
        for (const auto &[reply, entry] : m_entries)
            next = qMin(next, entry.due);
        // A callback may have set a deadline (and the timer) of its own; the earliest one wins.
        if (!m_entries.empty() && (!m_timer || next < m_timerDue))
            arm(next);
    }

    std::map<QNetworkReply *, Entry> m_entries;
    Clock::TimerId m_timer = 0;
    qint64 m_timerDue = 0;
};

// What a finished transfer ends with: its answer's JSON to success, or the reason to failure.
void deliver(QNetworkReply *reply, const QByteArray &body, const QString &abortReason,
             const QStringList &accepted, qint64 maxBytes, const HttpClient::Success &success,
             const HttpClient::Failure &failure)
{
    HttpClient::Result result;
    result.url = reply->request().url();
    result.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    const QString type = mediaType(result.contentType);

    const bool statusOk = result.statusCode >= 200 && result.statusCode <= 299;
    if (!abortReason.isEmpty()) {
        result.error = abortReason;
    } else if (maxBytes > 0 && body.size() > maxBytes) {
        result.error = QStringLiteral("answer larger than %1 bytes").arg(maxBytes);
    } else if (result.statusCode != 0 && !statusOk) {
        result.error = QStringLiteral("unacceptable status %1").arg(result.statusCode);
    } else if (reply->error() != QNetworkReply::NoError) {
        result.error = reply->errorString();
    } else if (!statusOk) {
        result.error = QStringLiteral("no HTTP status");
    } else if (!(type.isEmpty() && body.isEmpty()) && !isAccepted(accepted, type)) {
        result.error = QStringLiteral("unacceptable content type \"%1\"").arg(type);
    }
    QJsonDocument json;
    if (result.error.isEmpty()) {
        QJsonParseError parseError;
        json = QJsonDocument::fromJson(body, &parseError);
        if (parseError.error != QJsonParseError::NoError)
            result.error = QStringLiteral("the answer is not JSON (%1 at byte %2 of %3)")
                               .arg(parseError.errorString())
                               .arg(parseError.offset)
                               .arg(body.size());
    }
    if (result.error.isEmpty()) {
        if (success)
            success(json, result);
    } else if (failure) {
        failure(result);
    }
}

// One transfer: its time-out, its size limit, its one call of success or failure.
void watch(QNetworkReply *reply, const QStringList &accepted, qint64 timeoutMs, qint64 maxBytes,
           HttpClient::Success success, HttpClient::Failure failure)
{
    auto abortReason = std::make_shared<QString>();
    const std::shared_ptr<QByteArray> received = HttpClient::guardTransfer(
        reply, timeoutMs, maxBytes, [abortReason](const QString &reason) { *abortReason = reason; });
    // A redirect is followed only to an address the client would post to in the first place.
    QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, abortReason](const QUrl &target) {
        QString why;
        if (HttpClient::checkEndpoint(target, &why)) {
            Q_EMIT reply->redirectAllowed();
        } else {
            *abortReason = QStringLiteral("redirect refused: ") + why;
            reply->abort();
        }
    });
    auto finished = [reply, received, abortReason, accepted, maxBytes, success = std::move(success),
                     failure = std::move(failure)] {
        HttpClient::clearDeadline(reply);
        reply->deleteLater();
        deliver(reply, std::exchange(*received, QByteArray()), *abortReason, accepted, maxBytes, success,
                failure);
    };
    QObject::connect(reply, &QNetworkReply::finished, reply, std::move(finished));
}

// A transfer that never left: reported on the next turn of the event loop, like any other answer.
void failWithoutSending(const QUrl &url, const QString &why, HttpClient::Failure failure)
{
    HttpClient::Result result;
    result.url = url;
    result.error = why;
    QMetaObject::invokeMethod(
        &HttpClient::network(),
        [result, failure = std::move(failure)] {
            if (failure)
                failure(result);
        },
        Qt::QueuedConnection);
}

QNetworkRequest makeRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/json, text/json, text/javascript, text/html, */*");
    // The platform clock keeps the time-out; Qt's own transfer time-out stays off.
    request.setTransferTimeout(0);
    // Every byte that leaves counts as progress, however close together the signals come.
    request.setAttribute(QNetworkRequest::EmitAllUploadProgressSignalsAttribute, true);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    return request;
}

} // namespace

QString HttpClient::Result::description() const
{
    QString text = QStringLiteral("POST ") + url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
    if (statusCode)
        text += QStringLiteral(" status %1").arg(statusCode);
    if (!contentType.isEmpty())
        text += QStringLiteral(" content type ") + QString::fromLatin1(contentType);
    if (!error.isEmpty())
        text += QStringLiteral(": ") + error;
    return text;
}

HttpClient::HttpClient()
    : m_acceptable{QStringLiteral("application/json"), QStringLiteral("text/html"),
                   QStringLiteral("text/json"),        QStringLiteral("text/plain"),
                   QStringLiteral("text/javascript"),  QStringLiteral("text/xml"),
                   QStringLiteral("image/*")}
{}

QNetworkAccessManager &HttpClient::network()
{
    static QPointer<QNetworkAccessManager> manager;
    if (!manager) {
        manager = new QNetworkAccessManager(QCoreApplication::instance());
        manager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
    }
    return *manager;
}

QByteArray HttpClient::encodeForm(const QVariantMap &form)
{
    QList<QPair<QString, QVariant>> pairs;
    appendPairs(QString(), form, pairs);
    QByteArray out;
    for (const auto &[key, value] : pairs) {
        if (!out.isEmpty())
            out += '&';
        out += QUrl::toPercentEncoding(key, "[]");
        if (value.isNull() && value.typeId() != QMetaType::QString)
            continue;
        out += '=';
        out += QUrl::toPercentEncoding(fieldText(value));
    }
    return out;
}

bool HttpClient::checkEndpoint(const QUrl &url, QString *why)
{
    auto refuse = [&](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    const QString shown = url.toDisplayString(QUrl::RemoveUserInfo);
    if (!url.isValid() || url.host().isEmpty())
        return refuse(QStringLiteral("the endpoint \"%1\" is not an absolute URL").arg(shown));
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme == QLatin1String("http") && isLoopbackHost(url.host()))
        return true;
    if (scheme == QLatin1String("http"))
        return refuse(
            QStringLiteral("the endpoint %1 is plain http to a host that is not loopback: passwords and "
                           "card numbers would travel unencrypted; use https")
                .arg(shown));
    return refuse(QStringLiteral("the endpoint %1 is neither https nor http on loopback").arg(shown));
}

void HttpClient::post(const QUrl &url, const QVariantMap &form, Success success, Failure failure) const
{
    QString why;
    if (!checkEndpoint(url, &why))
        return failWithoutSending(url, QStringLiteral("refused: ") + why, std::move(failure));
    QNetworkRequest request = makeRequest(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray(kFormContentType));
    QNetworkReply *reply = network().post(request, encodeForm(form));
    watch(reply, m_acceptable, m_timeoutMs, m_maxBodyBytes, std::move(success), std::move(failure));
}

void HttpClient::postMultipart(const QUrl &url, const QVariantMap &fields, const QList<FilePart> &parts,
                               Success success, Failure failure) const
{
    QString why;
    if (!checkEndpoint(url, &why))
        return failWithoutSending(url, QStringLiteral("refused: ") + why, std::move(failure));
    auto *multipart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    auto quoted = [](const QString &text) {
        QString escaped = text;
        escaped.replace(QLatin1Char('"'), QStringLiteral("%22"))
            .remove(QLatin1Char('\r'))
            .remove(QLatin1Char('\n'));
        return escaped.toUtf8();
    };
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=\"" + quoted(it.key()) + '"');
        part.setBody(fieldText(it.value()).toUtf8());
        multipart->append(part);
    }
    for (const FilePart &file : parts) {
        QHttpPart part;
        part.setRawHeader("Content-Disposition", "form-data; name=\"" + quoted(file.name) +
                                                     "\"; filename=\"" + quoted(file.fileName) + '"');
        part.setRawHeader("Content-Type", file.contentType);
        part.setBody(file.data);
        multipart->append(part);
    }
    QNetworkReply *reply = network().post(makeRequest(url), multipart);
    multipart->setParent(reply);
    watch(reply, m_acceptable, m_timeoutMs, m_maxBodyBytes, std::move(success), std::move(failure));
}

void HttpClient::setDeadline(QNetworkReply *reply, qint64 ms, std::function<void()> onExpired)
{
    Deadlines::instance().set(reply, ms, std::move(onExpired));
}

void HttpClient::clearDeadline(QNetworkReply *reply)
{
    Deadlines::instance().clear(reply);
}

std::shared_ptr<QByteArray> HttpClient::guardTransfer(QNetworkReply *reply, qint64 timeoutMs, qint64 maxBytes,
                                                      std::function<void(const QString &reason)> onAbort)
{
    auto body = std::make_shared<QByteArray>();
    auto stop = [reply, onAbort = std::move(onAbort)](const QString &reason) {
        if (!reply->isRunning())
            return;
        if (onAbort)
            onAbort(reason);
        reply->abort();
    };
    if (timeoutMs > 0) {
        setDeadline(reply, timeoutMs, [stop, timeoutMs] {
            stop(QStringLiteral("time-out after %1 s without progress").arg(timeoutMs / 1000.0));
        });
        // Any byte that moves, either way, shows the server is still there.
        QObject::connect(reply, &QNetworkReply::uploadProgress, reply,
                         [reply] { Deadlines::instance().touch(reply); });
    }
    const QString tooLarge = QStringLiteral("answer larger than %1 bytes").arg(maxBytes);
    if (maxBytes > 0) {
        QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, stop, maxBytes, tooLarge] {
            if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > maxBytes)
                stop(tooLarge);
        });
    }
    // The answer is taken from the reply as it arrives and counted, whatever its headers say: a chunked
    // answer, or one that ends when the server closes, announces no length.
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, body, stop, maxBytes, tooLarge] {
        Deadlines::instance().touch(reply);
        body->append(reply->readAll());
        if (maxBytes > 0 && body->size() > maxBytes) {
            body->clear();
            stop(tooLarge);
        }
    });
    return body;
}

void HttpClient::startMonitoring(const QString &host, std::function<void(bool reachable)> statusBlock)
{
    if (!QNetworkInformation::loadDefaultBackend() &&
        !QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        qCInfo(lcQelux) << "network monitoring: no backend on this system";
        return;
    }
    QNetworkInformation *info = QNetworkInformation::instance();
    auto report = [host, statusBlock](QNetworkInformation::Reachability reachability) {
        if (!statusBlock)
            return;
        if (reachability != QNetworkInformation::Reachability::Online &&
            reachability != QNetworkInformation::Reachability::Site) {
            statusBlock(reachability == QNetworkInformation::Reachability::Local && isLoopbackHost(host));
            return;
        }
        QHostInfo::lookupHost(host, &network(), [statusBlock](const QHostInfo &hostInfo) {
            statusBlock(!hostInfo.addresses().isEmpty());
        });
    };
    QObject::connect(info, &QNetworkInformation::reachabilityChanged, &network(), report);
    report(info->reachability());
}

} // namespace platform
