#pragma once

#include "LocationManager.h"

#include <QObject>

#include <functional>
#include <memory>

// The device's position, reported in BD-09 to the success block on every update until stopped.
class GPSLocationManager final : public QObject
{
    Q_OBJECT
public:
    using SuccessBlock = std::function<void(double longitude, double latitude)>;
    using FailureBlock = std::function<void()>;
    using PlacemarkBlock = std::function<void(const Placemark &placemark)>;

    static GPSLocationManager &sharedGPSLocationManager();

    void startGPSLocation();
    void stopGPSLocation();
    void addGpsSuccessCallback(SuccessBlock block) { m_gpsSuccessBlock = std::move(block); }
    void addGpsFailureCallback(FailureBlock block) { m_gpsFailureBlock = std::move(block); }
    // The first place name of a BD-09 point, when the geocoder finds one.
    void gpsLocationInfoByLong(double longitude, double lat, PlacemarkBlock locationInfo);

    double longitude() const { return m_longitude; }
    double latitude() const { return m_latitude; }
    LocationManager *locationManager() const { return m_locationManager.get(); }

private:
    GPSLocationManager() = default;
    void locationManagerDidUpdateToLocation(const LocationCoordinate &newLocation);
    void locationManagerDidFailWithError(const QString &error);

    SuccessBlock m_gpsSuccessBlock;
    FailureBlock m_gpsFailureBlock;
    std::unique_ptr<LocationManager> m_locationManager;
    std::unique_ptr<Geocoder> m_geocoder;
    double m_longitude = 0;
    double m_latitude = 0;
};
