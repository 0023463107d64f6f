#pragma once

#include "QVAfnNetworkAPI.h"

#include "platform/HttpClient.h"

#include <QImage>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

// One request in flight. It registers with QVAfnNetworkHandler when created and unregisters after its
// block has run; the handler's list and the HTTP client's completion keep it alive until then. It holds no
// reference to the screen that sent it.
class QVAfnNetworkItem final : public std::enable_shared_from_this<QVAfnNetworkItem>
{
    // Only the item's own makers can name it: one allocation holds the item and its count.
    struct Passkey
    {
        explicit Passkey() = default;
    };

public:
    explicit QVAfnNetworkItem(Passkey) {}

    using SuccessBlock = QVAfnNetworkAPI::SuccessBlock;
    using FailureBlock = QVAfnNetworkAPI::FailureBlock;
    using ProgressBlock = QVAfnNetworkAPI::ProgressBlock;
    using StartBlock = std::function<void()>;

    // The only type that is sent: a POST of a form or a multipart form.
    static constexpr int kPost = 2;

    // Stores the arguments, registers, shows the modal indicator when it asked for it and is the only
    // request in flight, and for type 2 posts the form URL-encoded.
    static std::shared_ptr<QVAfnNetworkItem>
    initWithtype(int networkType, const QString &url, const QVariantMap &params, QObject *delegate,
                 uint hashValue, bool showHUD, SuccessBlock successBlock, FailureBlock failureBlock);
    // The same for a signed action: the caller's parameters with "app", "class" and "sign" set over them,
    // sent without that form being built (params() builds it when asked).
    static std::shared_ptr<QVAfnNetworkItem> initSigned(int networkType, const QString &url,
                                                        const QVariantMap &params, const QString &appName,
                                                        const QString &className, const QString &sign,
                                                        QObject *delegate, uint hashValue, bool showHUD,
                                                        SuccessBlock successBlock, FailureBlock failureBlock);
    // The same for a multipart upload: the text fields, then one PNG part per image, named by its key. The
    // images are not kept; the indicator, when shown, lets touches through.
    static std::shared_ptr<QVAfnNetworkItem>
    initUploadWithtype(int networkType, const QString &url, const QVariantMap &params,
                       const QMap<QString, QImage> &images, QObject *delegate, uint hashValue, bool showHUD,
                       ProgressBlock progressBlock, SuccessBlock successBlock, FailureBlock failureBlock);
    // Stores type, URL, owner and hash only: neither registers nor sends.
    static std::shared_ptr<QVAfnNetworkItem>
    initDownloadWithtype(int networkType, const QString &url, QObject *delegate, uint hashValue,
                         StartBlock startBlock, SuccessBlock successBlock, FailureBlock failureBlock);

    // A new HTTP client configured for this layer: the seven accepted content types, UTF-8, 60 seconds.
    static platform::HttpClient getHTTPManager();
    // Starts watching whether the reachability host can be reached, with a status block that does nothing.
    void reach();

    int networkType() const { return m_networkType; }
    QString url() const { return m_url; }
    QVariantMap params() const;
    QObject *delegate() const { return m_delegate; }
    uint hashValue() const { return m_hashValue; }
    bool showHUD() const { return m_showHUD; }
    SuccessBlock successBlock() const { return m_successBlock; }
    FailureBlock failureBlock() const { return m_failureBlock; }
    ProgressBlock progressBlock() const { return m_progressBlock; }

private:
    // What a sending item and an uploading item both keep of their arguments.
    static std::shared_ptr<QVAfnNetworkItem> make(int networkType, const QString &url,
                                                  const QVariantMap &params, QObject *delegate,
                                                  uint hashValue, bool showHUD, SuccessBlock successBlock,
                                                  FailureBlock failureBlock);
    void registerAndShowHUD(bool blocksTouches);
    // Posts the item's form, encoded, to its URL; the answer comes back to finish() or fail().
    void postForm(const QByteArray &body);
    void finish(const QJsonDocument &json, const platform::HttpClient::Result &result, bool upload);
    void fail(const platform::HttpClient::Result &result, bool upload);
    void unregister();

    int m_networkType = kPost;
    QString m_url;
    QVariantMap m_params;
    // A signed action's "app", "class" and "sign", set over m_params.
    bool m_signed = false;
    QString m_app;
    QString m_class;
    QString m_sign;
    QObject *m_delegate = nullptr;
    uint m_hashValue = 0;
    bool m_showHUD = false;
    SuccessBlock m_successBlock;
    FailureBlock m_failureBlock;
    ProgressBlock m_progressBlock;
};
