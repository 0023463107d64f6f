/*
 * Sets up the shared cell base: a white background, the initCell hook run once during
 * construction, and no selection highlight. The height and selection methods add nothing of their
 * own: every dictionary gives height 0.
 */
#include "BaseCell.h"

#include "platform/View.h"

BaseCell::BaseCell(platform::TableViewCellStyle style, const QString &reuseIdentifier, QWidget *parent)
    : platform::TableViewCell(style, reuseIdentifier, parent)
{
    platform::setBackgroundColor(this, Qt::white);
    initCell();
    setSelectionStyle(platform::TableViewCellSelectionStyle::None);
}

qreal BaseCell::heightForCellWithDict(const QVariantMap &dict)
{
    Q_UNUSED(dict);
    return 0;
}

void BaseCell::setSelected(bool selected, bool animated)
{
    platform::TableViewCell::setSelected(selected, animated);
}
