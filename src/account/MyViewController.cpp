/*
 * Runs the "我" tab: a fixed image header with the accumulated income, a table whose header strip
 * shows yesterday's income and the balance, and four sections of menu rows. Each viewDidAppear
 * empties m_dataMuDic, reloads the table and sends m_moneyDetail. moneyDetailLoaded then fills the
 * labels and table from the answer's data. Row taps push screens through push(), which does
 * nothing without a navigation controller. The bank-card row needs the figures: tapped while
 * m_dataMuDic is empty, it sets m_bankCardWaits and asks again, the answer opens the card screen,
 * and a failure or refusal clears the flag.
 */
#include "MyViewController.h"

#include "HomeMoneyTableViewCell.h"
#include "MoreViewController.h"
#include "SetTableViewController.h"

#include "broker/MessagesViewController.h"
#include "broker/QRCodeViewController.h"
#include "funds/AllMoneyViewController.h"
#include "funds/BangDingBankViewController.h"
#include "funds/MQLXWBViewController.h"
#include "funds/ShyiRecordViewController.h"
#include "funds/YuEZhangViewController.h"
#include "products/MyManageMoneyMattersViewController.h"
#include "products/VoucherViewController.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"
#include "ui/common/CustomButton.h"
#include "ui/common/Images.h"
#include "ui/common/Shell.h"
#include "ui/common/Style.h"
#include "ui/common/Tip.h"

#include "platform/NavigationController.h"
#include "platform/View.h"

#include <QLabel>

#include <utility>

namespace {

const QString kCellIdentifier = QStringLiteral("cell");

QColor boundGreen()
{
    // Green from HSV with hue 0.34, saturation 0.4 and value 0.67, used for the "已绑定" text.
    return QColor::fromHsvF(0.34f, 0.4f, 0.67f);
}

QLabel *addImage(QWidget *parent, const QRectF &frame, const QString &name)
{
    // The label has no text, only a pixmap scaled to fill its frame.
    auto *image = new QLabel(parent);
    platform::setFrame(image, frame);
    image->setScaledContents(true);
    image->setPixmap(imageNamed(name));
    return image;
}

// A clear area whose tap runs the handler.
CustomButton *addTapArea(QWidget *parent, const QRectF &frame, const QString &name)
{
    // No text or image is set, so only the frame and object name set it apart.
    auto *area = new CustomButton(parent);
    area->setObjectName(name);
    platform::setFrame(area, frame);
    return area;
}

} // namespace

MyViewController::MyViewController()
{
    // Both handlers share giveUp, so a waiting bank-card tap is dropped however the request fails.
    // A refusal also shows the message from the answer.
    const auto giveUp = [this] { m_bankCardWaits = false; };
    m_moneyDetail.setFailureHandler(giveUp);
    m_moneyDetail.setRefusalHandler([giveUp](const QJsonObject &answer) {
        giveUp();
        kit::showTip(envelope::message(answer));
    });
}

MyViewController::~MyViewController()
{
    // The table is held by QPointer. If it still exists, its callbacks are cleared so it does not
    // reach this destroyed controller.
    if (m_showTableView) {
        m_showTableView->setDataSource(nullptr);
        m_showTableView->setDelegate(nullptr);
    }
}

void MyViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    uiHUD();
}

void MyViewController::uiHUD()
{
    platform::setBackgroundColor(view(), style::backgroundGrey());
    // These are parallel lists indexed by row in sections 0 and 1. Their lengths of 3 and 2 must
    // match numberOfRowsInSection.
    m_imageArrOne = {QStringLiteral("myAllmoney"), QStringLiteral("myLicai"), QStringLiteral("myCount")};
    m_titleArrOne = {QStringLiteral("总资产"), QStringLiteral("我的理财"), QStringLiteral("代金券")};
    m_imageArrTwo = {QStringLiteral("myYinHang"), QStringLiteral("myTwoweima")};
    m_titleArrTwo = {QStringLiteral("银行卡"), QStringLiteral("二维码")};
    // The header is 184 tall, and the table built next starts at y 184 directly under it.
    creatUIHeard();
    creatTableView();
}

