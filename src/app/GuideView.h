#pragma once

#include "platform/ScrollView.h"

#include <QRectF>

class CustomButton;

// The three pages shown over everything at the first launch ("guide1" to "guide3"). The first two pages
// only scroll; a tap anywhere on the last one fades the guide out and removes it.
class GuideView final : public platform::ScrollView
{
    Q_OBJECT
public:
    explicit GuideView(const QRectF &frame, QWidget *parent = nullptr);

    int currentPage() const;
    void beginClick(QObject *sender);
};
