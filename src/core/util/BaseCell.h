#pragma once

#include "platform/TableViewCell.h"

#include <QVariantMap>

// A white table cell without selection highlight, for lists whose rows fill themselves from a dictionary.
class BaseCell : public platform::TableViewCell
{
    Q_OBJECT
public:
    explicit BaseCell(platform::TableViewCellStyle style = platform::TableViewCellStyle::Default,
                      const QString &reuseIdentifier = {}, QWidget *parent = nullptr);

    // Builds the cell's views. C++ runs only this class's version from the constructor: a subclass
    // calls its own from its constructor.
    virtual void initCell() {}
    virtual void refreshCellWithDict(const QVariantMap &dict) { Q_UNUSED(dict); }
    static qreal heightForCellWithDict(const QVariantMap &dict);
    void setSelected(bool selected, bool animated = false) override;
};
