/*
 * Lists the account's bound bank cards as card rows, with a footer of notes and a tappable service
 * number. viewDidLoad builds the table and then asks for the cards. On success m_cards calls
 * cardsLoaded; a refusal or failure goes to cardsNotLoaded, which puts a reload note in the table
 * header whose tap asks again. m_MQLXWBDataArray holds the card objects that the row count and the
 * cells read, and it is emptied before each request.
 */
#include "MQLXWBViewController.h"

#include "FundsStyle.h"
#include "MQLXWBCell.h"

#include "core/net/ResponseEnvelope.h"
#include "core/util/CMManager.h"
#include "core/util/ControlFactory.h"
#include "core/util/Fonts.h"
#include "core/util/JsonReaders.h"
#include "core/util/LoginState.h"
#include "ui/common/CustomButton.h"
#include "ui/common/ListPlaceholder.h"
#include "ui/common/Style.h"
#include "ui/common/Tip.h"

#include "platform/Screen.h"
#include "platform/Telephone.h"
#include "platform/View.h"

#include <QLabel>
#include <QUrl>

namespace {

// One identifier serves both dequeueing and creating, so cells are reused across rows.
const QString kCellIdentifier = QStringLiteral("MQLXWBCell");
// Shown in the footer note and also dialled by the footer button.
const QString kServiceNumber = QStringLiteral("400-8052-731");

// Footer text style: 13-point light grey, top-left, wrapping.
util::LabelStyle note()
{
    return {
        .size = 13, .color = style::lightGrey(), .alignment = Qt::AlignLeft | Qt::AlignTop, .wordWrap = true};
}

} // namespace

MQLXWBViewController::MQLXWBViewController()
{
    // A card query that failed never reads as "no card": the list says it did not load, and a tap asks again.
    m_cards.setRefusalHandler([this](const QJsonObject &answer) {
        kit::showTip(envelope::message(answer));
        cardsNotLoaded();
    });
    // A failure has no server message, so only the reload note appears.
    m_cards.setFailureHandler([this] { cardsNotLoaded(); });
}

void MQLXWBViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    platform::setBackgroundColor(view(), style::backgroundGrey());
    TshowNavBarDefaultHUDByNavTitle(QStringLiteral("我的银行卡"), view(), true);
    createUI();
    requestData();
}

void MQLXWBViewController::createUI()
{
    const QRectF screen = platform::Screen::main().bounds();
    // The table starts at y 64 and leaves 124 points of the screen's height outside it.
    m_showTableView = getTableView(QRectF(0, 64, screen.width(), screen.height() - 124));
    m_showTableView->setObjectName(QStringLiteral("showTableView"));
    m_showTableView->setSeparatorStyle(platform::TableViewCellSeparatorStyle::None);
    m_showTableView->setAllowsSelection(false);
    platform::setBackgroundColor(m_showTableView, style::backgroundGrey());
    // The footer scrolls below the rows, so its notes and number also show when there are no
    // cards.
    m_showTableView->setTableFooterView(makeFooter(screen.width()));
    platform::addSubview(view(), m_showTableView);
}