void MyViewController::creatUIHeard()
{
    const double w = view()->width();
    auto *header = addImage(view(), QRectF(0, 0, w, 184), QStringLiteral("hudBack"));
    header->setObjectName(QStringLiteral("hudBack"));

    util::makeLabel(header, QRectF(0, 20, w, 44), QStringLiteral("我"),
                    {.size = 19, .color = Qt::white, .alignment = Qt::AlignCenter});

    auto *invite = new CustomButton(header);
    invite->setObjectName(QStringLiteral("inviteButton"));
    platform::setFrame(invite, QRectF(w - 60, 27, 60, 30));
    invite->setText(QStringLiteral("邀请"));
    invite->setTitleFont(util::systemFont(14));
    invite->setTitleColor(Qt::white);
    invite->setTitleAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The button is passed as sender, though rightBtnClick does not use it.
    connect(invite, &QAbstractButton::clicked, this, [this, invite] { rightBtnClick(invite); });

    // The icon's right edge is 32 and its bottom 98. So the caption starts at x 37, y 83, and the
    // income label at y 113.
    const QRectF icon(20, 84, 12, 14);
    addImage(header, icon, QStringLiteral("yesterday"));
    util::makeLabel(header, QRectF(icon.right() + 5, icon.top() - 1, w - 60, 15),
                    QStringLiteral("累计收益(元)"), {.size = 13, .color = style::captionBlue()});

    m_moneyLb = util::makeLabel(header, QRectF(20, icon.bottom() + 15, w - 20, 40), QString(),
                                {.size = 20, .color = Qt::white});
    m_moneyLb->setObjectName(QStringLiteral("moneyLb"));
    // Rich text is needed for incomeText's two font sizes to show.
    m_moneyLb->setTextFormat(Qt::RichText);

    util::makeLabel(header, QRectF(20, 152, w - 50, 20), QStringLiteral("收益记录"),
                    {.size = 14, .color = style::captionBlue(), .alignment = Qt::AlignRight});
    addImage(header, QRectF(w - 20, 154, 10, 15), QStringLiteral("myRightTT"));
    // The tap area spans the full width at the caption's height, so a tap on the text or the arrow
    // opens the income records.
    CustomButton *records = addTapArea(header, QRectF(0, 154, w, 15), QStringLiteral("incomeRecordsArea"));
    connect(records, &QAbstractButton::clicked, this, &MyViewController::tapTTClick);
}

void MyViewController::creatTableView()
{
    const double w = view()->width();
    const double h = view()->height();
    m_showTableView = new platform::TableView(platform::TableViewStyle::Plain);
    m_showTableView->setObjectName(QStringLiteral("showTableView"));
    // The table starts at 184 and is h−244 tall, so it ends 60 above the view's bottom.
    platform::setFrame(m_showTableView, QRectF(0, 184, w, h - 244));
    platform::setBackgroundColor(m_showTableView, style::backgroundGrey());
    m_showTableView->setShowsVerticalScrollIndicator(false);
    m_showTableView->setShowsHorizontalScrollIndicator(false);
    m_showTableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    m_showTableView->setDataSource(this);
    m_showTableView->setDelegate(this);
    m_showTableView->setTableHeaderView(tableHeardView());
    platform::addSubview(view(), m_showTableView);
}

QWidget *MyViewController::tableHeardView()
{
    const double w = view()->width();
    auto *strip = new QWidget;
    // The strip is 60 tall and split at w/2. The left half shows yesterday's income; the right
    // half shows the balance and is tappable.
    platform::setFrame(strip, QRectF(0, 0, w, 60));
    platform::setBackgroundColor(strip, Qt::white);

    util::makeLabel(strip, QRectF(0, 12, w / 2, 16), QStringLiteral("昨日收益(元)"),
                    {.size = 14, .color = style::lightGrey(), .alignment = Qt::AlignCenter});
    m_shouyiNumLB = util::makeLabel(strip, QRectF(0, 36, w / 2, 16), QStringLiteral(" "),
                                    {.size = 17, .color = style::darkGrey(), .alignment = Qt::AlignCenter});
    m_shouyiNumLB->setObjectName(QStringLiteral("shouyiNumLB"));

    auto *divider = new QWidget(strip);
    platform::setFrame(divider, QRectF(w / 2, 10, 1, 40));
    platform::setBackgroundColor(divider, style::backgroundGrey());

    util::makeLabel(strip, QRectF(w / 2, 12, w / 2, 16), QStringLiteral("账户余额"),
                    {.size = 14, .color = style::brandBlue(), .alignment = Qt::AlignCenter});
    m_blanceLBNumLB =
        util::makeLabel(strip, QRectF(w / 2, 36, w / 2, 16), QString(),
                        {.size = 17, .color = style::brandBlue(), .alignment = Qt::AlignCenter});
    m_blanceLBNumLB->setObjectName(QStringLiteral("blanceLBNumLB"));
    addImage(strip, QRectF(w - 20, 25, 5, 10), QStringLiteral("myRightT"));
    // The tap area covers the whole right half, including the arrow.
    CustomButton *balance = addTapArea(strip, QRectF(w / 2, 0, w / 2, 60), QStringLiteral("balanceArea"));
    connect(balance, &QAbstractButton::clicked, this, &MyViewController::yueTapClick);
    return strip;
}

