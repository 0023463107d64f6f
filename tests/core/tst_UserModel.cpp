/*
 * Tests the single shared user model as it is filled from a login record and restored from a
 * stored login, along with the login-state helpers. scribble first puts "x" and 0.25 into chosen
 * fields, so each test can see which fields a call wrote and which it left alone. The model and
 * the stored defaults are shared by every test, and cleanup clears the login state after each one.
 */
#include "support/TestMain.h"

#include "core/model/SetModel.h"
#include "core/model/UserModel.h"
#include "core/util/LoginState.h"

#include "platform/UserDefaults.h"

namespace {

QJsonObject loginRecord()
{
    // Every key here is a text; mtime is present, yet the fill leaves the model's mtime alone.
    return QJsonObject{
        {"userid", "10086"},
        {"parent_id", "9"},
        {"bank_id", "0"},
        {"username", "张三"},
        {"idcard", "110105194912310021"},
        {"pay_pwd", "e10adc3949ba59abbe56e057f20f883e"},
        {"asset", "1000.50"},
        {"phone", "13800138000"},
        {"is_buy", "1"},
        {"ictime", "1462289400"},
        {"user_code", "U1"},
        {"is_ecoman", "0"},
        {"user_remark", ""},
        {"contacts_person", "李四"},
        {"contacts_phone", "13900139000"},
        {"zip_code", "100000"},
        {"address", "北京市"},
        {"mtime", "ignored"},
    };
}

// Values that no record holds, to see which fields a fill or a restore touches.
void scribble(UserModel &user)
{
    // "x" is a value that no record holds, so any field still reading "x" was not touched.
    user.setUse_id("x");
    user.setUse_pay_pwd("x");
    user.setUse_is_ecoman("x");
    user.setUse_user_remark("x");
    user.setUse_mtime("x");
    user.setUse_contacts_person("x");
    user.setUse_contacts_phone("x");
    user.setUse_zip_code("x");
    user.setUse_address("x");
    // Scale has no key in any record, so it shows whether a call resets fields it was not given.
    user.setUse_scale(0.25f);
}

} // namespace

class tst_UserModel : public QObject
{
    Q_OBJECT

    UserModel &user = UserModel::sharedModel();

private Q_SLOTS:
    void cleanup() { util::clearLoginState(); }

    void oneInstance()
    {
        QCOMPARE(&UserModel::sharedModel(), &user);
        QCOMPARE(&SetModel::sharedModel(), &SetModel::sharedModel());
        // A fresh settings model has no recommender.
        QVERIFY(SetModel::sharedModel().use_recommender().isNull());
    }

    void loginFillsSeventeenFields()
    {
        scribble(user);
        user.fillFromLoginRecord(loginRecord());
        QCOMPARE(user.use_id(), QString("10086"));
        QCOMPARE(user.use_parent_id(), QString("9"));
        QCOMPARE(user.use_bank_id(), QString("0"));
        QCOMPARE(user.use_username(), QStringLiteral("张三"));
        QCOMPARE(user.use_idcard(), QString("110105194912310021"));
        QCOMPARE(user.use_pay_pwd(), QString("1")); // never the digest
        QCOMPARE(user.use_asset(), QString("1000.50"));
        QCOMPARE(user.use_phone(), QString("13800138000"));
        QCOMPARE(user.use_is_buy(), QString("1"));
        QCOMPARE(user.use_ictime(), QString("1462289400"));
        QCOMPARE(user.use_user_code(), QString("U1"));
        QCOMPARE(user.use_is_ecoman(), QString("0"));
        // An empty remark stays an empty string, not null.
        QVERIFY(!user.use_user_remark().isNull());
        QVERIFY(user.use_user_remark().isEmpty());
        QCOMPARE(user.use_contacts_person(), QStringLiteral("李四"));
        QCOMPARE(user.use_contacts_phone(), QString("13900139000"));
        QCOMPARE(user.use_zip_code(), QString("100000"));
        QCOMPARE(user.use_address(), QStringLiteral("北京市"));
        // Not keyed: left alone.
        QCOMPARE(user.use_mtime(), QString("x"));
        // The scale keeps its scribbled value.
        QCOMPARE(user.use_scale(), 0.25f);
    }

