#pragma once

#include "QVLocationConverter.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// The device's location service, of which this machine has none: a position source the app or a test
// sets (setPosition, in WGS-84). An updating manager reports every position set while it runs, and the
// last known one shortly after it starts.
class LocationManager final : public QObject
{
    Q_OBJECT
public:
    explicit LocationManager(QObject *parent = nullptr);
    ~LocationManager() override;

    static bool locationServicesEnabled();
    static void setLocationServicesEnabled(bool enabled);
    static void setPosition(const LocationCoordinate &wgs84);
    static void failWithError(const QString &error);

    void requestWhenInUseAuthorization() { m_authorizationRequested = true; }
    bool authorizationRequested() const { return m_authorizationRequested; }
    void setDesiredAccuracy(double metres) { m_desiredAccuracy = metres; }
    void setDistanceFilter(double metres) { m_distanceFilter = metres; }
    void startUpdatingLocation();
    void stopUpdatingLocation();
    bool isUpdating() const { return m_updating; }

    static constexpr double kAccuracyBest = -1;
    static constexpr double kDistanceFilterNone = -1;

Q_SIGNALS:
    void didUpdateToLocation(LocationCoordinate newLocation, LocationCoordinate oldLocation);
    void didFailWithError(QString error);
    void didChangeAuthorizationStatus(int status);

private:
    void deliver(const LocationCoordinate &position);

    bool m_authorizationRequested = false;
    bool m_updating = false;
    double m_desiredAccuracy = kAccuracyBest;
    double m_distanceFilter = kDistanceFilterNone;
    std::optional<LocationCoordinate> m_last;
};

struct Placemark
{
    LocationCoordinate location;
    QString name;
    QString locality;
};

// Turns a point into place names. No geocoding service is reachable here: every question is answered,
// on the next turn of the clock, with an error.
class Geocoder final : public QObject
{
    Q_OBJECT
public:
    using Completion = std::function<void(const QList<Placemark> &placemarks, const QString &error)>;
    using QObject::QObject;
    void reverseGeocodeLocation(const LocationCoordinate &location, Completion completion);
};
