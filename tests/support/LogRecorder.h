// What the program logs while a recorder stands, from whichever thread it logs.
#pragma once

#include <QByteArray>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QtGlobal>

#include <atomic>

namespace testsupport {

// Keeps every message logged while it stands (of one category, when given) and hands each on to the handler
// before it, so that the test's own output still shows them; a quiet recorder keeps them to itself. The
// handler before comes back when it goes. One recorder stands at a time.
class LogRecorder final
{
public:
    enum class Output { PassOn, Quiet };

    explicit LogRecorder(Output output = Output::PassOn, QByteArray category = QByteArray())
        : m_output(output), m_category(std::move(category))
    {
        Q_ASSERT(!s_current.load());
        s_current = this;
        m_previous = qInstallMessageHandler(record);
    }
    ~LogRecorder()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    LogRecorder(const LogRecorder &) = delete;
    LogRecorder &operator=(const LogRecorder &) = delete;

    QStringList lines() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines;
    }
    QStringList containing(const QString &text) const { return lines().filter(text); }
    void clear()
    {
        QMutexLocker lock(&m_mutex);
        m_lines.clear();
    }

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        LogRecorder *recorder = s_current;
        if (!recorder)
            return;
        if (recorder->m_category.isEmpty() || QByteArray(context.category) == recorder->m_category) {
            QMutexLocker lock(&recorder->m_mutex);
            recorder->m_lines << message;
        }
        if (recorder->m_output == Output::PassOn && recorder->m_previous)
            recorder->m_previous(type, context, message);
    }

    static inline std::atomic<LogRecorder *> s_current{nullptr};
    const Output m_output;
    const QByteArray m_category;
    QtMessageHandler m_previous = nullptr;
    mutable QMutex m_mutex;
    QStringList m_lines;
};

} // namespace testsupport