QWidget *MQLXWBViewController::makeFooter(double width)
{
    auto *footer = new QWidget;
    platform::setFrame(footer, QRectF(0, 0, width, 300));
    QLabel *title = util::makeLabel(footer, QStringLiteral("温馨提示:"), note());
    platform::setFrame(title, QRectF(10, 3, width - 20, 15));

    const QString first =
        QStringLiteral("1、支付额度可能受到绑卡时间的影响，在平台绑卡充值成功时间4天内的卡支付额度会受到"
                       "额外限制，绑卡时间超过4天的卡支付额度按列表显示额度。");
    QLabel *note1 = util::makeLabel(footer, first, note());
    // The first note's height is measured with the same 13-point system font at the label's width,
    // so the label is exactly as tall as the wrapped text.
    const double firstHeight = CMManager::sharedCMManager()
                                   .calculationWidthWithStr(first, util::systemFont(13), width - 20)
                                   .height();
    platform::setFrame(note1, QRectF(10, platform::frame(title).bottom() + 3, width - 20, firstHeight));

    // The number in the brand blue: the 12 characters from index 28.
    const QString second =
        QStringLiteral("2、如需更换已经认证的银行卡，请联系客服处理，客服电话：") + kServiceNumber;
    QLabel *note2 = util::makeLabel(footer, QString(), note());
    note2->setTextFormat(Qt::RichText);
    // The prefix is 28 characters, ending with ：, so mid(28, 12) is the whole 12-character number
    // and mid(40) is empty. Each piece is escaped before it goes into the rich text.
    note2->setText(second.left(28).toHtmlEscaped() +
                   QStringLiteral("<span style=\"color:%1\">%2</span>")
                       .arg(style::brandBlue().name(), second.mid(28, 12).toHtmlEscaped()) +
                   second.mid(40).toHtmlEscaped());
    const double noteBottom = platform::frame(note1).bottom();
    platform::setFrame(note2, QRectF(10, noteBottom, width - 20, 40));

    auto *numberButton = new CustomButton(footer);
    numberButton->setObjectName(QStringLiteral("numberButton"));
    // The button lies over the second note, so a tap anywhere on that line dials the number.
    platform::setFrame(numberButton, QRectF(10, noteBottom + 3, width - 20, 40));
    connect(numberButton, &QAbstractButton::clicked, this, &MQLXWBViewController::showButtonClick);
    return footer;
}

void MQLXWBViewController::requestData()
{
    myBankcard();
}

void MQLXWBViewController::myBankcard()
{
    // The table is not reloaded here, so it can still hold the old row count until the answer
    // arrives.
    m_MQLXWBDataArray = QJsonArray();
    m_cards.send({{QStringLiteral("userid"), util::storedUserId()}});
}

void MQLXWBViewController::cardsNotLoaded()
{
    // The request can answer after the table is gone.
    if (!m_showTableView)
        return;
    // In the card's place, above the notes.
    CustomButton *note = kit::addReloadNote(
        nullptr, QRectF(0, 0, platform::bounds(m_showTableView).width(), 200), [this] { myBankcard(); });
    platform::setHidden(note, false);
    m_showTableView->setTableHeaderView(note);
}

void MQLXWBViewController::cardsLoaded(const QJsonObject &answer)
{
    // The reload note from an earlier failure is removed before the new rows show.
    if (m_showTableView)
        m_showTableView->setTableHeaderView(nullptr);
    m_MQLXWBDataArray = json::list(envelope::data(answer));
    if (m_showTableView)
        m_showTableView->reloadData();
    // An empty list still loads; only a tip tells the user that no card is bound.
    if (m_MQLXWBDataArray.isEmpty())
        kit::showTip(QStringLiteral("暂未绑定银行卡"));
}

void MQLXWBViewController::showButtonClick()
{
    // Dials the service number through a tel: URL.
    platform::Telephone::shared().dial(QUrl(QStringLiteral("tel:") + kServiceNumber));
}

int MQLXWBViewController::numberOfRowsInSection(platform::TableView *, int)
{
    return int(m_MQLXWBDataArray.size());
}

qreal MQLXWBViewController::heightForRowAtIndexPath(platform::TableView *, const platform::IndexPath &)
{
    // Fits the cell's 180-point picture with its 10-point margins.
    return 200;
}

platform::TableViewCell *MQLXWBViewController::cellForRowAtIndexPath(platform::TableView *tableView,
                                                                     const platform::IndexPath &indexPath)
{
    auto *cell = qobject_cast<MQLXWBCell *>(tableView->dequeueReusableCellWithIdentifier(kCellIdentifier));
    if (!cell)
        cell = new MQLXWBCell(kCellIdentifier);
    // A row index past the array, possible while the array has been emptied but the table not yet
    // reloaded, leaves the cell without new data.
    if (indexPath.row >= 0 && indexPath.row < m_MQLXWBDataArray.size())
        cell->setCellDatadict(json::object(m_MQLXWBDataArray.at(indexPath.row)));
    return cell;
}
