#pragma once

#include "ScreenRequest.h"

#include <QJsonObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace kit {

// An action whose answer may be lost: the whole policy for a request that changes money or state (a payment,
// a withdrawal, a booking, a save) and loses its answer after it may have reached the server. Its outcome is
// not known, never a failure:
//
// - What invites a blind repeat is put away at once (the lost handler: a typed password, a spent code).
// - Where the server can be asked (setTruth), the person is told once that the result is not known and is
//   being asked (kit::showUnknownOutcome), and the truth query goes out: the action's own record (its
//   statement row, the list it adds to, the field it sets), never a side figure that others move too. The
//   query is a marked truth query (ScreenRequest::setTruthQuery): its answer is held until the notice is
//   closed, and one that fails on its way is asked again, quietly, at the kit's pace, until its limit; then
//   the person is told that the result is still not known (kit::showStillUnknown). No indicator is drawn
//   over the notice meanwhile.
// - The screen's rule reads the truth into a verdict:
//     Done       the record ties the change to this request: told as the action's own success (done handler);
//     NotDone    the record shows it was not done: told so (notDone), and the next tap acts anew;
//     Elsewhere  the record shows such a change, but nothing ties it to this request (another device could
//                have made it): told what the record shows and where to look (elsewhere), never "成功";
//                then the elsewhere handler, and the next tap acts anew;
//     NotKnown   the record as read cannot tell: told so (notKnown, else the kit's still-unknown text);
//     ReadOn     the record goes on beyond what was read: the truth is asked again, with its parameters
//                as they are now (the rule moved to its next page).
// - While the outcome is not known (the truth is being asked, or was still not known at its end), the
//   action's button asks the truth again instead of repeating the action (send()/run()).
// - Where nothing can be asked (no truth set: a new password, a sign-up, an order that lists nowhere until it
//   is paid), the verdict is known at once: one alert says it (unqueriedText() with the screen's advice), no
//   notice promises a query, and the next tap acts anew.
// - An action may need a read before it (setReadBefore): the record as it stood, so that the truth can tell
//   this action's row from an earlier one. It is sent quietly with the tap; its answer (or nothing, when it
//   failed) is kept, and the action goes out after it.
//
// A screen gives only its rule and its texts:
//
//     kit::LostAnswer m_outcome{this};
//     ...
//     m_outcome.setAction(&m_reserve);
//     m_outcome.setTruth("Order", "GetOrderList", [this] { return investmentsQuery(); },
//                        [this](const QJsonObject &truth) { return reservationVerdict(truth); });
//     m_outcome.setTexts({.notDone = "本次预约未成功，您可以重新预约", .elsewhere = ...});
//     m_outcome.setDoneHandler([this](const QJsonObject &) { reserved(); });
//     ...
//     m_outcome.send(booking);    // the button's tap
class LostAnswer final
{
public:
    enum class Verdict { Done, NotDone, Elsewhere, NotKnown, ReadOn };
    using Rule = std::function<Verdict(const QJsonObject &truth)>;
    using Handler = std::function<void(const QJsonObject &answer)>;
    using Params = std::function<QVariantMap()>;

    struct Texts
    {
        // The record shows the action was not done.
        QString notDone;
        // What the record shows and where to look, where nothing ties it to this request.
        QString elsewhere;
        // The record as read cannot tell; the kit's still-unknown text when empty.
        QString notKnown;
        // Nothing can be asked: the advice told at once with unqueriedText().
        QString unqueried;
    };

    template<class Owner>
    explicit LostAnswer(Owner *owner)
        : LostAnswer([owner] { return std::weak_ptr<const void>(owner->weak_from_this()); })
    {}
    explicit LostAnswer(std::function<std::weak_ptr<const void>()> lifetime);
    ~LostAnswer();

    LostAnswer(const LostAnswer &) = delete;
    LostAnswer &operator=(const LostAnswer &) = delete;

    // The action that send() sends; its lost answer is this piece's to tell.
    void setAction(ScreenRequest *action);
    // The answer of an action sent elsewhere (a password sheet, which showed the notice) was lost.
    void lost();

    void setReadBefore(const QString &app, const QString &action, Params params, Handler keep);
    void setTruth(const QString &app, const QString &action, Params params, Rule rule);
    void setTexts(Texts texts);
    // At once on the loss, before anything is told.
    void setLostHandler(std::function<void()> handler);
    // Done: with the truth's answer, once the notice was read.
    void setDoneHandler(Handler handler);
    // After NotDone's or Elsewhere's text: what the screen shows anew of the record.
    void setNotDoneHandler(Handler handler);
    void setElsewhereHandler(Handler handler);

    // The tap on the action's button: the truth asked again while the outcome is not known; otherwise the
    // read before, if any, then the action with these parameters. False when nothing went out because
    // something of this action is still on its way.
    bool send(const QVariantMap &params);
    // The same, for an action that the screen starts itself (opening a password sheet).
    bool run(std::function<void()> act);
    // Whether the outcome is not known: the next tap asks the truth.
    bool isUnknown() const;
    // The read before, the action or the truth is on its way.
    bool isBusy() const;

    // The one alert of an action whose truth cannot be asked: the result could not be confirmed, then the
    // screen's advice.
    static QString unqueriedText(const QString &advice);

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace kit
