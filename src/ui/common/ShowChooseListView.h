#pragma once

#include "platform/TableView.h"

#include <QPointer>
#include <QRectF>
#include <QVariantList>
#include <QVariantMap>
#include <QWidget>

#include <functional>

// A short list of choices that drops down from a rectangle over a dimmed screen and hands the chosen item
// to a block. Items are texts, or dictionaries whose title is read under a key. The caller adds the
// overlay to a view before showing it; closing hides it again.
class ShowChooseListView final : public QWidget,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate
{
    Q_OBJECT
public:
    using EndChooseBlock = std::function<void(const QString &item)>;
    using EndChooseDictBlock = std::function<void(const QVariantMap &item)>;

    // Keeps the frame's origin; the size is the main screen's.
    explicit ShowChooseListView(const QRectF &frame = {}, QWidget *parent = nullptr);
    ~ShowChooseListView() override;

    void resetWithSourceArray(const QStringList &array);
    void resetWithDictSourceArray(const QVariantList &array, const QString &withTitleKey);
    // Opens below the rectangle's origin, as wide as it: 100 points high for texts, 200 for dictionaries.
    void showWithRect(const QRectF &rect, EndChooseBlock andEndChooseBlock);
    void showWithRect(const QRectF &rect, EndChooseDictBlock andEndChooseDictBlock);
    void cancel();

    platform::TableView *showTabelView() const { return m_showTabelView; }
    QWidget *backView() const { return m_backView; }
    QRectF tableRect() const { return m_tableRect; }
    QVariantList sourceArray() const { return m_sourceArray; }
    QString key() const { return m_key; }

    int numberOfRowsInSection(platform::TableView *tableView, int section) override;
    platform::TableViewCell *cellForRowAtIndexPath(platform::TableView *tableView,
                                                   const platform::IndexPath &indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView *tableView,
                                  const platform::IndexPath &indexPath) override;
    void willDisplayCell(platform::TableView *tableView, platform::TableViewCell *cell,
                         const platform::IndexPath &indexPath) override;
    void didSelectRowAtIndexPath(platform::TableView *tableView,
                                 const platform::IndexPath &indexPath) override;

private:
    void creatSubviews();
    void animateShow();
    void animateHiddle();

    platform::TableView *m_showTabelView = nullptr;
    EndChooseBlock m_endChooseBlock;
    EndChooseDictBlock m_endChooseDictData;
    QPointer<QWidget> m_backView;
    QRectF m_tableRect;
    QVariantList m_sourceArray;
    QString m_key;
};