void MyViewController::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    m_dataMuDic = QJsonObject();
    // The card row read from the figures of the last appearance would stand for a fact after a failed
    // refresh: it is blank until the figures come again.
    m_showTableView->reloadData();
    // The income label is not cleared here. It keeps its last text until an answer with
    // "count_income" replaces it.
    loadFigures();
}

void MyViewController::loadFigures()
{
    // Only the stored user id is sent, under "userid".
    m_moneyDetail.send({{QStringLiteral("userid"), util::storedUserId()}});
}

QString MyViewController::incomeText(const QString &countIncome)
{
    // For "1234.56", point is 4, whole is "1234" in a 28px span and rest is ".56" in a 20px span.
    // For "1234", no point is found, rest is empty and only one span is made. Both parts are
    // HTML-escaped.
    const qsizetype point = countIncome.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? countIncome : countIncome.left(point);
    const QString rest = point < 0 ? QString() : countIncome.mid(point);
    QString text = QStringLiteral("<span style=\"font-size:28px\">%1</span>").arg(whole.toHtmlEscaped());
    if (!rest.isEmpty())
        text += QStringLiteral("<span style=\"font-size:20px\">%1</span>").arg(rest.toHtmlEscaped());
    return text;
}

void MyViewController::moneyDetailLoaded(const QJsonObject &answer)
{
    // The figures are replaced as a whole by the answer's data object.
    m_dataMuDic = json::object(envelope::data(answer));
    // The income label changes only when the key is present; the balance and yesterday's income
    // are set on every answer.
    if (m_dataMuDic.contains(QStringLiteral("count_income")))
        m_moneyLb->setText(incomeText(json::text(m_dataMuDic, QStringLiteral("count_income"))));
    m_blanceLBNumLB->setText(json::text(m_dataMuDic, QStringLiteral("asset")));
    m_shouyiNumLB->setText(json::text(m_dataMuDic, QStringLiteral("last_income")));
    m_showTableView->reloadData();
    // std::exchange always clears the flag. The card screen opens only if this screen is still
    // visible, so an answer arriving after the user left pushes nothing.
    if (std::exchange(m_bankCardWaits, false) && isVisible())
        openBankCard();
}

int MyViewController::numberOfSections(platform::TableView *)
{
    // Section 0 holds the three figure rows, 1 the card and QR rows, 2 settings and 3 more.
    return 4;
}

int MyViewController::numberOfRowsInSection(platform::TableView *, int section)
{
    switch (section) {
    case 0:
        return 3;
    case 1:
        return 2;
    default:
        return 1;
    }
}

qreal MyViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    return 45;
}

qreal MyViewController::heightForHeaderInSection(platform::TableView *, int)
{
    return 10;
}

QWidget *MyViewController::viewForHeaderInSection(platform::TableView *tableView, int)
{
    // A new 10-tall grey gap widget is made for each section header request.
    auto *gap = new QWidget;
    platform::setFrame(gap, QRectF(0, 0, platform::frame(tableView).width(), 10));
    platform::setBackgroundColor(gap, style::backgroundGrey());
    return gap;
}

// Row 0 of section 0 shows "total". Rows 1 and 2 show a count with its unit, for example goods_num
// 3 gives "3个产品", and they stay empty when the count is 0. The card row shows its bound state only
// while figures are held. Every other row is empty.
QString MyViewController::rightTextFor(const platform::IndexPath &indexPath) const
{
    if (indexPath.section == 0) {
        switch (indexPath.row) {
        case 0:
            return json::text(m_dataMuDic, QStringLiteral("total"));
        case 1: {
            const QString goods = json::text(m_dataMuDic, QStringLiteral("goods_num"));
            // The integer read decides whether the row is empty; the text read fills it.
            return json::integer(m_dataMuDic, QStringLiteral("goods_num")) == 0
                       ? QString()
                       : QStringLiteral("%1个产品").arg(goods);
        }
        case 2: {
            const QString vouchers = json::text(m_dataMuDic, QStringLiteral("voucher_num"));
            return json::integer(m_dataMuDic, QStringLiteral("voucher_num")) == 0
                       ? QString()
                       : QStringLiteral("%1张").arg(vouchers);
        }
        }
    }
    if (indexPath.section == 1 && indexPath.row == 0 && !m_dataMuDic.isEmpty())
        return json::integer(m_dataMuDic, QStringLiteral("is_tiecard")) != 0 ? QStringLiteral("已绑定")
                                                                             : QStringLiteral("未绑定");
    return QString();
}

