/*
 * Attaches per-object data to any QObject through a hidden child store: a QVariant, named handler
 * and receiver callbacks, and a row height. Setters create the store on first use. Getters only
 * look it up and return defaults (a null QVariant, an empty block, -1.0) when there is none.
 * perform runs work on the global thread pool and queues its completion onto the application
 * object's thread.
 */
#include "ObjectBlocks.h"

#include <QCoreApplication>
#include <QHash>
#include <QObject>
#include <QThreadPool>

namespace util {

namespace {

// Lives as a child of the owner and so dies with it.
class ObjectBlockStore final : public QObject
{
public:
    using QObject::QObject;

    static ObjectBlockStore *of(const QObject *owner, bool create)
    {
        if (!owner)
            return nullptr;
        // A linear scan of the children; the first store found is used, so these helpers never
        // create a second store for an owner.
        for (QObject *child : owner->children()) {
            if (auto *store = dynamic_cast<ObjectBlockStore *>(child))
                return store;
        }
        // const_cast is needed because a parent takes a non-const pointer; getters pass
        // create=false, so a lookup never creates a store.
        return create ? new ObjectBlockStore(const_cast<QObject *>(owner)) : nullptr;
    }

    QVariant object;
    QHash<QString, HandlerBlock> handlers;
    QHash<QString, ReceiverBlock> receivers;
    double rowHeight = -1.0;
};

const QString kDefaultEvent = QStringLiteral("qvDefaultEventHandler");

} // namespace

void perform(std::function<void()> work, std::function<void()> completion)
{
    QThreadPool::globalInstance()->start([work = std::move(work), completion = std::move(completion)] {
        work();
        // Queued to the QCoreApplication instance, so completion runs on that object's thread
        // after work has finished.
        QMetaObject::invokeMethod(QCoreApplication::instance(), completion, Qt::QueuedConnection);
    });
}

void setQVObject(QObject *owner, const QVariant &object)
{
    if (auto *store = ObjectBlockStore::of(owner, true))
        store->object = object;
}

QVariant getQVObject(const QObject *owner)
{
    const auto *store = ObjectBlockStore::of(owner, false);
    return store ? store->object : QVariant();
}

void handlerEventWithBlock(QObject *owner, HandlerBlock block, const QString &identifier)
{
    // A later block under the same identifier replaces the earlier one.
    if (auto *store = ObjectBlockStore::of(owner, true))
        store->handlers.insert(identifier, std::move(block));
}

HandlerBlock blockForEventWithIdentifier(const QObject *owner, const QString &identifier)
{
    const auto *store = ObjectBlockStore::of(owner, false);
    return store ? store->handlers.value(identifier) : HandlerBlock();
}

void handlerDefaultEventWithBlock(QObject *owner, HandlerBlock block)
{
    handlerEventWithBlock(owner, std::move(block), kDefaultEvent);
}

HandlerBlock blockForDefaultEvent(const QObject *owner)
{
    return blockForEventWithIdentifier(owner, kDefaultEvent);
}

void receiveObject(QObject *owner, ReceiverBlock receiver, const QString &identifier)
{
    if (auto *store = ObjectBlockStore::of(owner, true))
        store->receivers.insert(identifier, std::move(receiver));
}

void sendObject(QObject *owner, const QVariant &object, const QString &identifier)
{
    const auto *store = ObjectBlockStore::of(owner, false);
    if (!store)
        return;
    const ReceiverBlock receiver = store->receivers.value(identifier);
    // An unregistered identifier yields an empty function, and nothing is called.
    if (receiver)
        receiver(object);
}

double qvRowHeight(const QObject *owner)
{
    const auto *store = ObjectBlockStore::of(owner, false);
    return store ? store->rowHeight : -1.0;
}

void setQVRowHeight(QObject *owner, double height)
{
    if (auto *store = ObjectBlockStore::of(owner, true))
        store->rowHeight = height;
}

} // namespace util
