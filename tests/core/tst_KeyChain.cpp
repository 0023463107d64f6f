/*
 * Checks the file-backed keychain. Texts and maps of texts saved under a name come back equal, and
 * any other value is refused and leaves no file. A damaged file or a FIFO in the file's place
 * reads as no value and is moved aside as a corrupt-* copy. init deletes the keychain file and its
 * keychain.json.* side files before each test, so every test starts with nothing stored. The fuzz
 * tests feed corpus files and thousands of seeded mutations of them through itemsFromBytes and
 * valueOfItem, and expect nothing but text-shaped values out.
 */
#include "support/FifoWatch.h"
#include "support/TestMain.h"

#include "core/util/KeyChain.h"
#include "core/util/KeychainManager.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

namespace {

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeKeychainFile(const QByteArray &bytes)
{
    QFile file(KeyChain::filePath());
    // Truncate so no tail of an earlier, longer file remains. A failing QVERIFY here returns only
    // from this helper, but the failure is still recorded for the running test.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A value the reader may give: nothing, a text, or a dictionary of texts.
bool isTextValue(const QVariant &value)
{
    // An invalid QVariant passes, because a missing or unreadable item reads as no value.
    if (!value.isValid() || value.typeId() == QMetaType::QString)
        return true;
    if (value.typeId() != QMetaType::QVariantMap)
        return false;
    const QVariantMap map = value.toMap();
    // An empty map passes, since all_of holds on no elements.
    return std::all_of(map.begin(), map.end(),
                       [](const QVariant &v) { return v.typeId() == QMetaType::QString; });
}

} // namespace

class tst_KeyChain : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        // Removes the keychain and every keychain.json.* file, including temporaries and
        // moved-aside copies. Otherwise one test's files would be seen by the next.
        QFile::remove(KeyChain::filePath());
        for (const QString &name : QDir(testsupport::dataDir()).entryList({"keychain.json.*"}))
            QFile::remove(QDir(testsupport::dataDir()).filePath(name));
    }

    void textsAndDictionariesOfTextsRoundTrip()
    {
        KeyChain::saveKeychain("text", QStringLiteral("s3cret-密码"));
        KeyChain::saveKeychain("map", QVariantMap{{"a", QStringLiteral("1")}, {"b", QStringLiteral("二")}});
        QCOMPARE(KeyChain::loadKeychain("text"), QVariant(QStringLiteral("s3cret-密码")));
        QCOMPARE(KeyChain::loadKeychain("map"),
                 QVariant(QVariantMap{{"a", QStringLiteral("1")}, {"b", QStringLiteral("二")}}));
        // The raw file must not hold the secret as plain bytes.
        QVERIFY(!contentsOf(KeyChain::filePath()).contains("s3cret"));
    }

    // Nothing but texts goes in, so nothing but texts can come out.
    void otherValuesAreNotStored_data()
    {
        QTest::addColumn<QVariant>("value");
        // Each row is neither a text nor a map of texts. The map row fails only because one entry
        // is a number.
        QTest::newRow("number") << QVariant(12);
        QTest::newRow("list") << QVariant(QVariantList{"a"});
        QTest::newRow("map holding a number") << QVariant(QVariantMap{{"a", 1}});
        QTest::newRow("bytes") << QVariant(QByteArray("\x01\x02"));
    }

    void otherValuesAreNotStored()
    {
        QFETCH(QVariant, value);
        // ignoreMessage keeps the warning out of the log and fails the test if the warning is
        // never emitted. The pattern also requires the item's name in it.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("keychain: not storing \"item\""));
        KeyChain::saveKeychain("item", value);
        // init left no file, so a file here would mean the refused value was written.
        QVERIFY(!QFile::exists(KeyChain::filePath()));
        QVERIFY(!KeyChain::loadKeychain("item").isValid());
    }

    // A FIFO in the file's place neither holds the client nor loses the items saved after it.
    void fifoIsMovedAsideUnread()
    {
        // FifoWatch puts a FIFO where the keychain file goes. Opening a FIFO for reading blocks
        // until a writer appears, so the load must not open it. A true result from stop means it
        // was opened.
        testsupport::FifoWatch fifo(KeyChain::filePath());
        QVERIFY(fifo.isMade());
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("keychain: the stored file was unreadable .*it is a FIFO.*"));
        QVERIFY(!KeyChain::loadKeychain("text").isValid());
        QVERIFY2(!fifo.stop(), "the FIFO was opened");
        // QDir::System is needed because a FIFO is not a regular file, and entryList would
        // otherwise not list the moved-aside copy.
        QCOMPARE(QDir(testsupport::dataDir()).entryList({"keychain.json.corrupt-*"}, QDir::System).size(), 1);
        // Once the FIFO is moved aside, saving must create a new regular file that the next load
        // reads.
        KeyChain::saveKeychain("text", QStringLiteral("kept"));
        QCOMPARE(KeyChain::loadKeychain("text"), QVariant(QStringLiteral("kept")));
    }

    // Every bad file of the fuzz corpus reads as no value: the client goes on without the keychain's items.
    // A file that is not JSON at all is moved aside, not overwritten.
    void malformedFilesReadAsEmpty_data()
    {
        QTest::addColumn<QString>("path");
        const QDir corpus(QStringLiteral(QELUX_FUZZ_CORPUS "/keychain"));
        const QStringList bad = corpus.entryList({"bad-*"}, QDir::Files);
        // Only bad-* files become rows. Requiring at least ten makes a missing or renamed corpus
        // fail instead of passing with no rows.
        QVERIFY(bad.size() >= 10);
        for (const QString &name : bad)
            QTest::newRow(qPrintable(name)) << corpus.filePath(name);
    }

    void malformedFilesReadAsEmpty()
    {
        QFETCH(QString, path);
        const QByteArray bytes = contentsOf(path);
        writeKeychainFile(bytes);
        bool valid = false;
        // valid tells whether the bytes parsed at all, and that picks the expected warning. An
        // unparsable file is reported as unreadable. A parsable one that holds the client's item
        // fails only when that item is unarchived.
        const QJsonObject items = KeyChain::itemsFromBytes(bytes, &valid);
        if (!valid)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression("keychain: the stored file was unreadable.*"));
        else if (items.contains("com.qelux.client"))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Unarchive of com.qelux.client failed.*"));
        // Whatever the file holds, the manager's password read and a direct read of the item both
        // give no value.
        QVERIFY(KeychainManager::readPassword().isNull());
        QVERIFY(!KeyChain::valueOfItem(items.value("com.qelux.client")).isValid());
        if (!valid) {
            const QDir dir(testsupport::dataDir());
            // An unparsable file must survive, byte for byte, as the moved-aside corrupt-* copy.
            QCOMPARE(contentsOf(dir.filePath(dir.entryList({"keychain.json.corrupt-*"}).value(0))), bytes);
        }
    }

    // The reader's own fuzz, in the default run: a few thousand mutations of every corpus file, each read
    // to the end. Nothing crashes and nothing but texts comes out.
    void mutatedFilesNeverCrashTheReader()
    {
        const QDir corpus(QStringLiteral(QELUX_FUZZ_CORPUS "/keychain"));
        // A fixed seed gives every run the same mutations, so a failing input can be reproduced.
        QRandomGenerator random(20150701);
        int read = 0;
        for (const QString &name : corpus.entryList(QDir::Files)) {
            const QByteArray original = contentsOf(corpus.filePath(name));
            for (int round = 0; round < 300; ++round) {
                QByteArray bytes = original;
                // Each round makes one to four edits: overwrite a byte, insert a byte, or remove
                // one to eight bytes. QByteArray::remove past the end only cuts what remains.
                for (int edits = 1 + random.bounded(4); edits > 0; --edits) {
                    // On empty bytes the position is 0, the overwrite is skipped and remove does
                    // nothing, so only an insert has effect.
                    const int at = bytes.isEmpty() ? 0 : random.bounded(int(bytes.size()));
                    switch (random.bounded(3)) {
                    case 0:
                        if (!bytes.isEmpty())
                            bytes[at] = char(random.bounded(256));
                        break;
                    case 1:
                        bytes.insert(at, char(random.bounded(256)));
                        break;
                    default:
                        bytes.remove(at, 1 + random.bounded(8));
                    }
                }
                const QJsonObject items = KeyChain::itemsFromBytes(bytes);
                for (auto it = items.begin(); it != items.end(); ++it)
                    QVERIFY(isTextValue(KeyChain::valueOfItem(it.value())));
                ++read;
            }
        }
        // At 300 rounds per file, passing needs at least 17 corpus files, since 17 × 300 = 5100
        // and 16 × 300 = 4800.
        QVERIFY(read > 5000);
    }

    void staleTemporariesAreRemoved()
    {
        const QDir dir(testsupport::dataDir());
        // Every file except Zz99zz is back-dated an hour, so only age separates it from Ab12Cd.
        // The corrupt-* copy is old as well, yet must be kept.
        const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
        for (const char *name :
             {"keychain.json.Ab12Cd", "keychain.json.Zz99zz", "keychain.json.corrupt-20150701"}) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Flushing before setFileTime stops a write at close from resetting the back-dated
            // time.
            file.write("{");
            file.flush();
            if (QByteArray(name) != "keychain.json.Zz99zz")
                QVERIFY(file.setFileTime(hourAgo, QFileDevice::FileModificationTime));
        }
        KeyChain::removeStaleFiles();
        QVERIFY(!QFile::exists(dir.filePath("keychain.json.Ab12Cd")));
        QVERIFY(QFile::exists(dir.filePath("keychain.json.Zz99zz")));           // a write may be running
        QVERIFY(QFile::exists(dir.filePath("keychain.json.corrupt-20150701"))); // kept for the user
    }
};

QELUX_TEST_MAIN(tst_KeyChain)
#include "tst_KeyChain.moc"
