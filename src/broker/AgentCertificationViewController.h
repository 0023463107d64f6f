#pragma once

#include "ui/common/BaseViewController.h"
#include "ui/common/LostAnswer.h"
#include "ui/common/ScreenRequest.h"

#include "platform/AlertView.h"
#include "platform/ImagePickerController.h"

#include "ui/common/CustomButton.h"

#include "platform/ScrollView.h"

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QString>

// "经纪人认证": the applicant photographs a business card, or picks a photo of one, and uploads it for the
// review. Shows the card stored on the server, the review state handed over by the application, the reason
// of a failed review and the rules for the card. After an upload the application is told ("刷新文字") and
// comes back on top.
class AgentCertificationViewController final : public BaseViewController,
                                               public platform::ImagePickerControllerDelegate,
                                               public platform::AlertViewDelegate
{
    Q_OBJECT
public:
    AgentCertificationViewController();

    // "显示" when the application opened the screen; nothing from the agreement.
    QString typeStr() const { return m_typeStr; }
    void setTypeStr(const QString &typeStr) { m_typeStr = typeStr; }
    // The review state: "2", "3" or "4" from the application; nothing from the agreement.
    QString isInvitationStr() const { return m_isInvitationStr; }
    void setIsInvitationStr(const QString &state) { m_isInvitationStr = state; }

    // The photo that "确认上传" sends: 200 x 200 pixels; null until one was picked.
    QImage image() const { return m_image; }
    bool isUploading() const { return m_upload.isInFlight(); }

    // Every picked photo, of any size, becomes this many pixels square before the upload.
    static constexpr int kCardSide = 200;
    // The photo as the card's kCardSide x kCardSide picture, shown on the card area and uploaded.
    static QImage reducedCard(const QImage &photo);

    void addBtnClick();
    void ClicklogOut();
    void getCardsFromSever();
    void popVCAction(QObject *sender) override;

    // ImagePickerControllerDelegate
    void imagePickerControllerDidFinishPickingMediaWithInfo(platform::ImagePickerController *picker,
                                                            const platform::PickedMedia &info) override;
    void imagePickerControllerDidCancel(platform::ImagePickerController *picker) override;
    // AlertViewDelegate
    void alertViewClickedButtonAtIndex(platform::AlertView *alertView, int buttonIndex) override;

    static constexpr int kUploadedAlertTag = 101;

protected:
    void viewDidLoad() override;

private:
    void creatUI();
    void applyReviewState();
    bool isUnderReview() const;
    void presentPicker(platform::ImagePickerController::SourceType source);
    void cardsLoaded(const QJsonObject &answer);
    void showWholeReason();
    void uploaded(const QJsonObject &answer);
    void uploadSucceeded();

    QString m_typeStr;
    QString m_isInvitationStr;
    QImage m_image;

    QPointer<platform::ScrollView> m_bigSrcollView;
    QPointer<CustomButton> m_addBtn;
    QPointer<QLabel> m_storedCard;
    QPointer<QLabel> m_jiaImageView;
    QPointer<QLabel> m_shangchuanLB;
    QPointer<QWidget> m_shenhezhongView;
    QPointer<QLabel> m_shenhezhongLabel;
    QPointer<QWidget> m_shenheShibaiView;
    QPointer<QLabel> m_warningLB;
    QPointer<CustomButton> m_LogOutBtn;

    ScreenRequest m_cards{this, QStringLiteral("Cas"), QStringLiteral("GetUserAvatar"),
                          &AgentCertificationViewController::cardsLoaded};
    ScreenRequest m_upload{this, QStringLiteral("Cas"), QStringLiteral("AddAvatar"),
                           &AgentCertificationViewController::uploaded};
    kit::LostAnswer m_outcome{this};
};