    void missingOrNullKeysLeaveFieldsNull()
    {
        scribble(user);
        // The numeric userid 7 becomes "7", the empty pay_pwd stays empty, and the null is_ecoman
        // becomes null; phone and address, absent here, go from "x" to null.
        user.fillFromLoginRecord(
            QJsonObject{{"userid", 7}, {"pay_pwd", ""}, {"is_ecoman", QJsonValue::Null}});
        QCOMPARE(user.use_id(), QString("7"));
        QVERIFY(!user.use_pay_pwd().isNull()); // the empty text: no trading password set
        QVERIFY(user.use_pay_pwd().isEmpty());
        QVERIFY(user.use_is_ecoman().isNull());
        QVERIFY(user.use_phone().isNull());
        QVERIFY(user.use_address().isNull());
    }

    void restoreAtTheNextLaunchSetsThirteenFields()
    {
        util::storeLoginRecord(loginRecord());
        // The defaults are reloaded before the restore, as at the next launch.
        platform::UserDefaults::standard().reload();
        scribble(user);
        user.restoreFromStoredLogin();
        QCOMPARE(user.use_id(), QString("10086"));
        QCOMPARE(user.use_pay_pwd(), QString("1"));
        QCOMPARE(user.use_is_ecoman(), QString("0"));
        QCOMPARE(user.use_user_remark(), QString(""));
        QCOMPARE(user.use_phone(), QString("13800138000"));
        QCOMPARE(user.use_ictime(), QString("1462289400"));
        // Not restored.
        QCOMPARE(user.use_mtime(), QString("x"));
        // The contact fields, zip code and address keep "x", so the restore does not write them.
        QCOMPARE(user.use_contacts_person(), QString("x"));
        QCOMPARE(user.use_contacts_phone(), QString("x"));
        QCOMPARE(user.use_zip_code(), QString("x"));
        QCOMPARE(user.use_address(), QString("x"));
        QCOMPARE(user.use_scale(), 0.25f);
    }

    void restoreWithoutRecordLeavesThirteenFieldsNull()
    {
        // Only a user id is stored, with no record: the user counts as logged in, the restored
        // fields become null and address keeps "x".
        platform::UserDefaults::standard().setString(util::kMyUserIdKey, "10086");
        scribble(user);
        user.restoreFromStoredLogin();
        QVERIFY(util::isLoggedIn());
        QVERIFY(user.use_id().isNull());
        QVERIFY(user.use_pay_pwd().isNull());
        QVERIFY(user.use_is_ecoman().isNull());
        QVERIFY(user.use_user_remark().isNull());
        QCOMPARE(user.use_address(), QString("x"));
    }

    void blankStoredIdIsNotLoggedIn()
    {
        // A blank id and the text "(null)" both count as not logged in.
        platform::UserDefaults::standard().setString(util::kMyUserIdKey, " ");
        QVERIFY(!util::isLoggedIn());
        platform::UserDefaults::standard().setString(util::kMyUserIdKey, "(null)");
        QVERIFY(!util::isLoggedIn());
    }

    void logoutKeepsTheModel()
    {
        util::storeLoginRecord(QJsonObject{{"userid", "1"}, {"is_ecoman", "1"}});
        user.fillFromLoginRecord(util::storedLoginRecord());
        // Clearing the login state leaves the model's filled values as they were.
        util::clearLoginState();
        QVERIFY(!util::isLoggedIn());
        QCOMPARE(user.use_is_ecoman(), QString("1"));
    }
};

QELUX_TEST_MAIN(tst_UserModel)

#include "tst_UserModel.moc"
