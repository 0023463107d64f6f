/*
 * Wraps one shared location manager. Starting it creates a new LocationManager, asks for
 * when-in-use authorisation and requests best-accuracy updates with no distance filter. Each
 * update is converted with QVLocationConverter::wgs84ToBd09, stored as the current longitude and
 * latitude, and passed to the success block. An error only fires the failure block. Reverse
 * geocoding converts the BD-09 point with bd09ToGcj02 before asking a geocoder.
 */
#include "GPSLocationManager.h"

#include "QVLocationConverter.h"

GPSLocationManager &GPSLocationManager::sharedGPSLocationManager()
{
    // Created on the first call and never deleted, since the pointer is only reachable here.
    static GPSLocationManager *manager = new GPSLocationManager;
    return *manager;
}

void GPSLocationManager::startGPSLocation()
{
    // With location services off, nothing new is created and no block is called.
    if (!LocationManager::locationServicesEnabled())
        return;
    // A second start replaces the previous manager, and destroying it drops its connections.
    m_locationManager = std::make_unique<LocationManager>();
    m_locationManager->requestWhenInUseAuthorization();
    connect(m_locationManager.get(), &LocationManager::didUpdateToLocation, this,
            [this](LocationCoordinate newLocation) { locationManagerDidUpdateToLocation(newLocation); });
    connect(m_locationManager.get(), &LocationManager::didFailWithError, this,
            [this](const QString &error) { locationManagerDidFailWithError(error); });
    m_locationManager->setDesiredAccuracy(LocationManager::kAccuracyBest);
    m_locationManager->setDistanceFilter(LocationManager::kDistanceFilterNone);
    m_locationManager->startUpdatingLocation();
}

void GPSLocationManager::stopGPSLocation()
{
    if (m_locationManager)
        m_locationManager->stopUpdatingLocation();
}

void GPSLocationManager::locationManagerDidUpdateToLocation(const LocationCoordinate &newLocation)
{
    const LocationCoordinate bd09 = QVLocationConverter::wgs84ToBd09(newLocation);
    m_longitude = bd09.longitude;
    m_latitude = bd09.latitude;
    if (m_gpsSuccessBlock)
        m_gpsSuccessBlock(m_longitude, m_latitude);
}

void GPSLocationManager::locationManagerDidFailWithError(const QString &error)
{
    Q_UNUSED(error);
    if (m_gpsFailureBlock)
        m_gpsFailureBlock();
}

void GPSLocationManager::gpsLocationInfoByLong(double longitude, double lat, PlacemarkBlock locationInfo)
{
    const LocationCoordinate gcj = QVLocationConverter::bd09ToGcj02({lat, longitude});
    // Each lookup replaces and destroys the previous geocoder. The block runs only when there is
    // no error, at least one placemark was found and a block was given.
    m_geocoder = std::make_unique<Geocoder>();
    m_geocoder->reverseGeocodeLocation(gcj, [locationInfo = std::move(locationInfo)](
                                                const QList<Placemark> &placemarks, const QString &error) {
        if (error.isEmpty() && !placemarks.isEmpty() && locationInfo)
            locationInfo(placemarks.first());
    });
}
