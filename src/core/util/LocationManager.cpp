/*
 * Simulates a location service with process-wide state: a services flag, the last position set,
 * and a list of running managers held through QPointer. setPosition stores the position and
 * delivers it to every running manager. startUpdatingLocation registers a manager and, when a
 * position is already known, delivers it on the next turn via platform::callAfter. deliver reports
 * the previous position as old, or the new one itself on a manager's first delivery.
 */
#include "LocationManager.h"

#include "platform/Clock.h"

#include <QPointer>

namespace {

bool servicesEnabled = true;
std::optional<LocationCoordinate> position;
QList<QPointer<LocationManager>> &running()
{
    static QList<QPointer<LocationManager>> managers;
    return managers;
}

} // namespace

LocationManager::LocationManager(QObject *parent) : QObject(parent) {}

LocationManager::~LocationManager()
{
    running().removeAll(this);
}

bool LocationManager::locationServicesEnabled()
{
    return servicesEnabled;
}

void LocationManager::setLocationServicesEnabled(bool enabled)
{
    servicesEnabled = enabled;
}

void LocationManager::setPosition(const LocationCoordinate &wgs84)
{
    position = wgs84;
    // Walks a copy, so a slot that starts or stops a manager cannot change the list being
    // iterated; QPointer skips managers already destroyed.
    for (const QPointer<LocationManager> &manager : QList<QPointer<LocationManager>>(running())) {
        if (manager)
            manager->deliver(wgs84);
    }
}

void LocationManager::failWithError(const QString &error)
{
    for (const QPointer<LocationManager> &manager : QList<QPointer<LocationManager>>(running())) {
        if (manager && manager->m_updating)
            Q_EMIT manager->didFailWithError(error);
    }
}

void LocationManager::startUpdatingLocation()
{
    if (m_updating)
        return;
    m_updating = true;
    running().append(this);
    if (position) {
        const LocationCoordinate known = *position;
        // The position is captured by value, and m_updating is checked again because the manager
        // may stop before the call runs.
        platform::callAfter(0, this, [this, known] {
            if (m_updating)
                deliver(known);
        });
    }
}

void LocationManager::stopUpdatingLocation()
{
    m_updating = false;
    running().removeAll(this);
}

void LocationManager::deliver(const LocationCoordinate &now)
{
    if (!m_updating)
        return;
    const LocationCoordinate old = m_last.value_or(now);
    m_last = now;
    Q_EMIT didUpdateToLocation(now, old);
}

void Geocoder::reverseGeocodeLocation(const LocationCoordinate &location, Completion completion)
{
    Q_UNUSED(location);
    platform::callAfter(0, this, [completion = std::move(completion)] {
        if (completion)
            completion({}, QStringLiteral("reverse geocoding is not available"));
    });
}
