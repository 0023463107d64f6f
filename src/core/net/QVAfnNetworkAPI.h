#pragma once

#include <QImage>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include <functional>

// The one road from the client to the platform's server. Every action is signed, posted as a form to the
// one endpoint and answered on the main thread. Nothing cancels a request: a screen that closed before its
// answer still gets its blocks run, so blocks capture what they need (a weak_ptr to the screen, as a rule).
class QVAfnNetworkAPI final
{
public:
    // The parsed answer: always a JSON object. Apply the response envelope (ResponseEnvelope.h) to it.
    using SuccessBlock = std::function<void(const QJsonObject &answer)>;
    // A request that got no answer the client can use.
    struct Failure
    {
        // What went wrong, as a text for the log (connection refused, time-out, status 500, not JSON ...).
        QString error;
        // The request began to leave before it failed: the server may have it, and may have acted on it.
        // False only when it certainly never left (connection refused, host not found ...).
        bool mayHaveArrived = false;
    };
    using FailureBlock = std::function<void(const Failure &failure)>;
    // Upload progress (bytes sent, bytes in all); kept with the request, never called.
    using ProgressBlock = std::function<void(qint64 sent, qint64 total)>;

    // Sends module ("app") and action ("class") with the caller's parameters (text values as a rule).
    static void baseHomePageAdByAppName(const QString &appName, const QString &className,
                                        const QVariantMap &params, SuccessBlock successBlock,
                                        FailureBlock failureBlock, bool showHUD);

    // Uploads images (PNG, one part per form field) with the user id.
    static void baseImagePageAdByAppName(const QString &appName, const QString &className,
                                         const QString &userID, const QMap<QString, QImage> &params,
                                         SuccessBlock successBlock, FailureBlock failureBlock, bool showHUD);

    // Unused by the screens; kept with their addresses as settings.
    // Posts, unsigned and without parameters, to "/kvrd/app/common/findHomePageAd" on the advert server
    // (setting advertServer). The first argument is ignored.
    static void findHomePageAdByAppName(const QString &appName, SuccessBlock successBlock,
                                        FailureBlock failureBlock, bool showHUD);
    // Posts the dictionary and the images, unsigned, as a multipart form to the private upload address
    // (setting privateUploadUrl).
    static void getModiyUserInfoByDictionary(const QVariantMap &dictionary,
                                             const QMap<QString, QImage> &fileDictionary,
                                             ProgressBlock progressBlock, SuccessBlock successBlock,
                                             FailureBlock failureBlock, bool showHUD);

    // The API endpoint in the settings.
    static QString endpoint();
};
