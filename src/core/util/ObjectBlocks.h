#pragma once

#include <QString>
#include <QVariant>

#include <functional>

class QObject;

// Blocks and values hung on any QObject (they live as long as the object), and work run in the
// background with a completion on the main thread.
namespace util {

using HandlerBlock = std::function<void()>;
using ReceiverBlock = std::function<void(const QVariant &object)>;

// Runs work on the global thread pool, then completion on the main thread. Both are needed.
void perform(std::function<void()> work, std::function<void()> completion);

void setQVObject(QObject *owner, const QVariant &object);
QVariant getQVObject(const QObject *owner);

void handlerEventWithBlock(QObject *owner, HandlerBlock block, const QString &identifier);
// An empty block when none is kept.
HandlerBlock blockForEventWithIdentifier(const QObject *owner, const QString &identifier);
// The same under the identifier "qvDefaultEventHandler".
void handlerDefaultEventWithBlock(QObject *owner, HandlerBlock block);
HandlerBlock blockForDefaultEvent(const QObject *owner);

// Keeps the receiver for the identifier ("QVObjectSingleObjectDictionary" when none is named);
// sendObject runs it with the object, and does nothing when no receiver is kept.
void receiveObject(QObject *owner, ReceiverBlock receiver,
                   const QString &identifier = QStringLiteral("QVObjectSingleObjectDictionary"));
void sendObject(QObject *owner, const QVariant &object,
                const QString &identifier = QStringLiteral("QVObjectSingleObjectDictionary"));

// -1.0 until set.
double qvRowHeight(const QObject *owner);
void setQVRowHeight(QObject *owner, double height);

} // namespace util