platform::TableViewCell *MyViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                 const platform::IndexPath &indexPath)
{
    auto *cell =
        qobject_cast<HomeMoneyTableViewCell *>(tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell)
        cell = new HomeMoneyTableViewCell(kCellIdentifier);

    switch (indexPath.section) {
    case 0:
        cell->setCellImageStr(m_imageArrOne.value(indexPath.row));
        cell->setCellnameStr(m_titleArrOne.value(indexPath.row));
        break;
    case 1:
        cell->setCellImageStr(m_imageArrTwo.value(indexPath.row));
        cell->setCellnameStr(m_titleArrTwo.value(indexPath.row));
        break;
    case 2:
        cell->setCellImageStr(QStringLiteral("mySetUp"));
        cell->setCellnameStr(QStringLiteral("设置"));
        break;
    default:
        cell->setCellImageStr(QStringLiteral("myGengDuo"));
        cell->setCellnameStr(QStringLiteral("更多"));
        break;
    }
    const QString right = rightTextFor(indexPath);
    cell->setCellleixingStr(right);
    // The color is set on every call. This way a reused cell loses the green or red of a previous
    // card row, and only the card row with text gets either.
    QColor color = HomeMoneyTableViewCell::defaultShowColor();
    if (indexPath.section == 1 && indexPath.row == 0 && !right.isEmpty())
        color =
            json::integer(m_dataMuDic, QStringLiteral("is_tiecard")) != 0 ? boundGreen() : QColor(Qt::red);
    platform::setTextColor(cell->showLb(), color);
    return cell;
}

void MyViewController::push(std::shared_ptr<platform::ViewController> screen, bool animated)
{
    // Without a navigation controller the screen is dropped silently.
    if (platform::NavigationController *nav = navigationController())
        nav->pushViewController(std::move(screen), animated);
}

void MyViewController::didSelectRowAtIndexPath(platform::TableView *, const platform::IndexPath &indexPath)
{
    const int section = indexPath.section;
    const int row = indexPath.row;
    // Whether a card is bound is known only from the figures: without them "银行卡" asks for them and opens
    // its screen when they come, never the binding form for a card that may be bound.
    if (section == 1 && row == 0 && m_dataMuDic.isEmpty()) {
        m_bankCardWaits = true;
        loadFigures();
        return;
    }
    // The tab bar is hidden before any push. The settings and more screens are pushed without
    // animation.
    shell::tabBarAnimateHide();
    if (section == 0 && row == 0)
        push(std::make_shared<AllMoneyViewController>(), true);
    else if (section == 0 && row == 1)
        push(std::make_shared<MyManageMoneyMattersViewController>(), true);
    else if (section == 0 && row == 2)
        push(std::make_shared<VoucherViewController>(), true);
    else if (section == 1 && row == 0)
        openBankCard();
    else if (section == 1 && row == 1)
        push(std::make_shared<QRCodeViewController>(), true);
    else if (section == 2)
        push(std::make_shared<SetTableViewController>(), false);
    else
        push(std::make_shared<MoreViewController>(), false);
}

void MyViewController::openBankCard()
{
    // The tab bar is hidden here too because moneyDetailLoaded reaches this without passing
    // through didSelectRowAtIndexPath. An is_tiecard of 0 opens the binding form, and any other
    // value opens the bound-card screen.
    shell::tabBarAnimateHide();
    if (json::integer(m_dataMuDic, QStringLiteral("is_tiecard")) == 0)
        push(std::make_shared<BangDingBankViewController>(), true);
    else
        push(std::make_shared<MQLXWBViewController>(), true);
}

void MyViewController::tapTTClick()
{
    shell::tabBarAnimateHide();
    push(std::make_shared<ShyiRecordViewController>(), true);
}

void MyViewController::yueTapClick()
{
    auto statement = std::make_shared<YuEZhangViewController>();
    // Without figures the statement screen gets an empty balance.
    if (m_dataMuDic.isEmpty())
        statement->setAccountYStr(QString());
    else
        statement->setAccountYStr(json::text(m_dataMuDic, QStringLiteral("asset")));
    shell::tabBarAnimateHide();
    push(statement, true);
}

// ---- invitation sharing ----------------------------------------------------------------------------------

void MyViewController::rightBtnClick(QObject *)
{
    // The sender is ignored; m_share performs the request and then opens the panel.
    m_share.request();
}

void MyViewController::shareButton(const QString &index)
{
    m_share.choose(index);
}

void MyViewController::openMessages()
{
    push(std::make_shared<MessagesViewController>(), true);
}

void MyViewController::imageClick()
{
    // Tapping the image and dismissing it both just close the share panel.
    m_share.close();
}

void MyViewController::imageDismiss()
{
    m_share.close();
}
