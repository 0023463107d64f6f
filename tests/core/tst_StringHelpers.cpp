/*
 * Checks string helpers: MD5 hex digests of text taken as UTF-8, rich text that colours and sizes
 * the first match of a target, removal of HTML entities and .NET XML wrappers, URL percent-coding
 * and its reverse, and key lookup in JSON objects and variant maps with an empty-string fallback.
 */
#include "support/TestMain.h"

#include "core/util/Fonts.h"
#include "core/util/StringHelpers.h"

#include <QLabel>
#include <QTextDocument>

class tst_StringHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void md5_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digest");
        QTest::newRow("empty") << ""
                               << "d41d8cd98f00b204e9800998ecf8427e";
        QTest::newRow("abc") << "abc"
                             << "900150983cd24fb0d6963f7d28e17f72";
        QTest::newRow("six digits") << "123456"
                                    << "e10adc3949ba59abbe56e057f20f883e";
        // The digest is over the text's UTF-8 bytes, not over its UTF-16 code units.
        QTest::newRow("Chinese as UTF-8") << QStringLiteral("中文") << "a7bac2239fcdcb3a067903d8077c4a07";
    }

    void md5()
    {
        QFETCH(QString, text);
        QTEST(util::md5(text), "digest");
    }

    void targetInColourAndFont()
    {
        const QString text = QStringLiteral("金额将自动打入招商银行(尾号1234)的卡");
        const QString rich = util::attributStrWithTargetStr(text, QStringLiteral("(尾号1234)"),
                                                            QColor(61, 171, 237), util::systemFont(15));
        // QColor(61, 171, 237) is written as hex: 61 is 3d, 171 is ab and 237 is ed.
        QVERIFY(rich.contains(QStringLiteral("<span style=\"color:#3dabed;")));
        QVERIFY(rich.contains(QStringLiteral("font-size:15px;")));
        QTextDocument document;
        document.setHtml(rich);
        // Read back through QTextDocument, the rich text gives the original text, so the markup
        // adds no visible characters.
        QCOMPARE(document.toPlainText(), text);
    }

    void onlyTheFirstOccurrenceIsStyled()
    {
        // In "a<b>a" only the first "a" is wrapped; the rest is escaped, so <b> appears as
        // &lt;b&gt;.
        const QString rich = util::attributStrWithTargetStr("a<b>a", "a", Qt::red, util::systemFont(15));
        QCOMPARE(rich.count(QStringLiteral("<span")), 1);
        QVERIFY(rich.contains(QStringLiteral("&lt;b&gt;")));
    }

    void missingTargetGivesThePlainText()
    {
        // With no match there is no span, but the text is still escaped, since the document reads
        // back "1 < 2".
        const QString rich = util::attributStrWithTargetStr("1 < 2", "x", Qt::red, util::systemFont(15));
        QVERIFY(!rich.contains(QStringLiteral("<span")));
        // Also given to a rich-text label; only the document's reading is checked.
        QLabel label;
        label.setTextFormat(Qt::RichText);
        label.setText(rich);
        QTextDocument document;
        document.setHtml(rich);
        QCOMPARE(document.toPlainText(), QString("1 < 2"));
        // An empty target also gives no span.
        QVERIFY(!util::attributStrWithTargetStr("abc", QString(), Qt::red, util::systemFont(15))
                     .contains(QStringLiteral("<span")));
    }

    void htmlSpecialStrings()
    {
        // CR, LF and tab are removed, the entities are decoded, and &nbsp; becomes a space.
        QCOMPARE(util::ignoreHTMLSpecialString("a\r\n\tb&gt;c&lt;d&amp;e&nbsp;f"), QString("ab>c<d&e f"));
        // Entities are decoded once: &amp;gt; becomes &gt;, not >.
        QCOMPARE(util::ignoreHTMLSpecialString("&amp;gt;"), QString("&gt;"));
    }

    void dotNetStrings()
    {
        // The element's text is kept, the backslash and newline are dropped, and the escaped br
        // and p tags go, leaving "abcde".
        QCOMPARE(util::ignoreDotNetSpecialString(
                     "<?xml version=\"1.0\"?><string "
                     "xmlns=\"http://tempuri.org/\">a\\b\nc&lt;br&gt;d&lt;p&gt;e</string>"),
                 QString("abcde"));
        // Text from nested elements is joined in order.
        QCOMPARE(util::ignoreDotNetSpecialString("<r><x>1</x><y>2</y></r>"), QString("12"));
        // Input that is not XML gives an empty string.
        QCOMPARE(util::ignoreDotNetSpecialString("not xml"), QString());
    }

    void urlCoding()
    {
        const QString text = QStringLiteral("http://a.b/c?d=中 文&e=1#f");
        const QString coded = util::urlCodingToUTF8(text);
        // Only the non-ASCII characters and the space are encoded; ?, & and # stay as they are.
        QCOMPARE(coded, QString("http://a.b/c?d=%E4%B8%AD%20%E6%96%87&e=1#f"));
        // Decoding the coded form gives the original text back.
        QCOMPARE(util::urlDecodingToUrlString(coded), text);
    }

    void objectForQVKey()
    {
        const QJsonObject dict{{"a", 1}, {"n", QJsonValue::Null}};
        QCOMPARE(util::objectForQVKey(dict, "a"), QJsonValue(1));
        // A stored null comes back as null; a missing key gives "", not an undefined value.
        QCOMPARE(util::objectForQVKey(dict, "n"), QJsonValue(QJsonValue::Null));
        QCOMPARE(util::objectForQVKey(dict, "missing"), QJsonValue(""));
        const QVariantMap map{{"img", 5}};
        QCOMPARE(util::objectForQVKey(map, "img"), QVariant(5));
        // Variant maps follow the same rule, with an empty QString for a missing key.
        QCOMPARE(util::objectForQVKey(map, "missing"), QVariant(QString("")));
    }
};

QELUX_TEST_MAIN(tst_StringHelpers)

#include "tst_StringHelpers.moc"
