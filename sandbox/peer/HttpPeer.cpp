#include "HttpPeer.h"

#include <QCryptographicHash>
#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpSocket>

namespace peer {

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 307:
        return "Temporary Redirect";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

void write(QTcpSocket *socket, const Response &response)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.statusCode) + ' ' +
                     reasonPhrase(response.statusCode) + "\r\n";
    if (!response.contentType.isEmpty())
        out += "Content-Type: " + response.contentType + "\r\n";
    for (const auto &[name, value] : response.headers)
        out += name + ": " + value + "\r\n";
    const qsizetype announced = response.truncated ? response.body.size() * 2 + 16 : response.body.size();
    out += "Content-Length: " + QByteArray::number(announced) + "\r\n";
    out += response.truncated ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
    out += response.body;
    socket->write(out);
    if (response.truncated)
        socket->disconnectFromHost();
}

QByteArray headerParameter(const QByteArray &header, const QByteArray &name)
{
    for (QByteArray piece : header.split(';')) {
        piece = piece.trimmed();
        if (piece.toLower().startsWith(QByteArray(name + '='))) {
            QByteArray value = piece.mid(name.size() + 1).trimmed();
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

void parseMultipart(Request &request)
{
    const QByteArray boundary = headerParameter(request.contentType, "boundary");
    if (boundary.isEmpty())
        return;
    const QByteArray delimiter = "--" + boundary;
    const QByteArray &body = request.body;
    qsizetype at = body.indexOf(delimiter);
    while (at >= 0) {
        at += delimiter.size();
        if (body.mid(at, 2) == "--")
            break;
        if (body.mid(at, 2) == "\r\n")
            at += 2;
        const qsizetype headerEnd = body.indexOf("\r\n\r\n", at);
        if (headerEnd < 0)
            break;
        const qsizetype next = body.indexOf(QByteArray("\r\n" + delimiter), headerEnd + 4);
        if (next < 0)
            break;
        Part part;
        for (const QByteArray &line : body.mid(at, headerEnd - at).split('\n')) {
            const QByteArray trimmed = line.trimmed();
            const qsizetype colon = trimmed.indexOf(':');
            if (colon < 0)
                continue;
            const QByteArray name = trimmed.left(colon).trimmed().toLower();
            const QByteArray value = trimmed.mid(colon + 1).trimmed();
            if (name == "content-disposition") {
                part.name = QString::fromUtf8(headerParameter(value, "name"));
                part.fileName = QString::fromUtf8(headerParameter(value, "filename"));
            } else if (name == "content-type") {
                part.contentType = value;
            }
        }
        part.data = body.mid(headerEnd + 4, next - headerEnd - 4);
        if (part.fileName.isEmpty() && part.contentType.isEmpty())
            request.form.insert(part.name, QString::fromUtf8(part.data));
        else
            request.parts.append(part);
        at = next + 2;
    }
}

} // namespace

Response Response::json(const QJsonObject &object, int statusCode)
{
    Response response;
    response.statusCode = statusCode;
    response.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return response;
}

Response Response::raw(const QByteArray &body, const QByteArray &contentType, int statusCode)
{
    Response response;
    response.statusCode = statusCode;
    response.contentType = contentType;
    response.body = body;
    return response;
}

QJsonObject envelope(int status, const QString &msg, const QJsonValue &data)
{
    return {{QStringLiteral("status"), status},
            {QStringLiteral("msg"), msg},
            {QStringLiteral("data"), data.isUndefined() || data.isNull() ? QJsonValue(QJsonArray()) : data}};
}

QString signature(const QString &app, const QString &action, const QString &key)
{
    return QString::fromLatin1(
        QCryptographicHash::hash((app + action + key).toUtf8(), QCryptographicHash::Md5).toHex());
}

bool isSignedWith(const Request &request, const QString &key)
{
    return request.form.value(QStringLiteral("sign")) == signature(request.app(), request.action(), key);
}

Form parseUrlEncoded(const QByteArray &body)
{
    Form form;
    for (const QByteArray &pair : body.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype eq = pair.indexOf('=');
        QByteArray key = eq < 0 ? pair : pair.left(eq);
        QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        key.replace('+', ' ');
        value.replace('+', ' ');
        form.insert(QString::fromUtf8(QByteArray::fromPercentEncoding(key)),
                    QString::fromUtf8(QByteArray::fromPercentEncoding(value)));
    }
    return form;
}

void parseBody(Request &request)
{
    const QByteArray type = request.contentType.toLower();
    if (type.startsWith("application/x-www-form-urlencoded"))
        request.form = parseUrlEncoded(request.body);
    else if (type.startsWith("multipart/form-data"))
        parseMultipart(request);
}

Server::Server(Handler handler, QObject *parent) : QAbstractHttpServer(parent), m_handler(std::move(handler))
{}

quint16 Server::listenOnLoopback(quint16 port)
{
    m_port = listen(QHostAddress::LocalHost, port);
    return m_port;
}

QUrl Server::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

bool Server::handleRequest(const QHttpServerRequest &httpRequest, QTcpSocket *socket)
{
    Request request;
    switch (httpRequest.method()) {
    case QHttpServerRequest::Method::Get:
        request.method = "GET";
        break;
    case QHttpServerRequest::Method::Post:
        request.method = "POST";
        break;
    default:
        request.method = "OTHER";
        break;
    }
    request.path = httpRequest.url().path();
    request.headers = httpRequest.headers();
    request.contentType = httpRequest.value("content-type");
    request.body = httpRequest.body();
    parseBody(request);

    const QPointer<QTcpSocket> target(socket);
    auto replied = std::make_shared<bool>(false);
    m_handler(request, [target, replied](const Response &response) {
        if (*replied)
            return;
        *replied = true;
        if (target && target->state() == QAbstractSocket::ConnectedState)
            write(target, response);
    });
    return true;
}

void Server::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    Q_UNUSED(request);
    write(socket, Response::raw("not found", "text/plain", 404));
}

} // namespace peer
